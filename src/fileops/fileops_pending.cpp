// The file commands come with the file operations; until then each one does
// nothing and changes nothing on disk.
#include "fileops/drag.h"
#include "fileops/fileops.h"
#include "fileops/walk.h"

void RunCopyDialog(HWND) {}
void RunDeleteDialog(HWND) {}
void RunNewDirectoryDialog(HWND) {}
void RunRenameDialog(HWND) {}
void DeleteMarked(HWND) {}
void ToggleAttribute(HWND, unsigned) {}
void DragFiles(HWND, POINT) {}

namespace {
constexpr int kNotDone = 5;  // as for a source that cannot be read: the caller stops
}

int MovePath(const char*, const char*) { return kNotDone; }

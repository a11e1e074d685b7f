// Files dropped onto a directory window: from another program they are
// copied into the window's directory; from the program's own drag they go to
// the entry under the pointer (copied or moved into a folder, or handed to a
// program as its argument).
#include <cstring>
#include <string>
#include "dirwindow/dirlife.h"
#include "dirwindow/dirwindow.h"
#include "dirwindow/statusbar.h"
#include "fileops/dropblock.h"
#include "fileops/walk.h"
#include "launch/launch.h"
#include "model/scan.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A folder entry's directory; the parent entry ("x:\dir\..") names the
// parent of the window's directory.
std::string FolderOf(const DirEntry& target) {
    std::string folder = target.path;
    const size_t up = folder.find("\\..");
    if (up != std::string::npos) {
        folder.erase(up);
        const size_t slash = folder.rfind('\\');
        if (slash != std::string::npos) folder.erase(slash);
    }
    return folder;
}

void ShowProgress(HWND window, const char* format, const std::string& name) {
    SetStatusLine(format, name.c_str());
    RedrawStatusText(GetRecordHandle<HWND>(window, hStatusBar));
}

// One dropped file; nonzero stops the drop.
int ReceiveOne(HWND window, const std::string& directory, const std::string& dropped) {
    const int target = DropTargetIndex(window);
    FileList* list = WindowFileList(window);
    if (target < 0 || !list) {
        ShowProgress(window, "Receiving %s", dropped);
        return CopyPath(dropped.c_str(), (directory + "\\" + NameOf(dropped)).c_str());
    }
    const DirEntry entry = (*list)[static_cast<size_t>(target)];  // the list may change meanwhile
    if (entry.kind != KIND_DIRECTORY) {
        ShowProgress(window, "Starting %s", dropped);
        LaunchFile(window, (std::string(entry.path) + " " + dropped).c_str());
        return 0;
    }
    const std::string destination = FolderOf(entry) + "\\" + NameOf(dropped);
    ShowProgress(window, "Receiving %s", dropped);
    return entry.dropMove ? MovePath(dropped.c_str(), destination.c_str())
                          : CopyPath(dropped.c_str(), destination.c_str());
}

}  // namespace

int DropTargetIndex(HWND window) {
    const FileList* list = WindowFileList(window);
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].dropTarget) return static_cast<int>(i);
    return -1;
}

void ReceiveDroppedFiles(HWND window, HDROP drop) {
    WaitCursor wait;
    char directory[kTitleLength];
    WindowTitleWord(window, directory, sizeof directory);
    for (const std::string& dropped : DroppedFileNames(drop))
        if (ReceiveOne(window, directory, dropped) != 0) break;
    DragFinish(drop);
    UpdateDirectoryWindow(window);
}

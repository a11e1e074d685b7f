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
#include "fileops/dropdecision.h"
#include "fileops/walk.h"
#include "launch/launch.h"
#include "model/scan.h"
#include "resources/dialogs.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ShowProgress(HWND window, const char* format, const std::string& name) {
    SetStatusLine(format, name.c_str());
    RedrawStatusText(GetRecordHandle<HWND>(window, hStatusBar));
}

// One dropped file; nonzero stops the drop. `moved` is set when it was moved.
int ReceiveOne(HWND window, const std::string& directory, const std::string& dropped, bool* moved) {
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
    const std::string destination = FolderOfEntry(entry.path) + "\\" + NameOf(dropped);
    ShowProgress(window, "Receiving %s", dropped);
    if (!entry.dropMove) return CopyPath(dropped.c_str(), destination.c_str());
    *moved = true;
    return MovePath(dropped.c_str(), destination.c_str());
}

// A directory window of this program (lParam comes from any sender).
bool IsOwnDirectoryWindow(HWND window) {
    DWORD process = 0;
    char cls[32] = "";
    return IsWindow(window) && GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId() &&
           GetClassNameA(window, cls, sizeof cls) && std::strcmp(cls, kDirClass) == 0;
}

}  // namespace

int DropTargetIndex(HWND window) {
    const FileList* list = WindowFileList(window);
    if (!list) return -1;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].dropTarget) return static_cast<int>(i);
    return -1;
}

void ReceiveDroppedFiles(HWND window, HDROP drop, HWND source) {
    WaitCursor wait;
    char directory[kTitleLength];
    WindowTitlePath(window, directory, sizeof directory);
    bool moved = false;
    for (const std::string& dropped : DroppedFileNames(drop))
        if (ReceiveOne(window, directory, dropped, &moved) != 0) break;
    DragFinish(drop);
    UpdateDirectoryWindow(window);
    if (moved && source != window && IsOwnDirectoryWindow(source))
        PostMessageA(source, WM_COMMAND, IDM_UPDATE, 0);
}

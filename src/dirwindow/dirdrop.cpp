// Files dropped onto a directory window: from another program they are
// copied into the window's directory; from the program's own drag they go to
// the entry under the pointer (copied or moved into a folder, or handed to a
// program as its argument).
#include <cstring>
#include <string>
#include <vector>
#include "dirwindow/dirlife.h"
#include "dirwindow/dirwindow.h"
#include "dirwindow/statusbar.h"
#include "fileops/dropblock.h"
#include "fileops/drag.h"
#include "fileops/dropdecision.h"
#include "fileops/progress.h"
#include "fileops/prompts.h"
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

std::string Joined(const std::string& directory, const std::string& name) {
    if (!directory.empty() && directory.back() == '\\') return directory + name;
    return directory + "\\" + name;
}

void ShowProgress(HWND window, const char* format, const std::string& name) {
    SetStatusLine(format, name.c_str());
    RedrawStatusText(GetRecordHandle<HWND>(window, hStatusBar));
}

// The plan of a drop the program's drag did not record (another program's,
// or one posted by hand): read from the entry marked as the target, once.
DropPlan PlanFromEntries(HWND window, const std::string& directory) {
    DropPlan plan;
    plan.known = true;
    plan.action = DropAction::Copy;
    plan.directory = directory;
    const int target = DropTargetIndex(window);
    const FileList* list = WindowFileList(window);
    if (target < 0 || !list) return plan;
    const DirEntry& entry = (*list)[static_cast<size_t>(target)];
    if (entry.kind != KIND_DIRECTORY) {
        plan.action = DropAction::Launch;
        plan.program = entry.path;
        return plan;
    }
    plan.directory = FolderOfEntry(entry.path);
    plan.action = entry.dropMove ? DropAction::Move : DropAction::Copy;
    return plan;
}

// Copies or moves every dropped file under one operation and one progress
// window, so nothing else starts between two files. Stops at the first
// nonzero result.
void CopyOrMoveAll(HWND window, const DropPlan& plan, const std::vector<std::string>& files) {
    FileOperation operation;
    if (!operation.admitted()) return;
    ProgressWindow progress;
    for (const std::string& dropped : files) {
        ShowProgress(window, "Receiving %s", dropped);
        const std::string destination = Joined(plan.directory, NameOf(dropped));
        const int rc = plan.action == DropAction::Move ? MovePathWith(dropped.c_str(), destination.c_str(), progress)
                                                      : CopyPathWith(dropped.c_str(), destination.c_str(), progress);
        if (rc != 0) break;
    }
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
    // Where the files go and how is decided here, before the first file.
    DropPlan plan = TakeDropPlan(window, reinterpret_cast<HGLOBAL>(drop));
    if (!plan.known) plan = PlanFromEntries(window, directory);
    const std::vector<std::string> files = DroppedFileNames(drop);
    DragFinish(drop);
    if (plan.action == DropAction::Launch) {
        for (const std::string& dropped : files) {
            ShowProgress(window, "Starting %s", dropped);
            LaunchFile(window, (plan.program + " " + dropped).c_str());
        }
    } else if (plan.action == DropAction::Copy || plan.action == DropAction::Move) {
        CopyOrMoveAll(window, plan, files);
    }
    if (!IsWindow(window)) return;
    UpdateDirectoryWindow(window);
    if (plan.action == DropAction::Move && source != window && IsOwnDirectoryWindow(source))
        PostMessageA(source, WM_COMMAND, IDM_UPDATE, 0);
}

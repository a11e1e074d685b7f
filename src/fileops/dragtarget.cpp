// Where a dragged file would go: the window under the pointer, or the
// nearest window above it that takes files, and in a directory window the
// folder or program entry under the pointer.
#include <cstring>
#include "fileops/drag.h"
#include "model/scan.h"
#include "platform/crossdrop.h"
#include "platform/deskicon.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

bool TakesFiles(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

// The smallest rectangle holding the entry's picture and text, edges
// included. False for an entry the last paint did not draw.
bool EntryBoundsHold(const DirEntry& entry, POINT p) {
    RECT bounds{};
    UnionRect(&bounds, &entry.iconRect, &entry.textRect);
    if (IsRectEmpty(&bounds)) return false;
    return p.x >= bounds.left && p.x <= bounds.right && p.y >= bounds.top && p.y <= bounds.bottom;
}

// The first folder or program entry whose bounds hold the point, passing over
// `skip` (the entry the drag started on); -1 when none. `onSkipped` tells
// whether the point lay on the skipped entry.
int DropEntryAt(const FileList& list, POINT point, int skip, bool* onSkipped) {
    for (size_t i = 0; i < list.size(); ++i) {
        const DirEntry& entry = list[i];
        if (!EntryBoundsHold(entry, point)) continue;
        if (static_cast<int>(i) == skip) {
            *onSkipped = true;
            continue;
        }
        if (entry.kind == KIND_DIRECTORY || entry.kind == KIND_PROGRAM) return static_cast<int>(i);
    }
    return -1;
}

std::string WindowDirectory(HWND window) {
    char word[kTitleLength] = "";
    WindowTitlePath(window, word, sizeof word);
    return word;
}

DropTargetKind OwnKind(const char* cls) {
    if (std::strcmp(cls, kDirClass) == 0) return DropTargetKind::WindowBackground;
    if (std::strcmp(cls, kMainClass) == 0) return DropTargetKind::OwnIcon;
    if (std::strcmp(cls, kRemovableClass) == 0 || std::strcmp(cls, kHardClass) == 0 ||
        std::strcmp(cls, kRemoteClass) == 0)
        return DropTargetKind::DriveIcon;
    return DropTargetKind::Nothing;
}

}  // namespace

DropGesture::Target DropGesture::TargetAt(POINT screen) const {
    Target target;
    // A child (a status bar, an edit control) passes the drop to the nearest
    // window above it that takes files, as the platform's drops do.
    HWND window = WindowFromPoint(screen);
    for (; window; window = GetAncestor(window, GA_PARENT)) {
        if (window == GetDesktopWindow()) return target;
        if (!IsOwnWindow(window)) {
            target.ole = HasOleDropTarget(window);
            if (target.ole || TakesFiles(window)) break;
            continue;
        }
        if (TakesFiles(window)) break;
    }
    if (!window) return target;
    target.window = window;
    if (!IsOwnWindow(window)) {
        target.kind = DropTargetKind::OtherProgram;
        return target;
    }
    char cls[64] = "";
    GetClassNameA(window, cls, sizeof cls);
    target.kind = OwnKind(cls);
    if (target.kind == DropTargetKind::DriveIcon) {
        const std::string letter = WindowDirectory(window);
        if (!letter.empty()) target.directory = letter.substr(0, 1) + ":\\";
        return target;
    }
    if (target.kind != DropTargetKind::WindowBackground) return target;

    target.directory = WindowDirectory(window);
    // A directory window shown as an icon takes the drop into its directory.
    if (IsShownAsIcon(window)) return target;
    POINT client = screen;
    ScreenToClient(window, &client);
    const FileList* list = WindowFileList(window);
    bool onStart = false;
    const int entry = list ? DropEntryAt(*list, client, window == source_ ? startEntry_ : -1, &onStart) : -1;
    if (entry >= 0) {
        const DirEntry& hit = (*list)[static_cast<size_t>(entry)];
        target.entry = entry;
        target.kind = hit.kind == KIND_DIRECTORY ? DropTargetKind::Folder : DropTargetKind::Program;
        target.directory = target.kind == DropTargetKind::Folder ? FolderOfEntry(hit.path) : std::string();
    } else if (window == source_) {
        target.kind = onStart ? DropTargetKind::StartEntry : DropTargetKind::SourceBackground;
    }
    return target;
}

// Marking and the pointer gestures of a directory window: DecideGesture says
// what a gesture means, this file carries it out on the window.
#include "dirwindow/gestures.h"
#include <algorithm>
#include <cstring>
#include "dirwindow/entrymenu.h"
#include "dirwindow/gesture.h"
#include "dirwindow/paint.h"
#include "dirwindow/rename.h"
#include "dirwindow/statusbar.h"
#include "drives/drives.h"
#include "launch/flashback.h"
#include "launch/launch.h"
#include "model/scan.h"
#include "model/viewoptions.h"
#include "pictures/gdiguard.h"
#include "platform/dos.h"
#include "platform/scopeddc.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "shell/title.h"

namespace {

// The ".." entry itself: a long name may hold two dots ("notes..txt").
bool IsParentPath(const char* path) { return std::strcmp(DosPathName(path), "..") == 0; }

// Draws an entry's text at once in the colours of its mark, as the painting
// would, without waiting for a paint.
void RedrawEntryText(HWND window, const DirEntry& entry) {
    WindowDC dc(window);
    if (!dc) return;
    Selection font(dc.get(), GetRecordHandle<HFONT>(window, hFont));
    SetBkMode(dc.get(), OPAQUE);
    SetBkColor(dc.get(), GetSysColor(entry.marked ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc.get(), GetSysColor(entry.marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const char* text = GetRecordWord(window, SHOWlong) == 1 ? entry.path : entry.displayText;
    DrawEntryName(dc.get(), entry, text, GetRecordWord(window, Type) == kIconDisplay);
}

void ToggleMark(HWND window, DirEntry& entry) {
    CancelInPlaceRename(window);
    entry.marked = entry.marked == 1 ? 0 : 1;
    RedrawEntryText(window, entry);
}

// Full Display opens and closes a folder in place: the window directory's
// own TaRn.ini remembers it, and the rescan lists what it holds below it.
void ToggleInPlace(HWND window, const char* folder) {
    char directory[kTitleLength];
    WindowTitlePath(window, directory, sizeof directory);
    char iniFile[kTitleLength + 16];
    FullDisplayFile(directory, iniFile, sizeof iniFile);
    const bool open = IsOpenInPlace(iniFile, folder);
    WritePrivateProfileStringA("FullDisplay", folder, open ? nullptr : "Kelp", iniFile);
    SendMessageA(window, WM_COMMAND, IDM_UPDATE, 0);
}

// The directory a folder entry opens: its own path, or for ".." the window's
// directory cut at its last backslash. False when there is no parent.
bool FolderToOpen(HWND window, const char* entryPath, char* out, size_t outSize) {
    if (!IsParentPath(entryPath)) {
        lstrcpynA(out, entryPath, static_cast<int>(outSize));
        return true;
    }
    WindowTitlePath(window, out, outSize);
    char* cut = std::strrchr(out, '\\');
    if (!cut) return false;
    *cut = '\0';
    return out[0] != '\0';
}

void OpenFolderEntry(HWND window, int index) {
    FileList* list = WindowFileList(window);
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return;
    // Copied: the opening runs other windows' code, and may rescan this one.
    char entryPath[sizeof(DirEntry::path)];
    lstrcpynA(entryPath, (*list)[static_cast<size_t>(index)].path, sizeof entryPath);

    if (GetRecordWord(window, Type) == kFullDisplay) {
        ToggleInPlace(window, entryPath);
        return;
    }
    HWND shown = (*list)[static_cast<size_t>(index)].hOpenWindow;
    if (shown && IsWindow(shown) && shown != window) {
        BringDirectoryWindowForward(shown);
        SendMessageA(shown, WM_COMMAND, IDM_UPDATE, 0);
        return;
    }

    char folder[kTitleLength];
    if (!FolderToOpen(window, entryPath, folder, sizeof folder)) {
        MessageBeep(MB_ICONHAND);
        return;
    }
    HWND opened = OpenDirectoryWindow(window, folder);
    if (!opened || opened == window || !IsWindow(window)) return;
    RecordRun(folder, 0);

    // The same entry, if this window still lists it where it was.
    list = WindowFileList(window);
    if (!list || static_cast<size_t>(index) >= list->size() ||
        std::strcmp((*list)[static_cast<size_t>(index)].path, entryPath) != 0)
        return;
    DirEntry& entry = (*list)[static_cast<size_t>(index)];
    entry.hOpenWindow = opened;
    DrawEntryPicture(window, entry);
    SetRecordHandle(opened, wOrigin, window);
    SetRecordWord(opened, wLink, index);
}

void LaunchEntry(HWND window, int index) {
    const FileList* list = WindowFileList(window);
    if (!list) return;
    char path[sizeof(DirEntry::path)];
    lstrcpynA(path, (*list)[static_cast<size_t>(index)].path, sizeof path);
    LaunchFile(window, path);
}

// The entry whose text the rename editor of this window covers, or -1.
int EntryUnderRename(HWND window) {
    if (!hRenameEdit || !IsWindow(hRenameEdit) || GetParent(hRenameEdit) != window) return -1;
    return RenameIndex();
}

}  // namespace

void ClickEntry(HWND window, int x, int y, int gesture) {
    FileList* list = WindowFileList(window);
    if (!list) return;
    const POINT point{x, y};
    const size_t first = static_cast<size_t>(std::max<RecordWord>(0, GetRecordWord(window, nTopFile)));
    const GestureDecision decision = DecideGesture(*list, first, point, gesture, EntryUnderRename(window));
    const size_t index = static_cast<size_t>(decision.entry);
    switch (decision.action) {
    case GestureAction::KeepEditor: return;
    case GestureAction::StartRename: StartInPlaceRename(window, decision.entry); return;
    case GestureAction::ToggleMark:
    case GestureAction::HoldMarks: ToggleMark(window, (*list)[index]); break;
    case GestureAction::MarkRange: break;  // presses with keys go through PressEntry
    case GestureAction::OpenFolder: OpenFolderEntry(window, decision.entry); break;
    case GestureAction::Launch: LaunchEntry(window, decision.entry); break;
    case GestureAction::EntryMenu: ShowEntryMenu(window, (*list)[index], point); break;
    case GestureAction::AreaMenu: ShowAreaMenu(window, point); break;
    case GestureAction::Nothing: break;
    }
    // An opening or a launch may have closed the window (its directory gone).
    if (IsWindow(window)) ShowStatusLine(window);
}

namespace {

// Where a Shift range starts: the entry the last press landed on, in the
// window it was pressed in.
HWND anchorWindow = nullptr;
int anchorEntry = -1;

int AnchorFor(HWND window) { return window == anchorWindow ? anchorEntry : -1; }

void MarkRange(HWND window, FileList& list, int from, int to) {
    CancelInPlaceRename(window);
    const size_t first = static_cast<size_t>(std::max(0, std::min(from, to)));
    const size_t last = std::min(static_cast<size_t>(std::max(from, to)), list.size() - 1);
    for (size_t i = first; i <= last && i < list.size(); ++i) {
        DirEntry& entry = list[i];
        if (entry.marked || IsParentPath(entry.path)) continue;
        entry.marked = 1;
        if (entry.textRect.left != 0 || entry.textRect.top != 0) RedrawEntryText(window, entry);
    }
}

}  // namespace

int PressEntry(HWND window, POINT point, WPARAM keys) {
    FileList* list = WindowFileList(window);
    if (!list) return -1;
    const size_t first = static_cast<size_t>(std::max<RecordWord>(0, GetRecordWord(window, nTopFile)));
    const GestureDecision decision =
        DecideGesture(*list, first, point, GESTURE_PRESS, EntryUnderRename(window), {keys, AnchorFor(window)});
    if (PressUnmarksAll(keys, decision.action)) UnmarkAll(window);
    if (decision.action == GestureAction::KeepEditor) return -1;
    // A range keeps its anchor, so that Shift presses move its other end.
    if (decision.entry >= 0 && decision.action != GestureAction::MarkRange) {
        anchorWindow = window;
        anchorEntry = decision.entry;
    }
    const size_t index = static_cast<size_t>(decision.entry);
    int held = -1;
    switch (decision.action) {
    case GestureAction::ToggleMark: ToggleMark(window, (*list)[index]); break;
    case GestureAction::MarkRange: MarkRange(window, *list, decision.rangeFrom, decision.entry); break;
    case GestureAction::HoldMarks: held = decision.entry; break;
    default: break;
    }
    ShowStatusLine(window);
    return held;
}

void ReleaseHeldPress(HWND window, int entry) {
    if (!WindowFileList(window)) return;
    UnmarkAll(window);
    FileList* list = WindowFileList(window);
    if (!list || entry < 0 || static_cast<size_t>(entry) >= list->size()) return;
    ToggleMark(window, (*list)[static_cast<size_t>(entry)]);
    ShowStatusLine(window);
}

void MarkAll(HWND window) {
    FileList* list = WindowFileList(window);
    if (!list) return;
    for (DirEntry& entry : *list)
        if (!IsParentPath(entry.path)) entry.marked = 1;
    InvalidateRect(window, nullptr, TRUE);
    ShowStatusLine(window);
}

void UnmarkAll(HWND window) {
    FileList* list = WindowFileList(window);
    if (!list) return;
    for (DirEntry& entry : *list) {
        if (!entry.marked) continue;
        entry.marked = 0;
        if (entry.textRect.left != 0 || entry.textRect.top != 0) RedrawEntryText(window, entry);
    }
    ShowStatusLine(window);
}

bool AnyFileMarked(HWND window) {
    const FileList* list = WindowFileList(window);
    if (!list) return false;
    for (const DirEntry& entry : *list)
        if (!(entry.attributes & DOS_A_SUBDIR) && entry.marked) return true;
    return false;
}

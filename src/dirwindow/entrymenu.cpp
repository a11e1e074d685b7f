/*
 * Builds and shows a directory window's two right-button popups. Before tracking its popup,
 * ShowEntryMenu or ShowAreaMenu refuses while a file operation runs, closes any in-place rename,
 * and writes the window's directory and the clicked path into the program-wide path buffers, where
 * the command the user picks reads them. The entry menu's size and date lines and its check marks
 * are rewritten on every show. All popups go through the replaceable lpfnTrackMenu.
 */
#include "dirwindow/entrymenu.h"
#include <cstdio>
#include "shell/grouping.h"
#include "dirwindow/rename.h"
#include "fileops/fileops.h"
#include "fileops/prompts.h"
#include "platform/dos.h"
#include "platform/dosdate.h"
#include "resources/dialogs.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

BOOL TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner) {
    return TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr);
}

// The menu opens a few pixels up and left of the pointer, so that releasing
// the button where it was pressed lands on the menu's first item.
constexpr int kMenuOffset = 4;

void SetLine(HMENU menu, UINT command, const char* text) {
    ModifyMenuA(menu, command, MF_BYCOMMAND | MF_STRING | MF_ENABLED, command, text);
}

void SetCheck(HMENU menu, UINT command, bool on) {
    CheckMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

// The point arrives in client coordinates and the popup needs screen ones; a null menu or an unset
// hook shows nothing.
void Track(HWND window, HMENU menu, POINT point) {
    ClientToScreen(window, &point);
    if (menu && lpfnTrackMenu)
        lpfnTrackMenu(menu, TPM_RIGHTBUTTON, point.x - kMenuOffset, point.y - kMenuOffset, window);
}

}  // namespace

TrackMenuProc lpfnTrackMenu = TrackPopup;

void EntrySizeLine(unsigned attributes, int64_t size, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    if (attributes & DOS_A_SUBDIR) size = 0;
    // Directories show 0 Bytes. Sizes are in thousands, not 1024s, and truncated: 123,456 bytes
    // passes 123 to FormatGrouped.
    if (size < 10000)
        std::snprintf(out, outSize, "Size: %s Bytes", FormatGrouped(size));
    else
        std::snprintf(out, outSize, "Size: %s K", FormatGrouped(size / 1000));
}

void EntryDateLine(uint16_t date, uint16_t time, char* out, size_t outSize) { FormatDosStamp(date, time, out, outSize); }

void FillEntryMenu(HMENU menu, const DirEntry& entry) {
    char line[64];
    EntrySizeLine(entry.attributes, entry.size, line, sizeof line);
    SetLine(menu, IDM_SIZELINE, line);
    SetLine(menu, IDM_DATETITLE, "Created On");
    EntryDateLine(entry.writeDate, entry.writeTime, line, sizeof line);
    SetLine(menu, IDM_DATELINE, line);
    // Each masked bit turns into bool, so any nonzero flag shows a check.
    SetCheck(menu, IDM_ARCHIVE, entry.attributes & DOS_A_ARCH);
    SetCheck(menu, IDM_READONLY, entry.attributes & DOS_A_RDONLY);
    SetCheck(menu, IDM_SYSTEM, entry.attributes & DOS_A_SYSTEM);
    SetCheck(menu, IDM_HIDDEN, entry.attributes & DOS_A_HIDDEN);
}

// Nothing program-wide may change under a running file operation: the menus
// that would rewrite the shared paths are refused until it ends.
static bool MenuAllowed() {
    // The refusal only beeps, through fileOpsUi, and shows no menu.
    if (!FileOperationInProgress()) return true;
    fileOpsUi.beep(MB_ICONHAND);
    return false;
}

void ShowEntryMenu(HWND window, const DirEntry& entry, POINT point) {
    if (!MenuAllowed()) return;
    CancelInPlaceRename(window);
    // These shared buffers are overwritten before the popup opens, so the picked command acts on
    // this window's target.
    WindowTitlePath(window, szDirectoryPath, sizeof szDirectoryPath);
    lstrcpynA(szClickedPath, entry.path, sizeof szClickedPath);
    FillEntryMenu(hRightMenu, entry);
    Track(window, hRightMenu, point);
}

void ShowAreaMenu(HWND window, POINT point) {
    if (!MenuAllowed()) return;
    CancelInPlaceRename(window);
    WindowTitlePath(window, szDirectoryPath, sizeof szDirectoryPath);
    // On the empty area the clicked path is the directory itself.
    lstrcpynA(szClickedPath, szDirectoryPath, sizeof szClickedPath);
    Track(window, hRightMenu2, point);
}

#include "dirwindow/entrymenu.h"
#include <cstdio>
#include "dirwindow/grouping.h"
#include "dirwindow/rename.h"
#include "fileops/fileops.h"
#include "platform/dos.h"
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
    if (size < 10000)
        std::snprintf(out, outSize, "Size: %s Bytes", FormatGrouped(size));
    else
        std::snprintf(out, outSize, "Size: %s K", FormatGrouped(size / 1000));
}

void EntryDateLine(uint16_t date, uint16_t time, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    const int year = (date >> 9) + 80, month = (date >> 5) & 0x0F, day = date & 0x1F;
    const int hour = time >> 11, minute = (time >> 5) & 0x3F;
    const int clock = hour % 12 == 0 ? 12 : hour % 12;
    // A precision of 2 pads with zeros already: "03/05/93 At 12:05 am".
    std::snprintf(out, outSize, "%2.2d/%2.2d/%2.2d At %2.2d:%2.2d %cm", month, day, year, clock, minute,
                  hour <= 11 ? 'a' : 'p');
}

void FillEntryMenu(HMENU menu, const DirEntry& entry) {
    char line[64];
    EntrySizeLine(entry.attributes, entry.size, line, sizeof line);
    SetLine(menu, IDM_SIZELINE, line);
    SetLine(menu, IDM_DATETITLE, "Created On");
    EntryDateLine(entry.writeDate, entry.writeTime, line, sizeof line);
    SetLine(menu, IDM_DATELINE, line);
    SetCheck(menu, IDM_ARCHIVE, entry.attributes & DOS_A_ARCH);
    SetCheck(menu, IDM_READONLY, entry.attributes & DOS_A_RDONLY);
    SetCheck(menu, IDM_SYSTEM, entry.attributes & DOS_A_SYSTEM);
    SetCheck(menu, IDM_HIDDEN, entry.attributes & DOS_A_HIDDEN);
}

void ShowEntryMenu(HWND window, const DirEntry& entry, POINT point) {
    CancelInPlaceRename(window);
    WindowTitlePath(window, szDirectoryPath, sizeof szDirectoryPath);
    lstrcpynA(szClickedPath, entry.path, sizeof szClickedPath);
    FillEntryMenu(hRightMenu, entry);
    Track(window, hRightMenu, point);
}

void ShowAreaMenu(HWND window, POINT point) {
    CancelInPlaceRename(window);
    WindowTitlePath(window, szDirectoryPath, sizeof szDirectoryPath);
    lstrcpynA(szClickedPath, szDirectoryPath, sizeof szClickedPath);
    Track(window, hRightMenu2, point);
}

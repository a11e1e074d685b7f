// The two right-button menus of a directory window: the entry menu with the
// entry's size, date and attribute check marks, and the menu of the empty
// area. Each leaves its target in the clicked path and the directory path
// for the command the user picks.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include "model/direntry.h"

// Shows a popup and returns when it closes; the chosen command arrives at
// the owner as WM_COMMAND. TrackPopupMenu by default; tests put a recorder
// in its place, since the real one waits for the user.
using TrackMenuProc = BOOL (*)(HMENU menu, UINT flags, int x, int y, HWND owner);
extern TrackMenuProc lpfnTrackMenu;

// "Size: %s Bytes" under 10,000 bytes (a directory shows 0 bytes), else
// "Size: %s K" in thousands of bytes.
void EntrySizeLine(unsigned attributes, int64_t size, char* out, size_t outSize);

// "MM/DD/YY At HH:MM am" from the packed DOS date and time (FormatDosStamp).
void EntryDateLine(uint16_t writeDate, uint16_t writeTime, char* out, size_t outSize);

// Writes the entry's three information lines and the four attribute check
// marks into the entry menu.
void FillEntryMenu(HMENU menu, const DirEntry& entry);

// A right press at client point `point`: closes the rename editor, sets the
// two paths and shows the menu a little up and left of the pointer.
void ShowEntryMenu(HWND window, const DirEntry& entry, POINT point);
void ShowAreaMenu(HWND window, POINT point);

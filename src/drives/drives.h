// Drive icon windows and the routines through which directory windows are
// opened, found again and refreshed.
#pragma once
#include <windows.h>

LRESULT CALLBACK DISKPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// One icon window per removable, fixed and network drive, A to Z.
void CreateDriveIcons();

// Returns the directory window showing `path` (opening it when needed), or 0.
// The window is titled and found by the long form of the path (DosLongPath),
// whatever spelling `path` uses; a path that does not exist opens nothing.
HWND OpenDirectoryWindow(HWND opener, const char* path);

// Rescans `window` and retitles it from `title`; 0 when the rescan failed.
HWND RefreshDirectoryWindow(HWND window, const char* title);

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

// Brings an open directory window to the top and makes it the active
// window with the keyboard focus, restoring it when minimized.
void BringDirectoryWindowForward(HWND window);
// Makes the window the active one with the keyboard focus (DM_ACTIVATE).
void ActivateDirectoryWindow(HWND window);

// Titles the window with its path and its drive's current label.
void RetitleDirectoryWindow(HWND window);

// A directory renamed from `oldPath` to `newPath`: every directory window on
// it or on a directory below it is retitled with its new path and rescanned,
// so it goes on showing the same files.
void FollowRenamedDirectory(const char* oldPath, const char* newPath);
// The path of `directory` after such a rename, in `out`: false when it lies
// neither at `oldPath` nor below it (or the new path does not fit).
bool MovedDirectory(const char* directory, const char* oldPath, const char* newPath, char* out, size_t outSize);

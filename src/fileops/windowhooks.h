// How a file command tells the directory window it worked in what changed.
// The commands sit below the windows and do not know them: the window code
// puts its answers here. Unset, a command leaves the window as it is.
#pragma once
#include <windows.h>

struct DirectoryWindowHooks {
    // The window's directory changed: rescan, retitle and repaint it.
    void (*refresh)(HWND window) = nullptr;
    // Files went away from the window's drive: its status line shows the new
    // free space (the window may be gone by then).
    void (*freeSpaceChanged)(HWND window) = nullptr;
};
extern DirectoryWindowHooks directoryWindowHooks;

inline void RefreshWindowOfCommand(HWND window) {
    if (directoryWindowHooks.refresh) directoryWindowHooks.refresh(window);
}
inline void FreeSpaceChangedInWindow(HWND window) {
    if (directoryWindowHooks.freeSpaceChanged) directoryWindowHooks.freeSpaceChanged(window);
}

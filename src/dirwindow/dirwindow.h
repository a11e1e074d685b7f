// Directory windows, their status bars and the in-place rename editor.
#pragma once
#include <windows.h>

LRESULT CALLBACK DIRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK STSBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ALPHAEDITPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The directory window a drag of marked files started from, 0 when none.
extern HWND dragSource;

// Rescans the window, retitles it from its title and repaints it in full;
// the window closes itself when its directory can no longer be read.
void UpdateDirectoryWindow(HWND window);

// The options popups of the main and directory windows and their commands.
#pragma once
#include <windows.h>

HMENU BuildOptionsMenu(HWND window);
HMENU CreateFlashBackMenu(HWND window);
int OnMenuPopup(HWND window, HMENU popup);
int OnMenuClosed(HWND window);
// 0 when handled, 1 when the caller shall pass the message to DefWindowProc.
int OnSysCommand(HWND window, UINT command, bool defaults);

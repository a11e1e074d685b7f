// The options popups of the main and directory windows and their commands.
#pragma once
#include <windows.h>

HMENU BuildOptionsMenu(HWND window);
HMENU CreateFlashBackMenu(HWND window);
// Destroys the six popups of the window's record, in the order the closing
// reports them, each failure shown with its handle; `viewMenuCaption` is the
// caption of the View popup's report, which differs by window kind.
void DestroyWindowPopups(HWND window, const char* viewMenuCaption);
int OnMenuPopup(HWND window, HMENU popup);
int OnMenuClosed(HWND window);
// 0 when handled, 1 when the caller shall pass the message to DefWindowProc.
int OnSysCommand(HWND window, UINT command, bool defaults);

// The options popups get their items and check marks, and their commands
// their work, with the view and font menus; until then a popup opens empty
// and every system command goes on to the system.
#include "menus/menus.h"

int OnMenuPopup(HWND, HMENU) { return 1; }
int OnMenuClosed(HWND) { return 1; }
int OnSysCommand(HWND, UINT, bool) { return 1; }

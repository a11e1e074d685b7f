// Directory windows cannot be opened yet: asking for one opens nothing.
#include "drives/drives.h"

HWND OpenDirectoryWindow(HWND, const char*) { return nullptr; }
HWND RefreshDirectoryWindow(HWND, const char*) { return nullptr; }

// TEMPORARY: replaced by the drive icon implementation.
#include "drives/drives.h"
LRESULT CALLBACK DISKPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProcA(hwnd, msg, wParam, lParam); }
void CreateDriveIcons() {}

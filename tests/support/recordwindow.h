// A hidden window of a test class that carries a window record, titled like
// one of the program's windows; the record is freed when the window goes.
#pragma once
#include <windows.h>

// withRecord false gives the same window without a record, as when its
// allocation failed.
HWND MakeRecordWindow(const char* title, bool withRecord = true);

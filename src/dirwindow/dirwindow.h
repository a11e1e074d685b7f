// Directory windows, their status bars and the in-place rename editor.
#pragma once
#include <windows.h>

LRESULT CALLBACK DIRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK STSBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ALPHAEDITPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

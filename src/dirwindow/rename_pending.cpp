// Renaming in place comes with the gesture handling; until then no editor
// is ever opened, and Enter renames nothing.
#include "dirwindow/rename.h"
#include "dirwindow/dirwindow.h"

void StartInPlaceRename(HWND, int) {}
void CommitInPlaceRename(HWND) {}

LRESULT CALLBACK ALPHAEDITPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

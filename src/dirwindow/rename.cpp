#include "dirwindow/rename.h"

HWND hRenameEdit = nullptr;

void CancelInPlaceRename(HWND) {
    if (hRenameEdit && IsWindow(hRenameEdit)) DestroyWindow(hRenameEdit);
    hRenameEdit = nullptr;
}

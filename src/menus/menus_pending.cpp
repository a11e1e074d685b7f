// The options and FlashBack popups are not filled yet: they are created empty
// and stored so that the windows own and release them as they will later.
#include "menus/menus.h"
#include "shell/record.h"

HMENU BuildOptionsMenu(HWND window) {
    const RecordField popups[] = {homenu, hfsmenu, hfstmenu, hfmenu, hbkmenu, hvmenu};
    for (RecordField field : popups) SetRecordHandle(window, field, CreatePopupMenu());
    return GetRecordHandle<HMENU>(window, homenu);
}

HMENU CreateFlashBackMenu(HWND window) {
    HMENU old = GetRecordHandle<HMENU>(window, hbkmenu);
    if (old) DestroyMenu(old);
    HMENU popup = CreatePopupMenu();
    SetRecordHandle(window, hbkmenu, popup);
    return popup;
}

int OnMenuPopup(HWND, HMENU) { return 1; }
int OnMenuClosed(HWND) { return 1; }
int OnSysCommand(HWND, UINT, bool) { return 1; }

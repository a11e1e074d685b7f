// The options popups of a window: made empty when the window is created and
// owned by its record until the window closes. Their items are filled when a
// popup opens.
#include "menus/menus.h"
#include "shell/record.h"

HMENU BuildOptionsMenu(HWND window) {
    const RecordField popups[] = {homenu, hfsmenu, hfstmenu, hfmenu, hvmenu};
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

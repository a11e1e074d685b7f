// The options popups of a window: made empty when the window is created and
// owned by its record until the window closes. Their items are filled when a
// popup opens.
#include "menus/menus.h"
#include "shell/messages.h"
#include "shell/record.h"
#include <initializer_list>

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

void DestroyWindowPopups(HWND window, const char* viewMenuCaption) {
    struct Popup { RecordField field; const char* name; const char* caption; };
    const Popup popups[] = {
        {hfmenu, "hfmenu", "destroy fmenu Failed"},
        {hfsmenu, "hfsmenu", "destroy fsmenu Failed"},
        {hfstmenu, "hfstmenu", "destroy fstmenu Failed"},
        {hvmenu, "hvmenu", viewMenuCaption},
        {homenu, "homenu", "destroy option menu Failed"},
        {hbkmenu, "hbkmenu", "destroy bk menu Failed"},
    };
    // The options and FlashBack popups hang in the system menu. Detach them
    // (RemoveMenu leaves a popup alive) so that each is destroyed exactly once,
    // here, and the system menu never points at a freed menu.
    HMENU system = GetSystemMenu(window, FALSE);
    for (RecordField field : {homenu, hbkmenu}) {
        UINT_PTR popup = static_cast<UINT_PTR>(GetRecordWord(window, field));
        if (popup && system) RemoveMenu(system, static_cast<UINT>(popup), MF_BYCOMMAND);
    }
    // A handle of 0 was never made (the window closed before its menus were
    // built, or it has no record): there is nothing to release or report.
    for (const Popup& popup : popups) {
        RecordWord handle = GetRecordWord(window, popup.field);
        if (!handle) continue;
        BOOL rc = DestroyMenu(reinterpret_cast<HMENU>(handle));
        if (!rc) ReportFailedRelease(popup.name, popup.caption, handle, rc);
        SetRecordWord(window, popup.field, 0);
    }
}

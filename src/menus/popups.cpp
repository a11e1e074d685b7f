// The options popups of a window: made when the window is created and owned
// by its record until the window closes. The check marks are put from the
// record each time a popup opens and taken off when the menu closes, so a
// popup never shows a stale mark; the Font and FlashBack popups are filled
// at each opening and emptied at the closing.
#include "menus/menus.h"
#include "menus/options.h"
#include "pictures/textpicture.h"
#include "resources/dialogs.h"
#include "shell/messages.h"
#include "shell/record.h"
#include "shell/shell.h"
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

// A FlashBack entry shown as text (its picture could not be made) holds at
// most this many characters.
constexpr int kFlashBackItemCharacters = 40;

struct Item {
    UINT command;  // 0: a separator
    const char* text;
};

constexpr Item kViewItems[] = {
    {IDM_ICONDISPLAY, "Icon Display"},   {IDM_LISTDISPLAY, "List Display"},
    {IDM_FULLDISPLAY, "Full Display"},   {0, nullptr},
    {IDM_SHOWLONG, "Full Names"},        {IDM_SHOWLONGEXE, "Descriptions (EXE)"},
    {0, nullptr},                        {IDM_PICTURE_FIRST, "Internal small"},
    {IDM_PICTURE_FIRST + 1, "Actual Icons"}, {IDM_PICTURE_FIRST + 2, "Small"},
    {IDM_PICTURE_FIRST + 3, "Large"},    {0, nullptr},
    {IDM_SHOWDLL, "Inc. DLL's"},         {IDM_SHOWASSOC, "Inc. Un-Assoc"},
    {0, nullptr},                        {IDM_SORT_FIRST, "Sort By Name"},
    {IDM_SORT_FIRST + 1, "Sort By .Ext"}, {IDM_SORT_FIRST + 2, "Sort By Date"},
    {IDM_SORT_FIRST + 3, "Sort By Size"}, {IDM_SORT_FIRST + 4, "Not Sorted"},
};

constexpr Item kStyleItems[] = {
    {IDM_ITALIC, "Italic"},
    {IDM_UNDERLINE, "Underline"},
    {IDM_STRIKEOUT, "Strike Out"},
    {0, nullptr},
    {IDM_WEIGHT_FIRST, "Thin"},
    {IDM_WEIGHT_FIRST + 1, "Extra Light"},
    {IDM_WEIGHT_FIRST + 2, "Light"},
    {IDM_WEIGHT_FIRST + 3, "Normal"},
    {IDM_WEIGHT_FIRST + 4, "Medium"},
    {IDM_WEIGHT_FIRST + 5, "Semi Bold"},
    {IDM_WEIGHT_FIRST + 6, "Bold"},
    {IDM_WEIGHT_FIRST + 7, "Extra Bold"},
    {IDM_WEIGHT_FIRST + 8, "Heavy"},
};

template <size_t N> void AppendItems(HMENU popup, const Item (&items)[N]) {
    for (const Item& item : items) {
        if (item.command)
            AppendMenuA(popup, MF_STRING, item.command, item.text);
        else
            AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    }
}

void FillSizePopup(HMENU popup) {
    for (int points = IDM_SIZE_POINTS_MIN; points <= IDM_SIZE_POINTS_MAX; points += 2) {
        char label[8];
        std::snprintf(label, sizeof label, "%d", points);
        AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(points + IDM_SIZE_OFFSET), label);
    }
}

void FillStylePopup(HMENU popup, bool mainWindow) {
    // The face pictures are the program's, made once at start-up: only the
    // defaults' menu offers to switch them.
    if (mainWindow) {
        AppendMenuA(popup, MF_STRING, IDM_WYSIWYG, "WYSIWYG Font list");
        AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    }
    AppendItems(popup, kStyleItems);
}

HMENU RecordMenu(HWND window, RecordField field) { return GetRecordHandle<HMENU>(window, field); }

// Wine reports an item of a popup hung in the system menu as WM_COMMAND, where
// its number would mix with the window's own commands (the faces' numbers
// overlap those of the right-button menus). Notifying by position makes it a
// WM_MENUCOMMAND that names the popup itself.
HMENU NotifyingPopup() {
    HMENU popup = CreatePopupMenu();
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_STYLE;
    info.dwStyle = MNS_NOTIFYBYPOS;
    if (popup) SetMenuInfo(popup, &info);
    return popup;
}

void ClearChecks(HMENU popup, UINT first, UINT last) {
    if (!popup || !IsMenu(popup)) return;
    for (UINT command = first; command <= last; ++command)
        CheckMenuItem(popup, command, MF_BYCOMMAND | MF_UNCHECKED);
}

void ApplyChecks(HMENU popup, const MenuChecks& checks) {
    for (UINT command : checks.checked) CheckMenuItem(popup, command, MF_BYCOMMAND | MF_CHECKED);
    for (UINT command : checks.grayed) EnableMenuItem(popup, command, MF_BYCOMMAND | MF_GRAYED);
}

// The Font and FlashBack popups hold nothing but the items of one opening.
void RemoveAllItems(HMENU popup) {
    if (!popup || !IsMenu(popup)) return;
    for (int count = GetMenuItemCount(popup); count > 0; --count) DeleteMenu(popup, 0, MF_BYPOSITION);
}

void FillFacePopup(HWND window, HMENU popup, const MenuServices& services) {
    RemoveAllItems(popup);
    const int perColumn = services.itemsPerColumn(window);
    const int count = FaceItemCount(services.faceCount());
    for (int position = 0; position < count; ++position) {
        const FaceRecord* face = services.faceAt(position);
        if (!face) break;
        const UINT flags = StartsColumn(position, perColumn) ? MF_MENUBREAK : 0;
        const UINT_PTR command = static_cast<UINT_PTR>(IDM_FACE_FIRST + position);
        if (face->hbitfont) {
            AppendMenuA(popup, flags | MF_BITMAP, command, reinterpret_cast<LPCSTR>(face->hbitfont));
        } else {
            char name[LF_FACESIZE + 1];
            lstrcpynA(name, face->enumLogFont.elfLogFont.lfFaceName, LF_FACESIZE + 1);
            AppendMenuA(popup, flags | MF_STRING, command, name);
        }
    }
}

void FillFlashBackPopup(HWND window, HMENU popup, const MenuServices& services) {
    RemoveAllItems(popup);
    const int perColumn = services.itemsPerColumn(window);
    const int count = FlashBackItemCount(services.runFileCount(), perColumn);
    for (int position = 0; position < count; ++position) {
        const RunFileRecord* entry = services.runFileAt(position);
        if (!entry) break;
        const UINT flags = StartsColumn(position, perColumn) ? MF_MENUBREAK : 0;
        const UINT_PTR command = static_cast<UINT_PTR>(IDM_FLASHBACK_FIRST + position);
        if (entry->hbitmap) {
            AppendMenuA(popup, flags | MF_BITMAP, command, reinterpret_cast<LPCSTR>(entry->hbitmap));
        } else {
            // The fields are fixed arrays: never read past their ends.
            const char* shown = entry->text[0] ? entry->text : entry->name;
            char text[sizeof entry->name + 8];
            std::snprintf(text, sizeof text, "%s %.*s", entry->kind ? "File" : "Dir",
                          static_cast<int>(sizeof entry->name - 1), shown);
            // As a picture's width is capped, so is a text's length: the
            // popup must fit beside its menu.
            const std::string fitted = MiddleEllipsis(text, kFlashBackItemCharacters,
                                                      [](const std::string& s) { return static_cast<int>(s.size()); });
            AppendMenuA(popup, flags | MF_STRING, command, fitted.c_str());
        }
    }
}

void ShowChecks(HMENU popup, OptionsPopup which, UINT first, UINT last, HWND window) {
    ClearChecks(popup, first, last);
    ApplyChecks(popup, ChecksFor(which, ReadOptionValues(window)));
}

}  // namespace

HMENU BuildOptionsMenu(HWND window) {
    HMENU options = NotifyingPopup();
    HMENU view = NotifyingPopup();
    HMENU size = NotifyingPopup();
    HMENU style = NotifyingPopup();
    HMENU font = NotifyingPopup();
    AppendItems(view, kViewItems);
    FillSizePopup(size);
    FillStylePopup(style, window && window == hMainWnd);
    AppendMenuA(options, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "View");
    AppendMenuA(options, MF_POPUP, reinterpret_cast<UINT_PTR>(size), "Size");
    AppendMenuA(options, MF_POPUP, reinterpret_cast<UINT_PTR>(style), "Style");
    AppendMenuA(options, MF_POPUP, reinterpret_cast<UINT_PTR>(font), "Font");
    SetRecordHandle(window, homenu, options);
    SetRecordHandle(window, hvmenu, view);
    SetRecordHandle(window, hfsmenu, size);
    SetRecordHandle(window, hfstmenu, style);
    SetRecordHandle(window, hfmenu, font);
    return options;
}

HMENU CreateFlashBackMenu(HWND window) {
    HMENU old = RecordMenu(window, hbkmenu);
    if (old) DestroyMenu(old);
    HMENU popup = NotifyingPopup();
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
    // The options and FlashBack popups hang in the system menu, and the four
    // sub-popups in the options popup. Detach them (RemoveMenu leaves a popup
    // alive) so that each is destroyed exactly once, here, and no menu ever
    // points at a freed one.
    HMENU system = GetSystemMenu(window, FALSE);
    for (RecordField field : {homenu, hbkmenu}) {
        UINT_PTR popup = static_cast<UINT_PTR>(GetRecordWord(window, field));
        if (popup && system) RemoveMenu(system, static_cast<UINT>(popup), MF_BYCOMMAND);
    }
    if (HMENU options = RecordMenu(window, homenu)) {
        for (RecordField field : {hvmenu, hfsmenu, hfstmenu, hfmenu}) {
            UINT_PTR popup = static_cast<UINT_PTR>(GetRecordWord(window, field));
            if (popup) RemoveMenu(options, static_cast<UINT>(popup), MF_BYCOMMAND);
        }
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

int OnMenuPopup(HWND window, HMENU popup) { return OnMenuPopup(window, popup, RealMenuServices()); }

int OnMenuPopup(HWND window, HMENU popup, const MenuServices& services) {
    if (!popup) return 0;
    if (popup == RecordMenu(window, hvmenu) && IsMenu(RecordMenu(window, homenu))) {
        // Descriptions are enabled unless full names hide them.
        EnableMenuItem(popup, IDM_SHOWLONGEXE, MF_BYCOMMAND | MF_ENABLED);
        ShowChecks(popup, OptionsPopup::View, IDM_VIEW_FIRST, IDM_VIEW_LAST, window);
        return 1;
    }
    if (popup == RecordMenu(window, hfmenu)) {
        FillFacePopup(window, popup, services);
        ApplyChecks(popup, ChecksFor(OptionsPopup::Font, ReadOptionValues(window)));
        return 1;
    }
    if (popup == RecordMenu(window, hfsmenu)) {
        ShowChecks(popup, OptionsPopup::Size, IDM_SIZE_FIRST, IDM_SIZE_LAST, window);
        return 1;
    }
    if (popup == RecordMenu(window, hfstmenu)) {
        ShowChecks(popup, OptionsPopup::Style, IDM_STYLE_FIRST, IDM_STYLE_LAST, window);
        return 1;
    }
    if (popup == RecordMenu(window, hbkmenu)) {
        FillFlashBackPopup(window, popup, services);
        return 1;
    }
    return 0;
}

int OnMenuClosed(HWND window) {
    ClearChecks(RecordMenu(window, hfsmenu), IDM_SIZE_FIRST, IDM_SIZE_LAST);
    ClearChecks(RecordMenu(window, hfstmenu), IDM_STYLE_FIRST, IDM_STYLE_LAST);
    HMENU view = RecordMenu(window, hvmenu);
    ClearChecks(view, IDM_VIEW_FIRST, IDM_VIEW_LAST);
    if (view && IsMenu(view)) EnableMenuItem(view, IDM_SHOWLONGEXE, MF_BYCOMMAND | MF_ENABLED);
    RemoveAllItems(RecordMenu(window, hbkmenu));
    RemoveAllItems(RecordMenu(window, hfmenu));
    return 1;
}

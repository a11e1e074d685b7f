/*
 * Answers location questions from another program. PackScreenRect fits a rectangle into one
 * message result, and GlobalAtomText turns an atom into the name it holds. OpenMenuItemRect takes
 * that name, walks this thread's windows from the newest, and looks in each visible popup menu
 * window for an item whose plain text matches it case-insensitively. The first match's screen
 * rectangle is packed and the walk stops there.
 */
#include "shell/whereabouts.h"
#include <cstdint>

LRESULT PackScreenRect(const RECT& screen) {
    if (IsRectEmpty(&screen)) return 0;
    // Each coordinate keeps only its low 16 bits, so -1 becomes 0xFFFF; left 10, top 20, right
    // 110, bottom 40 pack as 0x0028006E0014000A.
    const auto word = [](LONG value) { return static_cast<uint64_t>(static_cast<uint16_t>(value)); };
    return static_cast<LRESULT>(word(screen.left) | word(screen.top) << 16 | word(screen.right) << 32 |
                                word(screen.bottom) << 48);
}

std::string GlobalAtomText(ATOM atom) {
    char text[256] = "";
    // Atom 0 or a failed lookup gives empty, and names longer than 255 characters are cut.
    return atom && GlobalGetAtomNameA(atom, text, sizeof text) ? text : "";
}

namespace {

// An item's text as the user reads it: no '&', nothing from a tab on.
std::string Plain(const char* text) {
    std::string plain;
    // "&Open\tCtrl+O" gives "Open".
    for (const char* c = text; *c && *c != '\t'; ++c)
        if (*c != '&') plain += *c;
    return plain;
}

struct MenuSearch {
    std::string wanted;
    LRESULT found = 0;
};

// Windows of a thread come newest (topmost) first.
BOOL CALLBACK SearchPopup(HWND popup, LPARAM context) {
    auto* search = reinterpret_cast<MenuSearch*>(context);
    char cls[16] = "";
    GetClassNameA(popup, cls, sizeof cls);
    // Skips every window that is not a visible window of the system's popup-menu class.
    if (lstrcmpA(cls, "#32768") != 0 || !IsWindowVisible(popup)) return TRUE;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    const int count = menu ? GetMenuItemCount(menu) : 0;
    for (int item = 0; item < count; ++item) {
        char text[256] = "";
        GetMenuStringA(menu, static_cast<UINT>(item), text, sizeof text, MF_BYPOSITION);
        RECT r;
        if (lstrcmpiA(Plain(text).c_str(), search->wanted.c_str()) == 0 &&
            GetMenuItemRect(popup, menu, static_cast<UINT>(item), &r)) {
            search->found = PackScreenRect(r);
            // FALSE ends the enumeration, so the newest popup with a match wins.
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

LRESULT OpenMenuItemRect(ATOM atom) {
    MenuSearch search;
    search.wanted = GlobalAtomText(atom);
    // An empty name ends the search at once, so no item with empty text is matched.
    if (search.wanted.empty()) return 0;
    EnumThreadWindows(GetCurrentThreadId(), SearchPopup, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

/*
 * Reads popups back through the Win32 menu API, owns a record window for the length of a test, and
 * supplies fake menu services that all work on one static FakeWorld. ItemsOf turns a popup into
 * id, text and state per position, and CheckedIds filters that view, while Checked and Grayed ask
 * about one command directly. MakeFakeServices resets the world before returning its lambdas, so a
 * test must call it first and fill World() afterwards, or its lists are wiped. MakeFace and
 * MakeRun build the list entries, and the fake launchFile uses MakeRun itself.
 */
#include "menufixture.h"
#include <cstring>
#include "recordwindow.h"
#include "shell/record.h"
#include "shell/shell.h"

namespace menus_test {

std::vector<MenuItem> ItemsOf(HMENU menu) {
    std::vector<MenuItem> items;
    // GetMenuItemCount gives -1 for a handle that is not a menu, so the loop does not run and the
    // result is empty.
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        // GetMenuItemID gives (UINT)-1 for an item that opens a submenu, so such items carry that
        // id.
        MenuItem item{GetMenuItemID(menu, position), "", GetMenuState(menu, position, MF_BYPOSITION)};
        // A popup's high byte counts the items of its submenu.
        if (GetSubMenu(menu, position)) item.state &= 0xFF;
        if (!(item.state & (MF_SEPARATOR | MF_BITMAP))) {
            // Text past 599 characters is cut by GetMenuStringA.
            char text[600] = "";
            GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
            item.text = text;
        }
        items.push_back(item);
    }
    return items;
}

bool Checked(HMENU menu, UINT id) {
    const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    // GetMenuState answers 0xFFFFFFFF when no item has the id; without this comparison a missing
    // item would read as checked, since every bit is set.
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

bool Grayed(HMENU menu, UINT id) {
    const UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_GRAYED);
}

std::vector<UINT> CheckedIds(HMENU menu) {
    std::vector<UINT> ids;
    for (const MenuItem& item : ItemsOf(menu))
        if (item.state & MF_CHECKED) ids.push_back(item.id);
    return ids;
}

// savedMain_ takes hMainWnd in the initializer list, before the body may replace it.
MenuWindow::MenuWindow(const std::string& directory, bool mainWindow)
    : window_(MakeRecordWindow((directory + " ").c_str())), savedMain_(hMainWnd), mainWindow_(mainWindow) {
    if (mainWindow_) hMainWnd = window_;
    BuildOptionsMenu(window_);
    CreateFlashBackMenu(window_);
}

MenuWindow::~MenuWindow() {
    // The popups are reached through the window, so they go before DestroyWindow.
    DestroyWindowPopups(window_, "destroy vmenu Failed");
    if (HFONT font = GetRecordHandle<HFONT>(window_, hFont)) DeleteObject(font);
    DestroyWindow(window_);
    // Restores the earlier main window; two main MenuWindows restore correctly only when destroyed
    // in reverse order of creation.
    if (mainWindow_) hMainWnd = savedMain_;
}

HMENU MenuWindow::popup(int field) const {
    return GetRecordHandle<HMENU>(window_, static_cast<RecordField>(field));
}

FakeWorld& World() {
    // The service lambdas capture nothing and reach their state through this single instance.
    static FakeWorld world;
    return world;
}

MenuServices MakeFakeServices() {
    World() = FakeWorld{};
    MenuServices services{};
    services.faceCount = [] { return static_cast<int>(World().faces.size()); };
    services.faceAt = [](int position) -> const FaceRecord* {
        // Any position outside the list gives nullptr rather than an index past the end.
        if (position < 0 || static_cast<size_t>(position) >= World().faces.size()) return nullptr;
        return &World().faces[static_cast<size_t>(position)];
    };
    services.runFileCount = [] { return static_cast<int>(World().runs.size()); };
    services.runFileAt = [](int position) -> const RunFileRecord* {
        if (position < 0 || static_cast<size_t>(position) >= World().runs.size()) return nullptr;
        return &World().runs[static_cast<size_t>(position)];
    };
    services.itemsPerColumn = [](HWND) { return World().perColumn; };
    services.messageBox = [](HWND owner, const char* text, const char* caption, UINT flags) {
        World().boxes.push_back({owner, text ? text : "", caption ? caption : "", flags});
        // Every box answers IDOK, as if the user chose OK.
        return IDOK;
    };
    services.launchFile = [](HWND, const char* command) {
        World().launched.push_back(command);
        // Launching records the entry again: the list moves under the caller.
        World().runs.insert(World().runs.begin(), MakeRun(command, 1));
        // Reports success; after the insert the entry that was at position 0 sits at 1.
        return 1;
    };
    services.openDirectory = [](HWND, const char* path) -> HWND {
        World().opened.push_back(path);
        return nullptr;
    };
    services.recordRun = [](const char* name, int kind) {
        World().recorded.push_back(name);
        World().recordedKinds.push_back(kind);
    };
    services.runDialog = [](HWND) { ++World().runDialogs; };
    services.aboutBox = [](HWND) { ++World().aboutBoxes; };
    services.helpBox = [](HWND owner) { World().helpOwners.push_back(owner); };
    services.exitWindows = [](bool restart) { World().exits.push_back(restart); };
    return services;
}

FaceRecord MakeFace(const char* name, HBITMAP picture) {
    FaceRecord face{};
    // lstrcpynA stops at LF_FACESIZE - 1 characters and always ends with a null, so longer names
    // are cut.
    lstrcpynA(face.enumLogFont.elfLogFont.lfFaceName, name, LF_FACESIZE);
    face.hbitfont = picture;
    return face;
}

RunFileRecord MakeRun(const char* name, int kind, const char* text, HBITMAP picture) {
    RunFileRecord run{};
    lstrcpynA(run.name, name, sizeof run.name);
    lstrcpynA(run.text, text, sizeof run.text);
    // kind is narrowed to 16 bits.
    run.kind = static_cast<int16_t>(kind);
    run.hbitmap = picture;
    return run;
}

}  // namespace menus_test

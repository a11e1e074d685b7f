// What the menu tests share: a window with a record and its popups, the items
// of a popup as the user sees them, and fake lists and services.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "menus/menus.h"

namespace menus_test {

struct MenuItem {
    UINT id;
    std::string text;  // empty for separators and pictures
    UINT state;        // GetMenuState: MF_CHECKED, MF_GRAYED, MF_MENUBREAK, MF_BITMAP...
};
std::vector<MenuItem> ItemsOf(HMENU menu);
bool Checked(HMENU menu, UINT id);
bool Grayed(HMENU menu, UINT id);
// The ids of a popup's items that carry a check mark.
std::vector<UINT> CheckedIds(HMENU menu);

// A hidden window with a record, titled with `directory` (and a blank) so
// that its settings file is that directory's TaRn.ini; its options popups
// and FlashBack popup are built. Destroys its popups and itself at the end.
class MenuWindow {
public:
    explicit MenuWindow(const std::string& directory, bool mainWindow = false);
    ~MenuWindow();
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;
    HWND get() const { return window_; }
    HMENU popup(int field) const;

private:
    HWND window_;
    HWND savedMain_;
    bool mainWindow_;
};

// Fake lists and collaborators: tests fill the lists and read what was called.
struct FakeWorld {
    std::vector<FaceRecord> faces;
    std::vector<RunFileRecord> runs;
    int perColumn = 5;
    struct Box { HWND owner; std::string text, caption; UINT flags; };
    std::vector<Box> boxes;
    std::vector<std::string> launched, opened, recorded;
    std::vector<int> recordedKinds;
    int runDialogs = 0, aboutBoxes = 0;
    std::vector<HWND> helpOwners;
    std::vector<bool> exits;  // the restart flag of each call
};
// The world the fake services use; reset by MakeFakeServices.
FakeWorld& World();
MenuServices MakeFakeServices();

FaceRecord MakeFace(const char* name, HBITMAP picture = nullptr);
RunFileRecord MakeRun(const char* name, int kind, const char* text = "", HBITMAP picture = nullptr);

}  // namespace menus_test

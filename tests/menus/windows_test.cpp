// The menus on the program's own windows: a directory window's system menu
// and its commands through DIRPROC, which save into that directory and
// rescan; the main window's, which edit the defaults.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "dirwindows.h"
#include "drives/drives.h"
#include "keep.h"
#include "menufixture.h"
#include "menus/menus.h"
#include "model/scan.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "tempdir.h"

using namespace menus_test;

namespace {

std::string IniValue(const std::string& file, const char* section, const char* key) {
    char value[256];
    GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, file.c_str());
    return value;
}

// The names of the window's files, in the order the list holds them.
std::vector<std::string> ListedFiles(HWND window) {
    // Only names holding ".txt" are kept, so the TaRn.ini a command writes into the directory
    // never shows up in the list; a window with no file list gives an empty vector.
    std::vector<std::string> names;
    if (const FileList* list = WindowFileList(window))
        for (const DirEntry& entry : *list)
            if (std::string(entry.name).find(".txt") != std::string::npos) names.push_back(entry.name);
    return names;
}

std::vector<std::string> SystemMenuTexts(HWND window) {
    std::vector<std::string> texts;
    for (const MenuItem& item : ItemsOf(GetSystemMenu(window, FALSE))) texts.push_back(item.text);
    return texts;
}

using MenuWindows = DirectoryWindowTest;

TEST_F(MenuWindows, ADirectoryWindowsSystemMenuCarriesItsPopups) {
    TempDir dir;
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    std::vector<std::string> texts = SystemMenuTexts(w);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"Ru&n...", "&Options", "&FlashBack"}));
    HMENU system = GetSystemMenu(w, FALSE);
    const int count = GetMenuItemCount(system);
    // The last two system menu items open the Options and FlashBack popups kept in the record.
    EXPECT_EQ(GetSubMenu(system, count - 2), GetRecordHandle<HMENU>(w, homenu));
    EXPECT_EQ(GetSubMenu(system, count - 1), GetRecordHandle<HMENU>(w, hbkmenu));

    // WM_INITMENUPOPUP and the closed menu reach the handlers.
    SetRecordWord(w, SHOWby, 2);
    HMENU view = GetRecordHandle<HMENU>(w, hvmenu);
    // SHOWby 2 marks IDM_SORT_FIRST + 1 when the View popup is shown.
    SendMessageA(w, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), MAKELPARAM(0, 1));
    EXPECT_TRUE(Checked(view, IDM_SORT_FIRST + 1));
    // Flags 0xFFFF with a null menu is how WM_MENUSELECT reports that the menu closed, and the
    // marks come off.
    SendMessageA(w, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_FALSE(Checked(view, IDM_SORT_FIRST + 1));
}

TEST_F(MenuWindows, ASortOrderIsSavedInTheDirectoryAndRescansTheWindowSorted) {
    TempDir dir;
    // Sizes 300, 5 and 100, so sorting by size turns name order a, b, c into b, c, a.
    dir.writeFile("a.txt", std::string(300, 'a'));
    dir.writeFile("b.txt", std::string(5, 'b'));
    dir.writeFile("c.txt", std::string(100, 'c'));
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    ASSERT_EQ(ListedFiles(w), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));

    // IDM_SORT_FIRST + 3 gives SHOWby 4; the list is checked only after the pump and WaitForRead,
    // once the rescan has been read.
    EXPECT_EQ(SendMessageA(w, WM_SYSCOMMAND, IDM_SORT_FIRST + 3, 0), 0);
    PumpMessages();
    WaitForRead(w);
    EXPECT_EQ(GetRecordWord(w, SHOWby), 4);
    EXPECT_EQ(IniValue(dir / "TaRn.ini", "Display", "SHOWby"), "4");
    // A directory window leaves the defaults' file alone.
    EXPECT_EQ(IniValue(szIniFile, "DefDisplay", "SHOWby"), "<none>");
    EXPECT_EQ(ListedFiles(w), (std::vector<std::string>{"b.txt", "c.txt", "a.txt"}));

    // The directory's file brings the order back to a window opened later.
    SendMessageA(w, WM_CLOSE, 0, 0);
    PumpMessages();
    HWND again = Open(dir.path());
    ASSERT_TRUE(again);
    EXPECT_EQ(GetRecordWord(again, SHOWby), 4);
    EXPECT_EQ(ListedFiles(again), (std::vector<std::string>{"b.txt", "c.txt", "a.txt"}));
}

TEST_F(MenuWindows, AnItemOfTheViewPopupReachesTheDirectoryWindowAsAMenuCommand) {
    TempDir dir;
    dir.writeFile("a.txt", "a");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    ASSERT_EQ(GetRecordWord(w, Type), 0);
    // "Full Display", the third item, as Wine posts it when it is clicked.
    PostMessageA(w, WM_MENUCOMMAND, 2, reinterpret_cast<LPARAM>(GetRecordHandle<HMENU>(w, hvmenu)));
    PumpMessages();
    EXPECT_EQ(GetRecordWord(w, Type), 2);
    EXPECT_EQ(IniValue(dir / "TaRn.ini", "Display", "Type"), "2");
}

TEST_F(MenuWindows, AFontChangeRescansTheDirectoryWindow) {
    TempDir dir;
    dir.writeFile("a.txt", "a");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    dir.writeFile("b.txt", "b");  // seen only by a new scan
    // Command 30 gives size 20. b.txt was written after opening, so listing it proves the font
    // change rescanned.
    EXPECT_EQ(SendMessageA(w, WM_SYSCOMMAND, 30, 0), 0);
    PumpMessages();
    WaitForRead(w);
    EXPECT_EQ(GetRecordWord(w, FontSize), 20);
    EXPECT_EQ(IniValue(dir / "TaRn.ini", "Fonts", "Size"), "20");
    EXPECT_EQ(ListedFiles(w), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(MenuWindows, TheMainWindowEditsTheDefaults) {
    HWND main = CreateWindowA(kMainClass, "TaRn", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, hInst,
                              nullptr);
    ASSERT_TRUE(main);
    Keep<HWND> keepMain(hMainWnd);
    // The window is set as hMainWnd, and BuildOptionsMenu and CreateFlashBackMenu give it the
    // popups a directory window gets when it opens.
    hMainWnd = main;
    BuildOptionsMenu(main);
    CreateFlashBackMenu(main);
    SetRecordWord(main, Type, 1);

    EXPECT_EQ(SendMessageA(main, WM_SYSCOMMAND, IDM_LISTDISPLAY, 0), 0);
    EXPECT_EQ(GetRecordWord(main, Type), 0);
    EXPECT_EQ(IniValue(szIniFile, "DefDisplay", "Type"), "0");
    // The main window writes only the Def sections of szIniFile.
    EXPECT_EQ(IniValue(szIniFile, "Display", "Type"), "<none>");
    // Position 1 of the Size popup is 8 points.
    PostMessageA(main, WM_MENUCOMMAND, 1, reinterpret_cast<LPARAM>(GetRecordHandle<HMENU>(main, hfsmenu)));
    PumpMessages();
    EXPECT_EQ(GetRecordWord(main, FontSize), 8);
    EXPECT_EQ(IniValue(szIniFile, "DefFonts", "Size"), "8");

    // Its Style popup has the WYSIWYG item, marked from the program's flag.
    Keep<bool> keepWysiwyg(bWysiwyg);
    bWysiwyg = true;
    HMENU style = GetRecordHandle<HMENU>(main, hfstmenu);
    SendMessageA(main, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(style), 0);
    EXPECT_TRUE(Checked(style, IDM_WYSIWYG));
    SendMessageA(main, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_FALSE(Checked(style, IDM_WYSIWYG));

    // The popups, the font and the record are released before DestroyWindow.
    DestroyWindowPopups(main, "destroy vmenu Failed");
    if (HFONT font = GetRecordHandle<HFONT>(main, hFont)) DeleteObject(font);
    FreeWindowRecord(main);
    DestroyWindow(main);
    PumpMessages();
}

}  // namespace

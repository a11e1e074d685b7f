// Directory windows as the program makes them: opened and found again by
// title, laid out, scrolled and painted, closed with what they write and
// whom they tell, and reopened at the next start.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>
#include "dirwindow/dirlife.h"
#include "dirwindow/statusbar.h"
#include "dirwindows.h"
#include "drives/drives.h"
#include "fileops/dropblock.h"
#include "model/scan.h"
#include "pictures/faces.h"
#include "platform/deskicon.h"
#include "recordwindow.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "tempdir.h"
#include "testdrive.h"

namespace {

std::vector<HWND> WindowsTitled(const std::string& title) { return DirectoryWindowsTitled(title); }

void Pump() { PumpMessages(); }

std::string TitleOf(HWND w) {
    char text[300] = "";
    GetWindowTextA(w, text, sizeof text);
    return text;
}

class DirectoryWindow : public DirectoryWindowTest {
protected:
    // A fixed size, so that the page holds a known number of rows.
    void Resize(HWND w, int width, int height) {
        MoveWindow(w, 10, 10, width, height, TRUE);
        SendMessageA(w, DM_RELAYOUT, 0, 0);
    }
    void Fill(const TempDir& dir, int files) {
        for (int i = 0; i < files; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%04d.txt", i);
            dir.writeFile(name, std::string(static_cast<size_t>(i % 7), 'x'));
        }
    }
};

TEST_F(DirectoryWindow, OpeningTwiceGivesOneWindowFoundByItsExactTitle) {
    TempDir dir;
    dir.writeFile("a.txt", "12345");
    HWND first = Open(dir.path());
    ASSERT_TRUE(first);
    // C: has no label: the title is the path and one blank.
    EXPECT_EQ(TitleOf(first), dir.path() + " ");
    EXPECT_EQ(GetRecordWord(first, nFiles), 2) << "the file and the parent entry";

    dir.writeFile("b.txt", "6");
    HWND second = Open(dir.path());
    EXPECT_EQ(second, first);
    EXPECT_EQ(WindowsTitled(dir.path() + " ").size(), 1u);
    EXPECT_EQ(GetRecordWord(first, nFiles), 3) << "opening again rescans";
}

TEST_F(DirectoryWindow, LabelledDriveTitle) {
    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    SetTestDriveLabel(kTestDriveLabel);
    CreateDirectoryA("T:\\LABELLED", nullptr);
    HWND w = Open("T:\\LABELLED");
    ASSERT_TRUE(w);
    EXPECT_EQ(TitleOf(w), std::string("T:\\LABELLED [") + kTestDriveLabel + "]");
    EXPECT_EQ(Open("T:\\LABELLED"), w);
}

// A program that drives this one from outside asks where an entry was
// painted: the entry's text or picture, on the screen, found by its name in
// any case; a name the window does not show gives nothing.
TEST_F(DirectoryWindow, TellsWhereAnEntryWasPainted) {
    TempDir dir;
    dir.writeFile("alpha.txt", "a");
    dir.writeFile("beta.txt", "b");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    ShowWindow(w, SW_SHOWNORMAL);
    UpdateWindow(w);
    Pump();
    const DirEntry* beta = nullptr;
    for (const DirEntry& entry : *WindowFileList(w))
        if (std::string(entry.name) == "beta.txt") beta = &entry;
    ASSERT_TRUE(beta);
    const auto ask = [w](const char* name, LPARAM which) {
        const ATOM atom = GlobalAddAtomA(name);
        const LRESULT packed = SendMessageA(w, DM_ENTRYRECT, atom, which);
        GlobalDeleteAtom(atom);
        const auto word = [packed](int at) { return static_cast<LONG>(static_cast<int16_t>(packed >> at)); };
        return RECT{word(0), word(16), word(32), word(48)};
    };
    for (LPARAM which : {0, 1}) {
        SCOPED_TRACE(which ? "picture" : "text");
        RECT want = which ? beta->iconRect : beta->textRect;
        ASSERT_FALSE(IsRectEmpty(&want)) << "painted";
        MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&want), 2);
        const RECT got = ask("BETA.TXT", which);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right);
        EXPECT_EQ(got.bottom, want.bottom);
    }
    const RECT none = ask("gamma.txt", 0);
    EXPECT_TRUE(IsRectEmpty(&none)) << "not shown";
}

TEST_F(DirectoryWindow, VanishedOrUnfitPathOpensNothing) {
    TempDir dir;
    const std::string gone = dir / "gone";
    EXPECT_EQ(Open(gone), nullptr);
    EXPECT_TRUE(WindowsTitled(gone + " ").empty());
    EXPECT_EQ(Open(std::string(300, 'a')), nullptr);
    EXPECT_EQ(Open(""), nullptr);
}

TEST_F(DirectoryWindow, RelayoutAndScrolling) {
    TempDir dir;
    Fill(dir, 40);
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    Resize(w, 400, 300);
    const RecordWord pageRows = GetRecordWord(w, nPageRows);
    const RecordWord entries = GetRecordWord(w, nFiles);  // the parent entry too
    ASSERT_EQ(entries, 41);
    ASSERT_GT(pageRows, 0);
    ASSERT_LT(pageRows, entries);
    EXPECT_EQ(GetRecordWord(w, nMaxTopRow), entries - pageRows);

    struct Step { const char* name; WPARAM key; RecordWord top; } steps[] = {
        {"home on the first page", VK_HOME, 0},
        {"page up on the first page", VK_PRIOR, 0},
        {"line down", VK_DOWN, 1},
        {"page down", VK_NEXT, 1 + pageRows},
        {"end", VK_END, entries - pageRows},
        {"page down on the last page", VK_NEXT, entries - pageRows},
        {"line up", VK_LEFT, entries - 1 - pageRows},
        {"home", VK_HOME, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        SendMessageA(w, WM_KEYDOWN, s.key, 0);
        EXPECT_EQ(GetRecordWord(w, nTopRow), s.top);
        EXPECT_EQ(GetScrollPos(w, SB_VERT), s.top);
    }
    SendMessageA(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0);
    EXPECT_EQ(GetRecordWord(w, nTopRow), 5);
    SendMessageA(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9), 0);
    EXPECT_EQ(GetRecordWord(w, nTopRow), 5) << "releasing the thumb does not scroll again";

    // Rescanned with few enough entries to fit one page: no scrolling, back
    // at the top.
    for (int i = 2; i < 40; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%04d.txt", i);
        DeleteFileA((dir / name).c_str());
    }
    Reread(w);
    EXPECT_EQ(GetRecordWord(w, nFiles), 3);
    EXPECT_EQ(GetRecordWord(w, nTopRow), 0);
    EXPECT_EQ(GetRecordWord(w, nMaxTopRow), 0);
}

// A list of more rows than a 16-bit position holds: the thumb dragged to row
// 40,000 (a negative 16-bit number) shows row 40,000, not the top.
TEST_F(DirectoryWindow, TheThumbReachesRowsPast32767) {
    TempDir dir;
    Fill(dir, 40);  // more than a page: the scroll bar is there already
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    Resize(w, 400, 300);
    ASSERT_GT(GetRecordWord(w, nMaxTopRow), 0);
    // The rows such a list would have; the scroll bar tracks at row 40,000.
    constexpr int kRows = 50000, kDragged = 40000;
    SetScrollRange(w, SB_VERT, 0, kRows, FALSE);
    SetScrollPos(w, SB_VERT, kDragged, FALSE);
    SetRecordWord(w, nMaxTopRow, kRows);
    SendMessageA(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, kDragged & 0xFFFF), 0);
    EXPECT_EQ(GetRecordWord(w, nTopRow), kDragged);
    SendMessageA(w, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(GetRecordWord(w, nTopRow), 0);
}

TEST_F(DirectoryWindow, PaintRecordsRectanglesOfVisibleEntriesOnly) {
    TempDir dir;
    Fill(dir, 30);
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    Resize(w, 400, 300);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const FileList* list = WindowFileList(w);
    ASSERT_TRUE(list);
    const RecordWord rows = GetRecordWord(w, nPageRows);
    EXPECT_NE((*list)[0].textRect.bottom, 0);
    EXPECT_EQ((*list)[29].textRect.bottom, 0) << "an entry below the page is never laid out";

    SendMessageA(w, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(GetRecordWord(w, nTopFile), 1);
    EXPECT_EQ((*list)[0].textRect.bottom, 0) << "the entry scrolled out of view can no longer be hit";
    EXPECT_EQ((*list)[1].iconRect.left, 3);
    EXPECT_LT((*list)[1].iconRect.top, GetRecordWord(w, cyRow));
    EXPECT_NE((*list)[static_cast<size_t>(rows)].textRect.bottom, 0);
    EXPECT_STRNE(statusText, "Welcome");
}

TEST_F(DirectoryWindow, IconDisplayStartsEachRowAfterTheScrollColumns) {
    WritePrivateProfileStringA("DefDisplay", "Type", "1", szIniFile);
    TempDir dir;
    Fill(dir, 60);
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    Resize(w, 500, 300);
    SendMessageA(w, WM_VSCROLL, SB_LINEDOWN, 0);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const FileList* list = WindowFileList(w);
    const size_t first = static_cast<size_t>(GetRecordWord(w, nTopFile));
    ASSERT_GT(first, 1u) << "one row down skips a whole row of columns";
    // The first entry drawn is at the top-left cell, the one before is gone.
    EXPECT_EQ((*list)[first - 1].iconRect.right, 0);
    EXPECT_LT((*list)[first].iconRect.left, (*list)[first + 1].iconRect.left);
    EXPECT_LT((*list)[first].iconRect.top, GetRecordWord(w, cyRow));
    // The next row starts after exactly `first` (the column count) entries.
    EXPECT_EQ((*list)[2 * first].iconRect.left, (*list)[first].iconRect.left);
    EXPECT_GT((*list)[2 * first].iconRect.top, (*list)[first].iconRect.top);
}

TEST_F(DirectoryWindow, UpdateAndFontChangeRescan) {
    TempDir dir;
    dir.writeFile("one.txt");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    dir.writeFile("two.txt");
    Reread(w);
    EXPECT_EQ(GetRecordWord(w, nFiles), 3);  // with the parent entry
    dir.writeFile("three.txt");
    SendMessageA(w, uFontChangedMsg, 0, 0);
    WaitForRead(w);
    EXPECT_EQ(GetRecordWord(w, nFiles), 4);
}

TEST_F(DirectoryWindow, NewWindowRescansOnceOnly) {
    TempDir dir;
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, w, uFontChangedMsg, uFontChangedMsg, PM_NOREMOVE))
        << "the first font of a window announces no change";
}

TEST_F(DirectoryWindow, ClosingTellsTheDriveIconThatOpenedIt) {
    TempDir dir;
    HWND icon = MakeRecordWindow("C");
    HWND w = Open(dir.path(), icon);
    ASSERT_TRUE(w);
    SetRecordHandle(icon, wLink, w);
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GetRecordWord(icon, wLink), 0);
    DestroyWindow(icon);
}

// Marks the opener's entry `name` as opened in `child`, as opening it by a
// double-click does; the entry, or null when the opener lists no such entry.
DirEntry* LinkOpenedFolder(HWND opener, const char* name, HWND child) {
    FileList* list = WindowFileList(opener);
    if (!list) return nullptr;
    for (size_t i = 0; i < list->size(); ++i)
        if (std::string((*list)[i].name) == name) {
            (*list)[i].hOpenWindow = child;
            SetRecordWord(child, wLink, static_cast<long>(i));
            return &(*list)[i];
        }
    return nullptr;
}

TEST_F(DirectoryWindow, ClosingShowsTheOpenersFolderClosed) {
    TempDir dir;
    const std::string sub = dir.makeDir("sub");
    HWND opener = Open(dir.path());
    ASSERT_TRUE(opener);
    HWND child = Open(sub, opener);
    ASSERT_TRUE(child);
    DirEntry* folder = LinkOpenedFolder(opener, "sub", child);
    ASSERT_TRUE(folder);
    SendMessageA(child, WM_CLOSE, 0, 0);
    EXPECT_EQ(folder->hOpenWindow, nullptr);
    // Closing a window whose opener is gone tells nobody and still closes.
    HWND orphan = Open(sub, opener);
    SendMessageA(opener, WM_CLOSE, 0, 0);
    SendMessageA(orphan, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(orphan));
}

// The pixels of a window's top left corner, where its first row is drawn.
std::vector<COLORREF> CornerPixels(HWND w, int width, int height) {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(w);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(w, dc);
    return pixels;
}

TEST_F(DirectoryWindow, ClosingDrawsNothingForAFolderScrolledOutOfView) {
    TempDir dir;
    const std::string sub = dir.makeDir("sub");
    Fill(dir, 40);
    HWND opener = Open(dir.path());
    ASSERT_TRUE(opener);
    Resize(opener, 400, 300);
    HWND child = Open(sub, opener);
    ASSERT_TRUE(child);
    DirEntry* opened = LinkOpenedFolder(opener, "sub", child);
    ASSERT_TRUE(opened);
    DirEntry& folder = *opened;

    SendMessageA(opener, WM_KEYDOWN, VK_END, 0);
    RedrawWindow(opener, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ASSERT_TRUE(IsRectEmpty(&folder.iconRect)) << "the folder is scrolled out of view";
    const int rowHeight = static_cast<int>(GetRecordWord(opener, cyRow));
    const std::vector<COLORREF> before = CornerPixels(opener, 40, rowHeight);

    SendMessageA(child, WM_CLOSE, 0, 0);
    EXPECT_EQ(folder.hOpenWindow, nullptr);
    EXPECT_EQ(CornerPixels(opener, 40, rowHeight), before) << "the first row shows what it showed";
}

TEST_F(DirectoryWindow, UserCloseIsNotListedForTheNextStart) {
    TempDir dir;
    DeleteFileA(szStartFile);
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    SendMessageA(w, WM_CLOSE, 0, 0);
    char keys[64] = "";
    GetPrivateProfileStringA("WindowInfo", nullptr, "", keys, sizeof keys, szStartFile);
    EXPECT_STREQ(keys, "");
}

TEST_F(DirectoryWindow, FilesDroppedFromAnotherProgramAreReceived) {
    TempDir dir, source;
    const std::string a = source.writeFile("a.txt", "a"), b = source.writeFile("b.txt", "b");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    HGLOBAL drop = MakeDropBlock({a, b}, POINT{5, 5});
    ASSERT_TRUE(drop);
    SendMessageA(w, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    // Each is copied into the window's directory, in order, and the window
    // reads its directory again.
    EXPECT_EQ(ReadWholeFile(dir / "a.txt"), "a");
    EXPECT_EQ(ReadWholeFile(dir / "b.txt"), "b");
    EXPECT_EQ(ReadWholeFile(a), "a") << "a copy leaves its source";
    EXPECT_EQ(std::string(statusText), "Receiving " + b);
    ASSERT_TRUE(IsWindow(w));
    EXPECT_EQ(GetRecordWord(w, nFiles), 3) << "the two files and the parent entry";
}

// Minimized, a directory window is an icon that still reads its directory,
// keeps no scroll bar, comes back as its icon at its place when reopened
// after the end, and opens where it was.
TEST_F(DirectoryWindow, MinimizedItIsAnIconThatComesBackAsOne) {
    TempDir dir;
    Fill(dir, 60);
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    Resize(w, 400, 300);
    RECT normal{};
    GetWindowRect(w, &normal);
    SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(IsShownAsIcon(w));
    EXPECT_FALSE(IsIconic(w)) << "Win32 would draw a caption bar";
    EXPECT_FALSE(IsWindowVisible(GetRecordHandle<HWND>(w, hStatusBar)));

    dir.writeFile("new.txt");
    Reread(w);
    SendMessageA(w, uFontChangedMsg, 0, 0);
    WaitForRead(w);
    EXPECT_EQ(GetRecordWord(w, nFiles), 62) << "the files, the new one and the parent entry";
    EXPECT_TRUE(IsShownAsIcon(w));
    EXPECT_FALSE(GetWindowLongPtrA(w, GWL_STYLE) & WS_VSCROLL) << "an icon has no scroll bar";
    RECT icon{};
    GetWindowRect(w, &icon);
    EXPECT_LE(icon.right - icon.left, 100);

    SendMessageA(w, WM_CLOSE, 2, 0);
    ASSERT_FALSE(IsWindow(w));
    HWND again = Open(dir.path());
    ASSERT_TRUE(again);
    EXPECT_TRUE(IsShownAsIcon(again));
    RECT reopened{};
    GetWindowRect(again, &reopened);
    EXPECT_EQ(reopened.left, icon.left);
    EXPECT_EQ(reopened.top, icon.top);

    SendMessageA(again, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    ASSERT_FALSE(IsShownAsIcon(again));
    RECT restored{};
    GetWindowRect(again, &restored);
    EXPECT_TRUE(EqualRect(&restored, &normal)) << restored.left << " " << restored.top << " " << restored.right << " "
                                                << restored.bottom;
    EXPECT_TRUE(IsWindowVisible(GetRecordHandle<HWND>(again, hStatusBar)));
    int low = 0, high = 0;
    GetScrollRange(again, SB_VERT, &low, &high);
    EXPECT_GT(high, 0) << "opened, it scrolls its rows again";
}

// The program ends with three windows open and starts again: the three come
// back scrolled where they were.
TEST_F(DirectoryWindow, WindowsOpenAtTheEndComeBackAtTheNextStart) {
    TempDir dirs[3];
    std::vector<std::string> paths;
    HWND main = CreateWindowA(kMainClass, "TaRn", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, hInst, nullptr);
    ASSERT_TRUE(main);
    hMainWnd = main;
    SendMessageA(main, WM_COMMAND, IDM_START, 0);
    for (int i = 0; i < 3; ++i) {
        Fill(dirs[i], 30 + 10 * i);
        HWND w = Open(dirs[i].path());
        ASSERT_TRUE(w);
        Resize(w, 400, 300);
        for (int line = 0; line <= i; ++line) SendMessageA(w, WM_VSCROLL, SB_LINEDOWN, 0);
        paths.push_back(dirs[i].path());
    }
    SendMessageA(main, WM_CLOSE, 0, 0);
    Pump();
    opened.clear();

    char keys[2048] = "";
    DWORD length = GetPrivateProfileStringA("WindowInfo", nullptr, "", keys, sizeof keys, szStartFile);
    std::vector<std::string> listed;
    for (const char* key = keys; key < keys + length && *key; key += lstrlenA(key) + 1) listed.push_back(key);
    ASSERT_EQ(listed.size(), 3u);
    // Read from the file itself: the profile functions would hide a bad
    // value's shape. (Wine's writer drops the trailing blank of the value.)
    const std::string file = ReadWholeFile(szStartFile);
    for (const std::string& key : listed) {
        const size_t at = file.find(key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        const size_t value = at + key.size() + 1;
        const std::string raw = file.substr(value, file.find_first_of("\r\n", value) - value);
        EXPECT_TRUE(std::regex_match(raw, std::regex("-?[0-9]+ -?[0-9]+ Yarrow ?"))) << "'" << raw << "'";
    }

    main = CreateWindowA(kMainClass, "TaRn", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, hInst, nullptr);
    ASSERT_TRUE(main);
    hMainWnd = main;
    SendMessageA(main, WM_COMMAND, IDM_START, 0);
    for (int i = 0; i < 3; ++i) {
        std::vector<HWND> found = WindowsTitled(paths[static_cast<size_t>(i)] + " ");
        ASSERT_EQ(found.size(), 1u) << paths[static_cast<size_t>(i)];
        opened.push_back(found[0]);
        EXPECT_EQ(GetRecordWord(found[0], nTopRow), i + 1);
        EXPECT_EQ(GetRecordWord(found[0], wOrigin), 0);
    }
    SendMessageA(main, WM_CLOSE, 0, 0);
    Pump();
    hMainWnd = nullptr;
}

}  // namespace

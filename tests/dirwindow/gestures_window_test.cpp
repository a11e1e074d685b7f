// Marking and the right-button menus on real directory windows: each gesture
// of the mouse table with the marks and the status line it leaves, Mark All
// and Un-Mark All, and what the two menus show and leave for the commands.
#include "gesturefixture.h"
#include <functional>
#include "dirwindow/gestures.h"
#include "dirwindow/entrymenu.h"
#include "dirwindow/rename.h"
#include "fileops/fileops.h"
#include "keep.h"

namespace {

// The menus a gesture showed, instead of waiting for a user to pick.
struct TrackCall {
    HMENU menu;
    UINT flags;
    // Screen coordinates as passed to the track procedure; the entry-menu test expects them 4
    // pixels above and left of the pressed point after ClientToScreen.
    POINT at;
    HWND owner;
};
// Grows by one for each menu a gesture shows and is cleared in SetUp, so its size is the running
// count of menus within one test, as the step table's menus column counts them.
std::vector<TrackCall> trackCalls;
UINT commandToPick = 0;  // posted to the owner as if the user picked it

BOOL RecordTrack(HMENU menu, UINT flags, int x, int y, HWND owner) {
    trackCalls.push_back({menu, flags, {x, y}, owner});
    // Posted, not sent: the command reaches the window only when the test pumps messages, after
    // the gesture's handler has returned.
    if (commandToPick) PostMessageA(owner, WM_COMMAND, commandToPick, 0);
    // TRUE reports the menu as shown, though nothing was displayed.
    return TRUE;
}

class Gestures : public GestureWindowTest {
protected:
    // The base SetUp runs first, then the recording is reset, and only then is the track procedure
    // replaced, so each test starts with no recorded menus and no command to pick.
    void SetUp() override {
        GestureWindowTest::SetUp();
        trackCalls.clear();
        commandToPick = 0;
        lpfnTrackMenu = RecordTrack;
    }
    // Built with the fixture, before SetUp runs, so it takes lpfnTrackMenu while it still holds
    // the procedure in place before RecordTrack.
    Keep<TrackMenuProc> keptTrack{lpfnTrackMenu};
};

TEST_F(Gestures, EachGestureLeavesTheMarksAndTheStatusLine) {
    TempDir dir;
    dir.writeFile("a.txt", std::string(100, 'a'));
    dir.writeFile("b.txt", std::string(2000, 'b'));
    dir.makeDir("sub");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    // After the double-click on a.txt the status line names the full path of the entry being
    // renamed.
    const std::string renaming = "Renaming " + dir.path() + "\\a.txt";

    struct Step {
        const char* what;
        std::function<void()> gesture;
        const char* marked;
        const char* status;
        size_t menus;  // menus shown so far
        bool editor;   // the rename editor is open afterwards
    } steps[] = {
        {"plain press on a text", [&] { Press(w, TextOf(w, "a.txt")); }, "a.txt",
         "1 Of 2 Selected File(s), 100 Bytes, 2 Folder(s)", 0, false},
        {"Ctrl+press on a picture", [&] { Press(w, PictureOf(w, "b.txt"), true); }, "a.txt b.txt",
         "2 Of 2 Selected File(s), 2,100 Bytes, 2 Folder(s)", 0, false},
        {"Ctrl+press on a marked entry", [&] { Press(w, TextOf(w, "a.txt"), true); }, "b.txt",
         "1 Of 2 Selected File(s), 2,000 Bytes, 2 Folder(s)", 0, false},
        {"plain press on the only marked entry", [&] { Press(w, TextOf(w, "b.txt")); }, "b.txt",
         "1 Of 2 Selected File(s), 2,000 Bytes, 2 Folder(s)", 0, false},
        {"Ctrl+press on the empty area", [&] { Press(w, EmptyArea(w), true); }, "b.txt",
         "1 Of 2 Selected File(s), 2,000 Bytes, 2 Folder(s)", 0, false},
        {"plain press on a folder's picture", [&] { Press(w, PictureOf(w, "sub")); }, "sub",
         "0 Of 2 Selected File(s), 0 Bytes, 1 Of 2 Folder(s) Also Selected", 0, false},
        {"plain press on the empty area", [&] { Press(w, EmptyArea(w)); }, "", "2 File(s), 2 Folder(s), 2,100 Bytes Used",
         0, false},
        {"right press on an entry", [&] { RightPress(w, TextOf(w, "b.txt")); }, "",
         "2 File(s), 2 Folder(s), 2,100 Bytes Used", 1, false},
        {"double-click on a text", [&] { DoubleClick(w, TextOf(w, "a.txt")); }, "a.txt", renaming.c_str(), 1, true},
        {"right press on the empty area", [&] { RightPress(w, EmptyArea(w)); }, "a.txt",
         "1 Of 2 Selected File(s), 100 Bytes, 2 Folder(s)", 2, false},
    };
    // The steps run in order on one window, so each row's marks and menu count follow from the
    // rows above it; "2 Folder(s)" counts sub and the parent entry, and 2,100 Bytes is 100 plus
    // 2000.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Writing "stale" first makes a row fail if its gesture does not write the status line
        // again, even when the expected line equals the previous one.
        std::snprintf(statusText, kStatusTextSize, "stale");
        s.gesture();
        EXPECT_EQ(Marked(w), s.marked);
        EXPECT_TRUE(StatusStartsWith(s.status));
        // The window's own bar must show a line as long as the global status text, so both carry
        // the same line.
        EXPECT_EQ(GetWindowTextLengthA(GetRecordHandle<HWND>(w, hStatusBar)), static_cast<int>(strlen(statusText)))
            << "the bar shows the line";
        EXPECT_EQ(trackCalls.size(), s.menus);
        EXPECT_EQ(hRenameEdit != nullptr && IsWindow(hRenameEdit), s.editor);
    }
}

TEST_F(Gestures, ScrolledAwayEntriesCannotBeHit) {
    TempDir dir;
    for (int i = 0; i < 40; ++i) dir.writeFile("f" + std::to_string(100 + i) + ".txt", "x");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    // Taken before scrolling: after one line down, the same point lies over f100.txt, the first
    // name after the parent entry.
    const POINT firstRow = TextOf(w, "..");
    SendMessageA(w, WM_VSCROLL, SB_LINEDOWN, 0);
    Press(w, firstRow);
    EXPECT_EQ(Marked(w), "f100.txt") << "the entry now drawn in the first row";
}

TEST_F(Gestures, MarkAllLeavesTheParentOutAndUnmarkAllClearsEverything) {
    TempDir dir;
    dir.writeFile("a.txt", "12345");
    dir.makeDir("sub");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    SendMessageA(w, WM_COMMAND, IDM_MARKALL, 0);
    // Mark All marks the folder and the file but not the parent entry; the status still counts the
    // parent as one of the 2 folders.
    EXPECT_EQ(Marked(w), "sub a.txt");
    EXPECT_TRUE(StatusStartsWith("1 Of 1 Selected File(s), 5 Bytes, 1 Of 2 Folder(s) Also Selected"));
    EXPECT_TRUE(AnyFileMarked(w));

    SendMessageA(w, WM_COMMAND, IDM_UNMARKALL, 0);
    EXPECT_EQ(Marked(w), "");
    EXPECT_TRUE(StatusStartsWith("1 File(s), 2 Folder(s), 5 Bytes Used"));
    EXPECT_FALSE(AnyFileMarked(w));

    Press(w, TextOf(w, "sub"));
    EXPECT_EQ(Marked(w), "sub");
    EXPECT_FALSE(AnyFileMarked(w)) << "only a folder is marked: nothing to drag";
}

// A file time in local time, as DOS dates are.
void SetLocalWriteTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    FILETIME local, utc;
    // SetFileTime takes UTC, so the local time is converted first; the entry menu shows it back in
    // local time.
    ASSERT_TRUE(SystemTimeToFileTime(&st, &local));
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Only the last-write time is set; the creation and access times are passed as null and stay
    // as they were.
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &utc));
    CloseHandle(h);
}

std::string MenuText(UINT command) {
    char text[128] = "";
    // When no item has this command the buffer stays empty and "" is returned.
    GetMenuStringA(hRightMenu, command, text, sizeof text, MF_BYCOMMAND);
    return text;
}

// Which of Archive, Read Only, Hidden and System carry a check mark.
std::string Checks() {
    std::string checks;
    // One character per attribute, in this order: marked.txt, read-only, hidden and archive, gives
    // "xxx-".
    for (UINT command : {IDM_ARCHIVE, IDM_READONLY, IDM_HIDDEN, IDM_SYSTEM})
        checks += (GetMenuState(hRightMenu, command, MF_BYCOMMAND) & MF_CHECKED) ? 'x' : '-';
    return checks;
}

TEST_F(Gestures, EntryMenuShowsTheEntrysLinesAndAttributes) {
    WritePrivateProfileStringA("DefDisplay", "SHOWdll", "1", szIniFile);  // hidden files listed
    TempDir dir;
    const std::string marked = dir.writeFile("marked.txt", std::string(9999, 'm'));
    const std::string plain = dir.writeFile("plain.txt", std::string(10000, 'p'));
    dir.makeDir("sub");
    // 00:05 and 12:30 show the 12-hour clock: midnight as "12:05 am" and half past noon as "12:30
    // pm".
    SetLocalWriteTime(marked, 1993, 3, 5, 0, 5);
    SetLocalWriteTime(plain, 1993, 3, 5, 12, 30);
    SetFileAttributesA(marked.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    SetFileAttributesA(plain.c_str(), FILE_ATTRIBUTE_NORMAL);
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    ASSERT_TRUE(hRightMenu);

    const POINT at = TextOf(w, "marked.txt");
    RightPress(w, at);
    ASSERT_EQ(trackCalls.size(), 1u);
    POINT screen = at;
    ClientToScreen(w, &screen);
    EXPECT_EQ(trackCalls[0].menu, hRightMenu);
    EXPECT_EQ(trackCalls[0].flags, static_cast<UINT>(TPM_RIGHTBUTTON));
    EXPECT_EQ(trackCalls[0].at.x, screen.x - 4);
    EXPECT_EQ(trackCalls[0].at.y, screen.y - 4);
    EXPECT_EQ(trackCalls[0].owner, w);
    // 9,999 bytes is shown in bytes with separators, while plain.txt's 10,000 bytes shows as "10
    // K".
    EXPECT_EQ(MenuText(IDM_SIZELINE), "Size: 9,999 Bytes");
    EXPECT_EQ(MenuText(IDM_DATETITLE), "Created On");
    EXPECT_EQ(MenuText(IDM_DATELINE), "03/05/93 At 12:05 am");
    EXPECT_EQ(Checks(), "xxx-");
    // The information lines are shown enabled, neither grayed nor disabled.
    for (UINT command : {IDM_SIZELINE, IDM_DATETITLE, IDM_DATELINE})
        EXPECT_EQ(GetMenuState(hRightMenu, command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
    // A right press leaves the pressed entry's full path and the window's directory for the menu
    // commands.
    EXPECT_EQ(std::string(szClickedPath), dir.path() + "\\marked.txt");
    EXPECT_EQ(std::string(szDirectoryPath), dir.path());

    RightPress(w, PictureOf(w, "plain.txt"));
    EXPECT_EQ(MenuText(IDM_SIZELINE), "Size: 10 K");
    EXPECT_EQ(MenuText(IDM_DATELINE), "03/05/93 At 12:30 pm");
    EXPECT_EQ(std::string(szClickedPath), dir.path() + "\\plain.txt");

    // (Wine keeps the archive bit of a file where the disk cannot store
    // attributes; a folder has none.)
    RightPress(w, TextOf(w, "sub"));
    EXPECT_EQ(MenuText(IDM_SIZELINE), "Size: 0 Bytes");
    // A folder's menu shows no checks at all, so the checks from the earlier entry must have been
    // cleared.
    EXPECT_EQ(Checks(), "----") << "the marks of the previous entry are gone";
    EXPECT_EQ(std::string(szClickedPath), dir.path() + "\\sub");

    RightPress(w, EmptyArea(w));
    ASSERT_EQ(trackCalls.size(), 4u);
    // The empty area shows the second menu; the clicked path becomes the directory itself.
    EXPECT_EQ(trackCalls[3].menu, hRightMenu2);
    EXPECT_EQ(std::string(szClickedPath), dir.path());
    EXPECT_EQ(std::string(szDirectoryPath), dir.path());
    EXPECT_EQ(MenuText(IDM_SIZELINE), "Size: 0 Bytes") << "the entry menu keeps its last lines";
}

TEST_F(Gestures, TheItemPickedFromAMenuReachesTheWindow) {
    TempDir dir;
    dir.writeFile("a.txt", "1");
    dir.writeFile("b.txt", "2");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    commandToPick = IDM_MARKALL;
    RightPress(w, EmptyArea(w));
    // Delivers the posted command: Mark All from the empty-area menu marks both files, then
    // Un-Mark All from the entry menu clears them.
    PumpMessages();
    EXPECT_EQ(Marked(w), "a.txt b.txt");
    commandToPick = IDM_UNMARKALL;
    RightPress(w, TextOf(w, "a.txt"));
    PumpMessages();
    EXPECT_EQ(Marked(w), "");
}

}  // namespace

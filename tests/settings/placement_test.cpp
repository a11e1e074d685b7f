/*
 * Tests how window and icon placement is saved, restored and chosen. Pure helpers are checked with
 * plain tables. ParseNumber reads the numbers of a WindowInfo entry. ChooseIconPosition picks an
 * icon's grid cell. ChooseWindowPlace cascades a new directory window. IconRowHeight measures the
 * icon strip, and PlacementDiffers decides whether a placement is worth keeping. The Placement
 * fixture runs SavePlacement and RestorePlacement on real record windows and checks where each
 * entry lands: the main TaRn.ini, a directory's own TaRn.ini, or nowhere when the name would not
 * fit.
 */
#include <climits>
#include <vector>
#include "ini_fixture.h"
#include "settings/placement.h"
#include "shell/title.h"

namespace {

using namespace settings_test;

// Each call advances the shared cursor past one number and the character that ends it. Every minus
// flips the sign, even one met between digits, so "--5" reads 5 and "4-2" reads -42. A text with
// no digits still moves one character per call: "abc" gives three zeros. An overflowing number
// stops at LONG_MAX, and the next number is read normally.
TEST(ParseNumber, ReadsSignedNumbersOneAfterAnother) {
    struct Case { const char* text; std::vector<long> numbers; };
    const Case cases[] = {
        {"12 3 4", {12, 3, 4}},
        {"  -7 --5 ---2", {-7, 5, -2}},         // each minus flips the sign
        {"10 1 -32000 -32000", {10, 1, -32000, -32000}},
        {"5x6", {5, 6}},                         // the ending character is consumed
        {"abc", {0, 0, 0}},                      // one character per read, no digits
        {"4-2", {-42}},                          // a minus inside a number still flips it
        {"99999999999999999999 1", {LONG_MAX, 1}},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        for (size_t i = 0; i < c.numbers.size(); ++i)
            EXPECT_EQ(ParseNumber(&cursor), c.numbers[i]) << '"' << c.text << "\" number " << i;
    }
}

// The literal is the bytes '1' '2' NUL '9' '9' NUL. After 12 the cursor rests on the NUL at texts
// + 2 rather than stepping over it. Later calls return 0 without moving, so the "99" is never
// reached.
TEST(ParseNumber, NeverMovesPastTheEndOfTheText) {
    // Two texts back to back: reading past the first must not reach the second.
    const char texts[] = "12\0" "99";
    const char* cursor = texts;
    EXPECT_EQ(ParseNumber(&cursor), 12);
    EXPECT_EQ(cursor, texts + 2);
    EXPECT_EQ(ParseNumber(&cursor), 0);
    EXPECT_EQ(cursor, texts + 2);
    const char* empty = "";
    EXPECT_EQ(ParseNumber(&empty), 0);
    EXPECT_EQ(*empty, '\0');
}

// A 1024 x 768 desktop with Wine's minimized windows (160 x 24, no gaps) and
// the program's own icon in the bottom right corner.
const IconGrid kGrid{{0, 0, 1024, 768}, {160, 24}, {160, 24}};
// The rightmost whole cell of the bottom row: x 864 to 1024 and y 768 - 24 = 744 to 768.
const RECT kMainIcon{864, 744, 1024, 768};

// A saved position is kept only if a 160 x 24 icon there lies wholly on the desktop and overlaps
// no taken rectangle; sharing an edge is allowed, as 704 + 160 = 864 shows. Otherwise the first
// free cell is used, scanning the bottom row from the left and then the rows above. With the
// bottom row full, the cell at x 800 would overlap the main icon at 864. So the search moves up
// one row to y 744 - 24 = 720.
TEST(ChooseIconPosition, KeepsAFreePlaceOnTheDesktopElseTakesTheFirstFreeOne) {
    struct Case {
        const char* title;
        POINT saved;
        std::vector<RECT> taken;
        POINT expected;
    };
    const std::vector<RECT> bottomRowFull{kMainIcon, {0, 744, 160, 768}, {160, 744, 320, 768}, {320, 744, 480, 768},
                                         {480, 744, 640, 768}, {640, 744, 800, 768}};
    const Case cases[] = {
        {"free and on the desktop", {420, 300}, {kMainIcon}, {420, 300}},
        {"touching the main icon's edge", {704, 744}, {kMainIcon}, {704, 744}},
        {"on the main icon", {864, 744}, {kMainIcon}, {0, 744}},
        {"half over the main icon", {800, 740}, {kMainIcon}, {0, 744}},
        {"where Win32 parks minimized windows", {-32000, -32000}, {kMainIcon}, {0, 744}},
        {"past the right edge", {900, 100}, {kMainIcon}, {0, 744}},
        {"below the bottom edge", {0, 760}, {kMainIcon}, {0, 744}},
        {"left of the desktop by one", {-1, 300}, {kMainIcon}, {0, 744}},
        {"as far out as a number goes", {LONG_MAX, LONG_MAX}, {kMainIcon}, {0, 744}},
        {"none saved", {-1, -1}, {kMainIcon}, {0, 744}},
        {"on an earlier drive icon", {300, 200}, {kMainIcon, {300, 200, 460, 224}}, {0, 744}},
        {"next to earlier icons", {-1, -1}, {kMainIcon, {0, 744, 160, 768}, {160, 744, 320, 768}}, {320, 744}},
        {"bottom row full: the row above", {-1, -1}, bottomRowFull, {0, 720}},
    };
    for (const Case& c : cases) {
        POINT got = ChooseIconPosition(c.saved, kGrid, c.taken);
        EXPECT_EQ(got.x, c.expected.x) << c.title;
        EXPECT_EQ(got.y, c.expected.y) << c.title;
    }
}

// On the classic grid the bottom row sits at 480 - 75 = 405. The saved point (600, 460) would end
// at 492, past the bottom, so the first free cell is used; x 0 is taken, leaving x 75. When
// nothing is free, the first cell of the bottom row (0, 24) is returned.
TEST(ChooseIconPosition, OtherDesktopsAndSpacings) {
    // A second screen left of the first: negative positions are on the desktop.
    const IconGrid wide{{-1280, 0, 1024, 768}, {160, 24}, {160, 24}};
    POINT kept = ChooseIconPosition({-500, 300}, wide, {});
    EXPECT_EQ(kept.x, -500);
    POINT first = ChooseIconPosition({-1, -1}, wide, {});
    EXPECT_EQ(first.x, -1280);
    EXPECT_EQ(first.y, 744);
    // Windows 3.1 icons: 32 x 32 on a 75-pixel grid.
    const IconGrid classic{{0, 0, 640, 480}, {32, 32}, {75, 75}};
    POINT next = ChooseIconPosition({600, 460}, classic, {{0, 405, 32, 437}});
    EXPECT_EQ(next.x, 75);
    EXPECT_EQ(next.y, 405);
    // No place free anywhere: the first place rather than nowhere.
    const IconGrid tiny{{0, 0, 320, 48}, {160, 24}, {160, 24}};
    POINT full = ChooseIconPosition({-1, -1}, tiny, {{0, 0, 320, 48}});
    EXPECT_EQ(full.x, 0);
    EXPECT_EQ(full.y, 24);
}

// Entry gives "" when the key is absent. NormalRect reads the restored rectangle, whatever the
// window's current show state.
class Placement : public ScratchIni {
protected:
    std::string Entry(const std::string& file, const char* key) {
        char value[256];
        GetPrivateProfileStringA("WindowInfo", key, "", value, sizeof value, file.c_str());
        return value;
    }
    static RECT NormalRect(HWND window) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof wp;
        GetWindowPlacement(window, &wp);
        return wp.rcNormalPosition;
    }
};

void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST_F(Placement, SaveChangeRestoreBringsPlacementAndScrollBack) {
    HWND window = MakeRecordWindow("TaRn");
    ASSERT_TRUE(window);
    MoveWindow(window, 30, 40, 200, 150, FALSE);
    SetRecordWord(window, nTopRow, 7);
    SetRecordWord(window, nTopFile, 21);
    SavePlacement(window);

    // The entry holds 13 numbers: the count 12, then the 12 values it counts. Numbers 7 to 10 are
    // the normal rectangle, so MoveWindow(30, 40, 200, 150) gives left 30 and bottom 40 + 150 =
    // 190. The last two are nTopRow and nTopFile.
    std::string value = Entry(mainIni_, "TaRn");
    int numbers[13];
    ASSERT_EQ(sscanf(value.c_str(), "%d %d %d %d %d %d %d %d %d %d %d %d %d", &numbers[0], &numbers[1],
                     &numbers[2], &numbers[3], &numbers[4], &numbers[5], &numbers[6], &numbers[7], &numbers[8],
                     &numbers[9], &numbers[10], &numbers[11], &numbers[12]),
              13)
        << value;
    EXPECT_EQ(numbers[0], 12);
    EXPECT_EQ(numbers[7], 30);
    EXPECT_EQ(numbers[10], 190);
    EXPECT_EQ(numbers[11], 7);
    EXPECT_EQ(numbers[12], 21);

    // The window is moved and its scroll fields are cleared, so the restore has to bring back both
    // the rectangle and the scroll values, and show the window.
    MoveWindow(window, 300, 300, 50, 50, FALSE);
    SetRecordWord(window, nTopRow, 0);
    SetRecordWord(window, nTopFile, 0);
    RestorePlacement(window);
    ExpectRect(NormalRect(window), 30, 40, 230, 190);
    EXPECT_EQ(GetRecordWord(window, nTopRow), 7);
    EXPECT_EQ(GetRecordWord(window, nTopFile), 21);
    EXPECT_TRUE(IsWindowVisible(window));
    DestroyWindow(window);
}

// A drive icon's entry is keyed by the letter before the blank, not by its full title.
TEST_F(Placement, DriveIconIsKeyedByItsLetterAlone) {
    HWND window = MakeRecordWindow("D [SYSTEM]");
    SavePlacement(window);
    EXPECT_EQ(Entry(mainIni_, "D").substr(0, 3), "12 ");
    EXPECT_EQ(Entry(mainIni_, "D [SYSTEM]"), "");
    DestroyWindow(window);
}

// A directory window's key is its path, and it is stored in that directory's own TaRn.ini; the
// main file gets no entry.
TEST_F(Placement, DirectoryWindowKeepsItsEntryInItsOwnDirectory) {
    std::string dir = dir_ + "\\SUB";
    CreateDirectoryA(dir.c_str(), nullptr);
    HWND window = MakeRecordWindow((dir + " [LABEL]").c_str());
    MoveWindow(window, 11, 12, 100, 100, FALSE);
    SavePlacement(window);
    EXPECT_EQ(Entry(dir + "\\TaRn.ini", dir.c_str()).substr(0, 3), "12 ");
    EXPECT_EQ(Entry(mainIni_, dir.c_str()), "");
    DestroyWindow(window);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, (dir + "\\TaRn.ini").c_str());
}

// Values written by hand: the older count 10, count 12, and counts that are ignored.
TEST_F(Placement, ReadsCountTenAndTwelveAndIgnoresOtherCounts) {
    // A count of 10 restores only the rectangle, so the scroll fields keep 3 and 9. A count of 12
    // also sets them, and numbers missing from a short entry read as 0. Any other count leaves the
    // window unmoved and hidden for its caller to show, including 11, 13, garbage that reads 0,
    // and -12. Doubled minus signs follow ParseNumber, so "--70" is 70.
    struct Case {
        const char* value;
        bool applied;
        RECT rect;
        long topRow, topFile;  // the record after the restore (3 and 9 before it)
    };
    const Case cases[] = {
        {"10 0 1 -1 -1 -1 -1 50 60 250 260", true, {50, 60, 250, 260}, 3, 9},
        {"12 0 1 -1 -1 -1 -1 --70 80 270 280 4 8", true, {70, 80, 270, 280}, 4, 8},
        {"12 0 1 -1 -1 -1 -1 71 81 271 281 -4", true, {71, 81, 271, 281}, -4, 0},  // short value: the rest reads 0
        {"11 0 1 -1 -1 -1 -1 50 60 250 260 1", false, {}, 3, 9},
        {"13 0 1 -1 -1 -1 -1 50 60 250 260 1 2 3", false, {}, 3, 9},
        {"garbage", false, {}, 3, 9},
        {"-12 0 1 -1 -1 -1 -1 50 60 250 260 1 2", false, {}, 3, 9},
    };
    for (const Case& c : cases) {
        WritePrivateProfileStringA("WindowInfo", "TaRn", c.value, mainIni_.c_str());
        HWND window = MakeRecordWindow("TaRn");
        MoveWindow(window, 5, 6, 200, 150, FALSE);
        SetRecordWord(window, nTopRow, 3);
        SetRecordWord(window, nTopFile, 9);
        RestorePlacement(window);
        if (c.applied) {
            ExpectRect(NormalRect(window), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
            EXPECT_TRUE(IsWindowVisible(window)) << c.value;
        } else {
            ExpectRect(NormalRect(window), 5, 6, 205, 156);
            EXPECT_FALSE(IsWindowVisible(window)) << c.value;  // the caller shows it
        }
        EXPECT_EQ(GetRecordWord(window, nTopRow), c.topRow) << c.value;
        EXPECT_EQ(GetRecordWord(window, nTopFile), c.topFile) << c.value;
        DestroyWindow(window);
    }
}

// A directory so deep that "\\TaRn.ini" no longer fits after its path: its
// entry must not go to a file with a cut name, nor to the main file.
TEST_F(Placement, DirectoryWithoutRoomForItsFileKeepsNoEntry) {
    // Both lengths leave no room: 251 + 9 = 260 characters, and with the NUL that is one more than
    // MAX_PATH holds.
    for (size_t length : {251u, 254u}) {
        std::string deep = MakeDeepDir(dir_ + "\\L" + std::to_string(length), length);
        ASSERT_EQ(GetFileAttributesA(deep.c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY)) << deep;
        HWND window = MakeRecordWindow((deep + " ").c_str());
        char title[kTitleLength];
        GetWindowTextA(window, title, sizeof title);
        ASSERT_EQ(std::string(title), deep + " ");

        SavePlacement(window);
        // Only the "." and ".." entries may appear; any other name would be a file written under a
        // cut name.
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((deep + "\\*").c_str(), &found);
        ASSERT_NE(find, INVALID_HANDLE_VALUE);
        do EXPECT_EQ(found.cFileName[0], '.') << "stray file " << found.cFileName;
        while (FindNextFileA(find, &found));
        FindClose(find);
        EXPECT_EQ(ReadWholeFile(mainIni_), "");

        // With no entry written, the restore only shows the window and keeps the rectangle that
        // MoveWindow gave it.
        MoveWindow(window, 5, 6, 200, 150, FALSE);
        RestorePlacement(window);
        EXPECT_TRUE(IsWindowVisible(window));
        ExpectRect(NormalRect(window), 5, 6, 205, 156);
        DestroyWindow(window);
    }
}

TEST_F(Placement, NoEntryJustShowsTheWindow) {
    HWND window = MakeRecordWindow("TaRn");
    MoveWindow(window, 5, 6, 200, 150, FALSE);
    RestorePlacement(window);
    EXPECT_TRUE(IsWindowVisible(window));
    ExpectRect(NormalRect(window), 5, 6, 205, 156);
    DestroyWindow(window);
}

// A directory window without a saved placement: one caption height (20)
// down and right of its opener, wholly on the 1024 x 768 desktop and above
// the 64-pixel icon row, else back at the top-left.
TEST(ChooseWindowPlace, CascadesFromTheOpenerAndWrapsAboveTheIconRow) {
    // With an opener, the place is the opener's top-left plus one step. It must end within the
    // desktop's right edge and at or above the bottom minus the icon row (704); otherwise it wraps
    // to the desktop's top-left. For example, opener top 284 gives 304 + 400 = 704, which fits,
    // while 285 wraps. A size beyond the room is cut to the desktop less four steps: 1024 - 80 =
    // 944 by 704 - 80 = 624. An empty size becomes 1 x 1. An opener at LONG_MAX wraps instead of
    // overflowing.
    const RECT desktop{0, 0, 1024, 768};
    constexpr int kStep = 20, kIconRow = 64;
    const struct {
        const char* what;
        bool hasOpener;
        RECT opener;
        SIZE size;
        RECT place;
    } cases[] = {
        {"no opener: the top-left", false, {}, {600, 400}, {0, 0, 600, 400}},
        {"first window of a drive", true, {0, 0, 600, 400}, {600, 400}, {20, 20, 620, 420}},
        {"a window from a cascaded one", true, {100, 60, 700, 460}, {600, 400}, {120, 80, 720, 480}},
        {"just fits above the icon row", true, {100, 284, 700, 684}, {600, 400}, {120, 304, 720, 704}},
        {"would cover the icon row: wraps", true, {100, 285, 700, 685}, {600, 400}, {0, 0, 600, 400}},
        {"would leave the right edge: wraps", true, {405, 10, 1005, 410}, {600, 400}, {0, 0, 600, 400}},
        {"just fits the right edge", true, {404, 10, 1004, 410}, {600, 400}, {424, 30, 1024, 430}},
        {"opener above the desktop: wraps", true, {50, -200, 650, 200}, {600, 400}, {0, 0, 600, 400}},
        {"opener far away: no overflow", true, {LONG_MAX - 5, LONG_MAX - 5, LONG_MAX, LONG_MAX}, {600, 400},
         {0, 0, 600, 400}},
        // Too big for the desktop: cut to leave four steps of room for cascading.
        {"larger than the desktop", true, {0, 0, 1024, 768}, {2000, 2000}, {20, 20, 964, 644}},
        {"as large as the room, four steps in", true, {60, 60, 1004, 684}, {2000, 2000}, {80, 80, 1024, 704}},
        {"as large as the room, five steps in: wraps", true, {80, 80, 1024, 704}, {944, 624}, {0, 0, 944, 624}},
        {"empty size", false, {}, {0, -5}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        const RECT got = ChooseWindowPlace(c.hasOpener ? &c.opener : nullptr, c.size, kStep, desktop, kIconRow);
        EXPECT_EQ(got.left, c.place.left) << c.what;
        EXPECT_EQ(got.top, c.place.top) << c.what;
        EXPECT_EQ(got.right, c.place.right) << c.what;
        EXPECT_EQ(got.bottom, c.place.bottom) << c.what;
        // Whichever case applies, no result may reach into the icon row.
        EXPECT_LE(got.bottom, 768 - kIconRow) << c.what;
    }
    // A desktop that is not at (0, 0) (a second screen on the left).
    const RECT left{-1280, 0, 0, 1024};
    const RECT opener{-1280, 0, -680, 400};
    const RECT got = ChooseWindowPlace(&opener, {600, 400}, kStep, left, kIconRow);
    EXPECT_EQ(got.left, -1260);
    EXPECT_EQ(got.top, 20);
}

// Only icons in the lower half of the desktop count. The height runs from the top of the highest
// such icon to the desktop bottom: 768 - 700 = 68 for the taller pair, and 768 - 632 = 136 for two
// rows. With no icons it is one grid row, 24.
TEST(IconRowHeight, FromTheHighestIconInTheLowerHalf) {
    const struct {
        const char* what;
        std::vector<RECT> icons;
        int height;
    } cases[] = {
        {"no icons: one grid row", {}, 24},
        {"Wine's minimized windows along the bottom", {kMainIcon, {0, 744, 160, 768}}, 24},
        {"taller icons along the bottom", {{0, 704, 72, 768}, {80, 700, 152, 764}}, 68},
        {"an icon moved to the upper half does not count", {{0, 10, 72, 74}, {0, 704, 72, 768}}, 64},
        {"a second row of icons", {{0, 704, 72, 768}, {0, 632, 72, 696}}, 136},
    };
    for (const auto& c : cases) EXPECT_EQ(IconRowHeight(kGrid, c.icons), c.height) << c.what;
}

// A placement is kept unless the window is shown normally and its normal rectangle equals the one
// it opened with. A minimized or maximized window counts as differing even at its home, and an
// all-zero home never matches.
TEST(PlacementDiffers, OnlyAMovedResizedMinimizedOrMaximizedWindowIsKept) {
    const RECT home{20, 20, 620, 420};
    auto at = [](UINT show, RECT normal) {
        WINDOWPLACEMENT p{};
        p.length = sizeof p;
        p.showCmd = show;
        p.rcNormalPosition = normal;
        return p;
    };
    const struct {
        const char* what;
        WINDOWPLACEMENT now;
        RECT home;
        bool differs;
    } cases[] = {
        {"where it opened", at(SW_SHOWNORMAL, home), home, false},
        {"moved", at(SW_SHOWNORMAL, {21, 20, 621, 420}), home, true},
        {"resized", at(SW_SHOWNORMAL, {20, 20, 620, 421}), home, true},
        {"minimized where it opened", at(SW_SHOWMINIMIZED, home), home, true},
        {"maximized", at(SW_SHOWMAXIMIZED, home), home, true},
        {"no home known", at(SW_SHOWNORMAL, home), RECT{}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(PlacementDiffers(c.now, c.home), c.differs) << c.what;
}

}  // namespace

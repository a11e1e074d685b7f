// The pure pieces of the gestures: what a gesture at a point means, the
// entry menu's information lines, what the rename editor takes as a new name
// and which typed characters it refuses.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "dirwindow/entrymenu.h"
#include "dirwindow/gesture.h"
#include "dirwindow/rename.h"
#include "platform/dos.h"
#include "resources/dialogs.h"

namespace {

DirEntry MakeEntry(const char* name, unsigned attributes, RECT icon, RECT text) {
    DirEntry entry{};
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    std::snprintf(entry.path, sizeof entry.path, "c:\\work\\%s", name);
    entry.attributes = static_cast<uint16_t>(attributes);
    entry.iconRect = icon;
    entry.textRect = text;
    return entry;
}

// Rows as List Display lays them out: a picture at the left, the text right
// of it. Entry 0 was scrolled out of view but still holds the rectangles of
// an old paint where row 1 is now; entry 5 lies below the page (all zero).
// Entry 4's text reaches into entry 3's picture, as a long text could.
FileList Rows() {
    FileList list;
    list.push_back(MakeEntry("old.txt", 0, {3, 24, 21, 40}, {33, 24, 120, 40}));
    list.push_back(MakeEntry("..", DOS_A_SUBDIR, {3, 24, 21, 40}, {33, 24, 120, 40}));
    list.push_back(MakeEntry("sub", DOS_A_SUBDIR, {3, 48, 21, 64}, {33, 48, 120, 64}));
    list.push_back(MakeEntry("a.txt", DOS_A_ARCH, {3, 72, 21, 88}, {33, 72, 120, 88}));
    list.push_back(MakeEntry("b.exe", 0, {140, 72, 158, 88}, {10, 84, 120, 104}));
    list.push_back(MakeEntry("c.txt", 0, {}, {}));
    return list;
}

TEST(DecideGesture, EachGestureOnTextPictureAndEmptyArea) {
    const FileList list = Rows();
    constexpr size_t kFirst = 1;  // nTopFile
    using A = GestureAction;
    struct Case {
        const char* what;
        int gesture;
        POINT point;
        int renameEntry;
        A action;
        int entry;
    } cases[] = {
        {"press on a text", GESTURE_PRESS, {50, 80}, -1, A::ToggleMark, 3},
        {"press on a picture", GESTURE_PRESS, {10, 76}, -1, A::ToggleMark, 3},
        {"press on the text under rename", GESTURE_PRESS, {50, 80}, 3, A::KeepEditor, 3},
        {"press on the picture of the entry under rename", GESTURE_PRESS, {10, 76}, 3, A::ToggleMark, 3},
        {"press on another text while renaming", GESTURE_PRESS, {50, 56}, 3, A::ToggleMark, 2},
        {"press on the empty area", GESTURE_PRESS, {300, 200}, -1, A::Nothing, -1},
        {"double-click on a directory's text", GESTURE_DOUBLECLICK, {50, 56}, -1, A::StartRename, 2},
        {"double-click on a file's text", GESTURE_DOUBLECLICK, {50, 80}, -1, A::StartRename, 3},
        {"double-click on a directory's picture", GESTURE_DOUBLECLICK, {10, 56}, -1, A::OpenFolder, 2},
        {"double-click on the parent's picture", GESTURE_DOUBLECLICK, {10, 30}, -1, A::OpenFolder, 1},
        {"double-click on a file's picture", GESTURE_DOUBLECLICK, {10, 76}, -1, A::Launch, 3},
        {"double-click on a program's picture", GESTURE_DOUBLECLICK, {150, 80}, -1, A::Launch, 4},
        {"double-click on the empty area", GESTURE_DOUBLECLICK, {300, 200}, -1, A::Nothing, -1},
        {"right press on a text", GESTURE_RIGHTPRESS, {50, 80}, -1, A::EntryMenu, 3},
        {"right press on a picture", GESTURE_RIGHTPRESS, {10, 56}, -1, A::EntryMenu, 2},
        {"right press on the text under rename", GESTURE_RIGHTPRESS, {50, 80}, 3, A::EntryMenu, 3},
        {"right press on the empty area", GESTURE_RIGHTPRESS, {300, 200}, -1, A::AreaMenu, -1},
        // The first visible entry wins over one scrolled away with stale rectangles.
        {"press where a scrolled-away entry was", GESTURE_PRESS, {50, 30}, -1, A::ToggleMark, 1},
        // Undrawn entries have empty rectangles, which hold no point, not even (0, 0).
        {"right press at the corner", GESTURE_RIGHTPRESS, {0, 0}, -1, A::AreaMenu, -1},
        // The right and bottom edges belong to what follows.
        {"press on a text's right edge", GESTURE_PRESS, {120, 80}, -1, A::Nothing, -1},
        {"press on a text's bottom edge", GESTURE_PRESS, {50, 64}, -1, A::Nothing, -1},
        {"press on a picture's top-left corner", GESTURE_PRESS, {3, 48}, -1, A::ToggleMark, 2},
        // Texts come first: a double-click where a text and a picture overlap renames.
        {"double-click where a text covers a picture", GESTURE_DOUBLECLICK, {15, 86}, -1, A::StartRename, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GestureDecision d = DecideGesture(list, kFirst, c.point, c.gesture, c.renameEntry);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.entry, c.entry);
    }
}

TEST(DecideGesture, NothingIsHitInAnEmptyListOrPastTheEnd) {
    const FileList empty;
    EXPECT_EQ(DecideGesture(empty, 0, {5, 5}, GESTURE_PRESS, -1).action, GestureAction::Nothing);
    EXPECT_EQ(DecideGesture(empty, 0, {5, 5}, GESTURE_RIGHTPRESS, -1).action, GestureAction::AreaMenu);
    const FileList list = Rows();
    EXPECT_EQ(DecideGesture(list, list.size() + 3, {50, 80}, GESTURE_PRESS, -1).action, GestureAction::Nothing);
}

TEST(DecideGesture, CtrlAndAHeldPressKeepTheOtherMarks) {
    using A = GestureAction;
    const struct {
        WPARAM keys;
        A action;
        bool unmarks;
    } cases[] = {
        {MK_LBUTTON, A::ToggleMark, true},
        {MK_LBUTTON, A::Nothing, true},  // a press on the empty area
        {MK_LBUTTON | MK_SHIFT, A::MarkRange, true},  // a Shift range replaces the marks
        {MK_LBUTTON | MK_CONTROL, A::ToggleMark, false},
        {MK_LBUTTON | MK_CONTROL, A::Nothing, false},
        {MK_LBUTTON | MK_CONTROL | MK_SHIFT, A::MarkRange, false},  // Ctrl+Shift adds a range
        {MK_LBUTTON, A::HoldMarks, false},  // the marks wait for the release or the drag
    };
    for (const auto& c : cases)
        EXPECT_EQ(PressUnmarksAll(c.keys, c.action), c.unmarks) << c.keys << " " << static_cast<int>(c.action);
}

// A press with keys and marks: a plain press on a marked entry holds the
// marks (a drag from it carries them all), Shift marks a range from the last
// pressed entry, Ctrl toggles one.
TEST(DecideGesture, PressesOnMarkedEntriesWithShiftAndCtrl) {
    FileList list = Rows();
    list[2].marked = 1;  // sub
    list[3].marked = 1;  // a.txt
    constexpr size_t kFirst = 1;
    using A = GestureAction;
    const struct {
        const char* what;
        POINT point;
        WPARAM keys;
        int anchor;
        A action;
        int entry, rangeFrom;
    } cases[] = {
        {"plain press on a marked entry", {50, 80}, MK_LBUTTON, -1, A::HoldMarks, 3, -1},
        {"plain press on a marked picture", {10, 56}, MK_LBUTTON, -1, A::HoldMarks, 2, -1},
        {"plain press on an unmarked entry", {150, 80}, MK_LBUTTON, -1, A::ToggleMark, 4, -1},
        {"Ctrl press on a marked entry", {50, 80}, MK_LBUTTON | MK_CONTROL, -1, A::ToggleMark, 3, -1},
        {"Ctrl press on the empty area", {300, 200}, MK_LBUTTON | MK_CONTROL, -1, A::Nothing, -1, -1},
        {"Shift press below the anchor", {150, 80}, MK_LBUTTON | MK_SHIFT, 1, A::MarkRange, 4, 1},
        {"Shift press above the anchor", {10, 30}, MK_LBUTTON | MK_SHIFT, 4, A::MarkRange, 1, 4},
        {"Shift press on a marked entry ranges, never holds", {50, 80}, MK_LBUTTON | MK_SHIFT, 1, A::MarkRange, 3, 1},
        {"Shift press without an anchor", {50, 56}, MK_LBUTTON | MK_SHIFT, -1, A::MarkRange, 2, 2},
        {"Shift press with an anchor past the list", {50, 56}, MK_LBUTTON | MK_SHIFT, 9, A::MarkRange, 2, 2},
        {"Ctrl+Shift press", {50, 56}, MK_LBUTTON | MK_SHIFT | MK_CONTROL, 4, A::MarkRange, 2, 4},
        {"Shift press on the empty area", {300, 200}, MK_LBUTTON | MK_SHIFT, 1, A::Nothing, -1, -1},
        {"a marked entry's text under rename keeps the editor", {50, 80}, MK_LBUTTON, -1, A::KeepEditor, 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int renameEntry = c.action == A::KeepEditor ? 3 : -1;
        const GestureDecision d = DecideGesture(list, kFirst, c.point, GESTURE_PRESS, renameEntry, {c.keys, c.anchor});
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.entry, c.entry);
        EXPECT_EQ(d.rangeFrom, c.rangeFrom);
    }
    // The keys of a press mean nothing to a double-click or a right press.
    EXPECT_EQ(DecideGesture(list, kFirst, {10, 76}, GESTURE_DOUBLECLICK, -1, {MK_SHIFT, 1}).action, A::Launch);
    EXPECT_EQ(DecideGesture(list, kFirst, {50, 80}, GESTURE_RIGHTPRESS, -1, {0, -1}).action, A::EntryMenu);
}

TEST(EntryMenuLines, SizeLine) {
    struct Case {
        unsigned attributes;
        int32_t size;
        const char* line;
    } cases[] = {
        {0, 0, "Size: 0 Bytes"},
        {0, 9999, "Size: 9,999 Bytes"},
        {0, 10000, "Size: 10 K"},
        {0, 10999, "Size: 10 K"},  // thousands, cut, never rounded up
        {0, 123456789, "Size: 123,456 K"},
        {0, 0x7FFFFFFF, "Size: 2,147,483 K"},
        {DOS_A_SUBDIR, 0, "Size: 0 Bytes"},
        {DOS_A_SUBDIR, 4096, "Size: 0 Bytes"},
    };
    for (const Case& c : cases) {
        char line[64];
        EntrySizeLine(c.attributes, c.size, line, sizeof line);
        EXPECT_STREQ(line, c.line) << c.size;
    }
}

uint16_t DosDate(int year, int month, int day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
uint16_t DosTime(int hour, int minute) { return static_cast<uint16_t>((hour << 11) | (minute << 5)); }

TEST(EntryMenuLines, DateLine) {
    struct Case {
        uint16_t date, time;
        const char* line;
    } cases[] = {
        {DosDate(1993, 3, 5), DosTime(0, 5), "03/05/93 At 12:05 am"},
        {DosDate(1993, 3, 5), DosTime(12, 30), "03/05/93 At 12:30 pm"},
        {DosDate(1993, 3, 5), DosTime(11, 59), "03/05/93 At 11:59 am"},
        {DosDate(1993, 3, 5), DosTime(13, 7), "03/05/93 At 01:07 pm"},
        // Two digits for the year, modulo 100, in every century.
        {DosDate(2005, 12, 31), DosTime(23, 59), "12/31/05 At 11:59 pm"},
        {DosDate(2026, 12, 13), DosTime(9, 41), "12/13/26 At 09:41 am"},
        {DosDate(2000, 1, 1), DosTime(0, 0), "01/01/00 At 12:00 am"},
        {DosDate(2107, 12, 31), DosTime(23, 59), "12/31/07 At 11:59 pm"},
        {DosDate(1980, 1, 1), DosTime(0, 0), "01/01/80 At 12:00 am"},
        {0, 0, "00/00/80 At 12:00 am"},  // a date of 0 prints as it stands
    };
    for (const Case& c : cases) {
        char line[64];
        EntryDateLine(c.date, c.time, line, sizeof line);
        EXPECT_STREQ(line, c.line);
    }
}

TEST(EntryMenuLines, ShortBuffersAreCutNotOverrun) {
    char line[8];
    std::memset(line, 'z', sizeof line);
    EntrySizeLine(0, 123456789, line, 6);
    EXPECT_STREQ(line, "Size:");
    EXPECT_EQ(line[7], 'z');
    EntryDateLine(DosDate(1993, 3, 5), DosTime(0, 5), line, 6);
    EXPECT_STREQ(line, "03/05");
}

TEST(RenameTarget, BareNamesAndPathsIntoTheSameDirectoryOnly) {
    const char* dir = "c:\\work";
    struct Case {
        const char* typed;
        const char* target;  // nullptr: refused
    } cases[] = {
        {"notes.txt", "c:\\work\\notes.txt"},
        {"my notes", "c:\\work\\my notes"},
        {"NOTES.TXT", "c:\\work\\NOTES.TXT"},
        {"c:\\work\\notes.txt", "c:\\work\\notes.txt"},  // Full Names: the editor starts with the whole path
        {"C:\\WORK\\notes.txt", "c:\\work\\notes.txt"},
        {"c:\\work\\sub\\notes.txt", nullptr},  // that would move the entry
        {"c:\\other\\notes.txt", nullptr},
        {"d:\\work\\notes.txt", nullptr},
        {"..\\notes.txt", nullptr},
        {"\\notes.txt", nullptr},
        {"d:notes.txt", nullptr},
        {"sub/notes.txt", nullptr},
        {"*.txt", nullptr},
        {"note?.txt", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"c:\\work\\", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        char out[256] = "unchanged";
        const bool taken = RenameTargetFor(dir, c.typed, out, sizeof out);
        EXPECT_EQ(taken, c.target != nullptr);
        EXPECT_STREQ(out, c.target ? c.target : "");
    }
}

TEST(RenameTarget, ANameThatDoesNotFitIsRefusedWhole) {
    const std::string name(250, 'n');
    char out[256];
    EXPECT_TRUE(RenameTargetFor("c:\\w", name.c_str(), out, sizeof out));
    EXPECT_FALSE(RenameTargetFor("c:\\work", name.c_str(), out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST(RenameEditorCharacters, WhatTypingKeepsAndWhatBeeps) {
    using T = TypedCharacter;
    struct Case {
        unsigned code;
        T verdict;
    } cases[] = {
        {8, T::Take},     {'.', T::Take},
        {' ', T::TakeQuietly}, {'&', T::TakeQuietly}, {'(', T::TakeQuietly}, {'a', T::TakeQuietly},
        {'~', T::TakeQuietly}, {'\\', T::TakeQuietly}, {':', T::TakeQuietly}, {160, T::TakeQuietly},
        {233, T::TakeQuietly}, {255, T::TakeQuietly},
        {'\'', T::TakeQuietly},  // legal in file names
        // Tab, and what Enter and Esc leave once the editor acted on their keys.
        {9, T::Ignore}, {13, T::Ignore}, {10, T::Ignore}, {27, T::Ignore},
        // Characters no Win32 name may hold.
        {'*', T::Refuse}, {'?', T::Refuse}, {'"', T::Refuse}, {'<', T::Refuse}, {'>', T::Refuse}, {'|', T::Refuse},
        {'/', T::Refuse},
        {127, T::Refuse}, {128, T::Refuse}, {159, T::Refuse}, {0, T::Refuse},
        {22, T::Refuse},  {256, T::Refuse},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyTypedCharacter(c.code), c.verdict) << c.code;
}

}  // namespace

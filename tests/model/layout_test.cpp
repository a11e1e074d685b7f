// The geometry of the three displays at the four picture sizes, the entry
// rectangles, hit-testing and the scroll arithmetic, checked against numbers
// worked out by hand.
#include <gtest/gtest.h>
#include "model/layout.h"

namespace {

struct LayoutCase {
    const char* name;
    RecordWord type, icon;
    int cxNameMax, cyNameMax, clientWidth, clientHeight;
    // expected
    int pictureWidth, pictureHeight, cellWidth, rowHeight, columns, pageRows;
};

// A 32 x 32 system icon and a status bar strip of 18 pixels: the usable
// height is the client height less 21.
const LayoutCase kLayoutCases[] = {
    // Icon Display: cell = widest name + 5 %; row = picture + 7 + name + 7;
    // columns count after the 5-pixel left margin.
    {"icon grid, actual icons", 1, 1, 100, 16, 400, 300, 32, 32, 105, 62, 3, 4},
    {"icon grid, margin takes a column", 1, 1, 100, 16, 317, 300, 32, 32, 105, 62, 2, 4},
    {"icon grid, internal small", 1, 0, 60, 14, 400, 300, 18, 16, 63, 44, 6, 6},
    {"icon grid, small pictures", 1, 2, 60, 14, 400, 300, 21, 21, 63, 49, 6, 5},
    {"icon grid, large pictures", 1, 3, 60, 14, 400, 300, 64, 64, 63, 92, 6, 3},
    {"icon grid, no names measured", 1, 1, 0, 0, 400, 300, 32, 32, 33, 46, 11, 6},
    {"icon grid, narrower than a cell", 1, 1, 500, 16, 200, 300, 32, 32, 525, 62, 1, 4},
    // List and Full Display: the row is the taller of name and picture + 4, plus 4.
    {"list, actual icons", 0, 1, 100, 16, 400, 300, 32, 32, 400, 40, 1, 6},
    {"list, internal small, tall font", 0, 0, 100, 30, 400, 300, 18, 16, 400, 34, 1, 8},
    {"list, large pictures", 0, 3, 100, 16, 400, 300, 64, 64, 400, 72, 1, 3},
    {"full, small pictures", 2, 2, 100, 16, 400, 300, 21, 21, 400, 29, 1, 9},
    {"list, too short for a row", 0, 1, 100, 16, 400, 50, 32, 32, 400, 40, 1, 0},
    {"list, shorter than the status bar", 0, 1, 100, 16, 400, 10, 32, 32, 400, 40, 1, 0},
};

TEST(ComputeLayoutValues, DisplaysAndPictureSizes) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.name);
        LayoutInput in;
        in.type = c.type;
        in.icon = c.icon;
        in.cxNameMax = c.cxNameMax;
        in.cyNameMax = c.cyNameMax;
        in.clientWidth = c.clientWidth;
        in.clientHeight = c.clientHeight;
        in.cyStatusBar = 18;
        const Layout out = ComputeLayoutValues(in);
        EXPECT_EQ(out.pictureWidth, c.pictureWidth);
        EXPECT_EQ(out.pictureHeight, c.pictureHeight);
        EXPECT_EQ(out.cellWidth, c.cellWidth);
        EXPECT_EQ(out.rowHeight, c.rowHeight);
        EXPECT_EQ(out.columns, c.columns);
        EXPECT_EQ(out.pageRows, c.pageRows);
        EXPECT_EQ(out.usableBottom, c.clientHeight - 21);
    }
}

TEST(ComputeLayoutValues, GridFitsTheClientWidth) {
    // Whatever the width, the cells of a row lie inside the client area once
    // the first starts at the left margin: the painting and the scroll
    // arithmetic count the same columns.
    for (int width = 40; width < 700; width += 7) {
        LayoutInput in;
        in.type = 1;
        in.icon = 1;
        in.cxNameMax = 57;
        in.cyNameMax = 13;
        in.clientWidth = width;
        in.clientHeight = 300;
        const Layout out = ComputeLayoutValues(in);
        SCOPED_TRACE(width);
        ASSERT_GE(out.columns, 1);
        if (out.columns > 1) {
            EXPECT_LE(kGridLeft + out.columns * out.cellWidth, width);
        }
        EXPECT_GT(kGridLeft + (out.columns + 1) * out.cellWidth, width);
    }
}

TEST(EntryRects, IconCellCentresPictureAndName) {
    LayoutInput in;
    in.type = 1;
    in.icon = 1;
    in.cxNameMax = 100;
    in.cyNameMax = 16;
    in.clientWidth = 400;
    in.clientHeight = 300;
    const Layout layout = ComputeLayoutValues(in);  // cell 105
    const EntryRects r = IconCellRects(layout, 110, 62, SIZE{40, 16});
    EXPECT_EQ(r.icon.left, 110 + (105 - 32) / 2);
    EXPECT_EQ(r.icon.top, 65);
    EXPECT_EQ(r.icon.right - r.icon.left, 32);
    EXPECT_EQ(r.icon.bottom - r.icon.top, 32);
    EXPECT_EQ(r.text.left, 110 + (105 - 40) / 2);
    EXPECT_EQ(r.text.top, 62 + 32 + 3);
    EXPECT_EQ(r.text.right - r.text.left, 40);
    EXPECT_EQ(r.text.bottom - r.text.top, 16);
}

TEST(EntryRects, ListRowLinesUpTheNames) {
    LayoutInput in;
    in.type = 0;
    in.icon = 0;
    in.cxNameMax = 90;
    in.cyNameMax = 30;
    in.clientWidth = 400;
    in.clientHeight = 300;
    const Layout layout = ComputeLayoutValues(in);  // row 34, picture 18 x 16
    const EntryRects r = ListRowRects(layout, 3, 68, 90, 30);
    EXPECT_EQ(r.icon.left, 3);
    EXPECT_EQ(r.icon.top, 68 + (34 - 16) / 2 + 2);
    EXPECT_EQ(r.icon.right, 21);
    EXPECT_EQ(r.text.left, 3 + 18 + 12);
    EXPECT_EQ(r.text.top, 68 + (34 - 30) / 2 + 2);
    EXPECT_EQ(r.text.right - r.text.left, 90);  // as wide as the widest name
    EXPECT_EQ(r.text.bottom - r.text.top, 30);
}

TEST(EntryRects, IndentByDisplayAndDepth) {
    Layout layout;
    layout.pictureWidth = 21;
    struct Case { RecordWord type; int depth, base, indent; } cases[] = {
        {0, 5, 1, 3},   // List Display: a fixed margin
        {1, 5, 1, 3},
        {2, 1, 1, 0},   // Full Display: one picture width per level below the window
        {2, 2, 1, 21},
        {2, 4, 1, 63},
        {2, 0, 1, 21},  // above the window's own level counts as well
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(RowIndent(layout, c.type, c.depth, c.base), c.indent);
    }
}

// The size, date and attribute columns start at one x for the whole window:
// right of the name column of the deepest entry, whatever row is drawn.
TEST(EntryRects, DetailColumnsLineUpAtEveryDepth) {
    Layout layout;
    layout.pictureWidth = 21;
    auto listAt = [](std::initializer_list<int> depths) {
        FileList list;
        for (int depth : depths) {
            list.emplace_back();
            list.back().depth = static_cast<int16_t>(depth);
        }
        return list;
    };
    // the name column: picture, 12-pixel gap, widest name (90), 10-pixel gap
    constexpr int kNameColumn = 21 + 12 + 90 + 10;
    struct Case {
        const char* what;
        RecordWord type;
        FileList list;
        int baseDepth;
        int left;
    } cases[] = {
        {"list display: the fixed margin", 0, listAt({2, 2, 2}), 0, 3 + kNameColumn},
        {"full display, nothing opened in place", 2, listAt({2, 2}), 1, 21 + kNameColumn},
        {"full display, two levels opened", 2, listAt({2, 3, 4, 2}), 1, 63 + kNameColumn},
        {"full display, deepest entry listed first", 2, listAt({5, 2}), 1, 84 + kNameColumn},
        {"full display, empty list", 2, FileList{}, 1, kNameColumn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int left = DetailColumnsLeft(layout, c.type, c.list, c.baseDepth, 90);
        EXPECT_EQ(left, c.left);
        // Every row's name ends left of the columns, however deep it is.
        for (const DirEntry& entry : c.list) {
            const int indent = RowIndent(layout, c.type, entry.depth, c.baseDepth);
            EXPECT_LE(ListRowRects(layout, indent, 0, 90, 16).text.right + kDetailGap, left);
        }
    }
}

TEST(EntryAt, HitsPictureOrTextOfTheLastPaint) {
    FileList list(3);
    list[0].iconRect = RECT{0, 0, 32, 32};
    list[0].textRect = RECT{40, 8, 100, 24};
    list[2].iconRect = RECT{0, 40, 32, 72};
    list[2].textRect = RECT{40, 48, 100, 64};
    bool onText = false;
    EXPECT_EQ(EntryAt(list, POINT{10, 10}, &onText), 0);
    EXPECT_FALSE(onText);
    EXPECT_EQ(EntryAt(list, POINT{50, 50}, &onText), 2);
    EXPECT_TRUE(onText);
    EXPECT_EQ(EntryAt(list, POINT{35, 10}), -1);   // between picture and text
    EXPECT_EQ(EntryAt(list, POINT{100, 10}), -1);  // right and bottom edges are outside
    EXPECT_EQ(EntryAt(list, POINT{0, 0}), 0);      // an entry never laid out has empty rectangles
    EXPECT_EQ(EntryAt(FileList{}, POINT{1, 1}), -1);
}

TEST(Scrolling, MaxTopRow) {
    struct Case { long entries; int columns, pageRows, maxTop; } cases[] = {
        {0, 1, 10, 0},
        {10, 1, 10, 0},    // fits one page exactly
        {11, 1, 10, 1},
        {100, 1, 10, 90},
        {10, 3, 2, 2},     // 10 entries round up to 12 = 4 rows of 3, 2 of them on a page
        {12, 3, 2, 2},
        {13, 3, 2, 3},
        {5, 0, 2, 3},      // no column counts as one
        {5, 1, 0, 5},      // a window too short for a row still scrolls row by row
        {10000, 4, 7, 2493},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        EXPECT_EQ(MaxTopRow(c.entries, c.columns, c.pageRows), c.maxTop);
    }
}

TEST(Scrolling, ThumbRowTakesTheTrackPositionPast16Bits) {
    struct Case { const char* name; unsigned message; int track, row; } cases[] = {
        {"a row the message carries", 5, 5, 5},
        {"past 32,767, where the message's word turns negative", 40000, 40000, 40000},
        {"past 65,535, where the word starts again", 70000 & 0xFFFF, 70000, 70000},
        {"a track position that disagrees is not the message's", 9, 0, 9},
        {"no track position", 40000, -1, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThumbRow(c.message, c.track), c.row);
    }
}

TEST(Scrolling, DeltaForEachCode) {
    struct Case { const char* name; int code, thumb, top, maxTop, pageRows, delta; } cases[] = {
        {"line down", SB_LINEDOWN, 0, 3, 10, 5, 1},
        {"line down at the end", SB_LINEDOWN, 0, 10, 10, 5, 0},
        {"line up at the top", SB_LINEUP, 0, 0, 10, 5, 0},
        {"page down", SB_PAGEDOWN, 0, 2, 10, 5, 5},
        {"page down on the last page", SB_PAGEDOWN, 0, 10, 10, 5, 0},
        {"page down near the end stops at the end", SB_PAGEDOWN, 0, 8, 10, 5, 2},
        {"page up near the top", SB_PAGEUP, 0, 3, 10, 5, -3},
        {"page with no whole row moves one", SB_PAGEDOWN, 0, 0, 10, 0, 1},
        {"home on the first page", SB_TOP, 0, 0, 10, 5, 0},
        {"home", SB_TOP, 0, 7, 10, 5, -7},
        {"end", SB_BOTTOM, 0, 7, 10, 5, 3},
        {"thumb tracking follows", SB_THUMBTRACK, 6, 2, 10, 5, 4},
        {"thumb tracking past the end", SB_THUMBTRACK, 40, 2, 10, 5, 8},
        {"thumb released does not move again", SB_THUMBPOSITION, 6, 6, 10, 5, 0},
        {"nothing to scroll", SB_LINEDOWN, 0, 0, 0, 5, 0},
        {"end scroll", SB_ENDSCROLL, 0, 4, 10, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScrollDelta(c.code, c.thumb, c.top, c.maxTop, c.pageRows), c.delta);
    }
}

}  // namespace

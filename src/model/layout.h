// Where a directory window's entries go: the grid or rows of its display,
// the rectangles of each entry, hit-testing and the scroll arithmetic. Pure
// functions of the list and a few metrics, with no window or device context,
// so that the painting, the gestures and the tests share one answer.
#pragma once
#include <windows.h>
#include "model/direntry.h"
#include "shell/record.h"

// What the layout depends on besides the list.
struct LayoutInput {
    RecordWord type = 0;       // Type: List (0), Icon (1) or Full (2) Display
    RecordWord icon = 0;       // Icon: the picture size
    int cxNameMax = 0;         // widest and tallest entry text, measured by the scan
    int cyNameMax = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int cxIcon = 32, cyIcon = 32;  // the system icon size
    int cyStatusBar = 0;           // the strip at the bottom that the status bar covers
};

struct Layout {
    int pictureWidth = 0, pictureHeight = 0;
    int cellWidth = 0;   // one grid cell, or the whole row in List and Full Display
    int rowHeight = 0;
    int columns = 1;     // entries per row
    int pageRows = 0;    // whole rows that fit the usable height
    int usableBottom = 0;  // client bottom less the status bar strip and a margin
};

// The left margin of the first grid cell in Icon Display.
constexpr int kGridLeft = 5;

// Picture width and height for an Icon value.
SIZE PictureExtentFor(RecordWord icon, int cxIcon, int cyIcon);

// The layout values. In Icon Display the columns are those that fit after
// the left margin (at least one), and the painting starts a new row after
// exactly that many cells, so the scroll arithmetic and the picture agree.
Layout ComputeLayoutValues(const LayoutInput& input);

// The rectangles of one entry.
struct EntryRects {
    RECT icon;
    RECT text;
};
// Icon Display: the cell whose top-left corner is (x, y).
EntryRects IconCellRects(const Layout& layout, int x, int y, SIZE textExtent);
// List and Full Display: the row at y, with the picture indented by `indent`.
EntryRects ListRowRects(const Layout& layout, int indent, int y, int cxNameMax, int cyNameMax);
// Full Display indents by the depth below the window's directory, List
// Display by a small fixed margin.
int RowIndent(const Layout& layout, RecordWord type, int depth, int baseDepth);

// Space between the name column and each detail column.
constexpr int kDetailGap = 10;
// Where the detail columns (size, date, attributes) of List and Full Display
// start: one x for the whole window, right of the name column of the most
// deeply indented entry, so that the columns line up at every depth.
int DetailColumnsLeft(const Layout& layout, RecordWord type, const FileList& list, int baseDepth, int cxNameMax);

// The entry whose picture or text holds the point, or -1; `onText` tells
// which was hit. Only the rectangles of the last paint are non-empty.
int EntryAt(const FileList& list, POINT point, bool* onText = nullptr);

// Scrolling. The rows there are to scroll through and the first row that
// may be shown at the top (0 when everything fits one page).
int MaxTopRow(long entries, int columns, int pageRows);
// The change of the top row a WM_VSCROLL code asks for, already clamped to
// [-top, maxTop - top]. `thumb` is the thumb position of SB_THUMBTRACK.
int ScrollDelta(int code, int thumb, int top, int maxTop, int pageRows);
// The thumb's row of a WM_VSCROLL. The message carries only the low 16 bits
// of it (`messagePosition`); the scroll bar's 32-bit track position is the
// row whenever its low bits agree, so rows past 65,535 are reached too.
int ThumbRow(unsigned messagePosition, int trackPosition);

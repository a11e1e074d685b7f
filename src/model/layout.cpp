/*
 * Turns a directory window's metrics into layout values, places each entry's picture and text
 * rectangles, and answers hit tests and scroll requests from them. ComputeLayoutValues fixes the
 * picture size, cell width, row height, columns and whole rows per page. IconCellRects,
 * ListRowRects, RowIndent and DetailColumnsLeft use those values to place entries and columns.
 * EntryAt reads the rectangles stored on each entry. MaxTopRow and ScrollDelta work in the rows
 * that columns and pageRows define.
 */
#include "model/layout.h"
#include <algorithm>
#include "model/viewoptions.h"

namespace {

// Space between a picture and its name, and around the detail columns.
constexpr int kIconTextGap = 3;
constexpr int kListIndent = 3;
constexpr int kNameLeftGap = 12;

// Half-open: the right and bottom edges lie outside, so two rectangles that touch never both hold
// a point.
bool Holds(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

SIZE PictureExtentFor(RecordWord icon, int cxIcon, int cyIcon) {
    switch (icon) {
    case kActualIcons: return {cxIcon, cyIcon};
    // Two thirds by integer division: a 32 by 32 icon gives 21 by 21.
    case kSmallIcons: return {(2 * cxIcon) / 3, (2 * cyIcon) / 3};
    case kLargeIcons: return {2 * cxIcon, 2 * cyIcon};
    default: return {18, 16};  // a cell of the small-picture strip
    }
}

Layout ComputeLayoutValues(const LayoutInput& in) {
    Layout out;
    const SIZE picture = PictureExtentFor(in.icon, in.cxIcon, in.cyIcon);
    out.pictureWidth = picture.cx;
    out.pictureHeight = picture.cy;
    // The status bar strip and a 3-pixel margin come off the client height; a negative result
    // counts as 0 rows below.
    out.usableBottom = in.clientHeight - (in.cyStatusBar + 3);
    const int usable = std::max(0, out.usableBottom);
    // When no name was measured, a cell is as wide as its picture.
    out.cellWidth = in.cxNameMax != 0 ? in.cxNameMax : out.pictureWidth;

    if (in.type == kIconDisplay) {
        // Widened by a twentieth: a 100-pixel cell becomes 105, and a 530-pixel client then fits
        // (530 - 5) / 105 = 5 columns.
        out.cellWidth += out.cellWidth / 20;
        out.rowHeight = out.pictureHeight + 7 + in.cyNameMax + 7;
        out.columns = out.cellWidth > 0 ? std::max(1, (in.clientWidth - kGridLeft) / out.cellWidth) : 1;
    } else {
        out.cellWidth = in.clientWidth;
        // The taller of name and picture-plus-4, then 4 more: a 16-pixel name and a 32-pixel
        // picture give 40.
        out.rowHeight = std::max(in.cyNameMax, out.pictureHeight + 4) + 4;
        out.columns = 1;
    }
    out.pageRows = out.rowHeight > 0 ? usable / out.rowHeight : 0;
    return out;
}

EntryRects IconCellRects(const Layout& layout, int x, int y, SIZE text) {
    EntryRects r;
    r.icon.left = x + (layout.cellWidth - layout.pictureWidth) / 2;
    r.icon.top = y + kIconTextGap;
    r.icon.right = r.icon.left + layout.pictureWidth;
    r.icon.bottom = r.icon.top + layout.pictureHeight;
    // Centred like the picture, so a name wider than the cell starts left of x.
    r.text.left = x + (layout.cellWidth - text.cx) / 2;
    r.text.top = y + layout.pictureHeight + kIconTextGap;
    r.text.right = r.text.left + text.cx;
    r.text.bottom = r.text.top + text.cy;
    return r;
}

EntryRects ListRowRects(const Layout& layout, int indent, int y, int cxNameMax, int cyNameMax) {
    EntryRects r;
    r.icon.left = indent;
    r.icon.top = y + (layout.rowHeight - layout.pictureHeight) / 2 + 2;
    r.icon.right = r.icon.left + layout.pictureWidth;
    r.icon.bottom = r.icon.top + layout.pictureHeight;
    r.text.left = indent + layout.pictureWidth + kNameLeftGap;
    r.text.top = y + (layout.rowHeight - cyNameMax) / 2 + 2;
    r.text.right = r.text.left + cxNameMax;
    r.text.bottom = r.text.top + cyNameMax;
    return r;
}

int RowIndent(const Layout& layout, RecordWord type, int depth, int baseDepth) {
    if (type != kFullDisplay) return kListIndent;
    // Distance from the base depth either way: depth 3 under base 1 indents two picture widths.
    const int below = depth > baseDepth ? depth - baseDepth : baseDepth - depth;
    return below * layout.pictureWidth;
}

int DetailColumnsLeft(const Layout& layout, RecordWord type, const FileList& list, int baseDepth, int cxNameMax) {
    // List Display keeps its fixed indent; Full Display takes the largest indent in the list.
    int deepest = type == kFullDisplay ? 0 : kListIndent;
    if (type == kFullDisplay)
        for (const DirEntry& entry : list) deepest = std::max(deepest, RowIndent(layout, type, entry.depth, baseDepth));
    return deepest + layout.pictureWidth + kNameLeftGap + cxNameMax + kDetailGap;
}

int EntryAt(const FileList& list, POINT point, bool* onText) {
    // The first entry in list order that holds the point wins.
    for (size_t i = 0; i < list.size(); ++i) {
        const DirEntry& entry = list[i];
        const bool text = Holds(entry.textRect, point);
        if (text || Holds(entry.iconRect, point)) {
            if (onText) *onText = text;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int MaxTopRow(long entries, int columns, int pageRows) {
    if (columns <= 0) columns = 1;
    if (static_cast<long long>(columns) * pageRows >= entries) return 0;
    // Entries rounded up to whole rows: 23 entries, 5 columns and 3 page rows round to 25, giving
    // (25 - 15) / 5 = 2.
    const long long rounded = (entries + columns - 1) / columns * columns;
    return static_cast<int>((rounded - static_cast<long long>(columns) * pageRows) / columns);
}

int ThumbRow(unsigned messagePosition, int trackPosition) {
    const unsigned low = messagePosition & 0xFFFF;
    // A negative track position never matches and falls back to the 16 message bits.
    if (trackPosition >= 0 && (static_cast<unsigned>(trackPosition) & 0xFFFF) == low) return trackPosition;
    return static_cast<int>(low);
}

int ScrollDelta(int code, int thumb, int top, int maxTop, int pageRows) {
    const int page = std::max(1, pageRows);
    int delta = 0;
    switch (code) {
    case SB_LINEUP: delta = -1; break;
    case SB_LINEDOWN: delta = 1; break;
    case SB_PAGEUP: delta = -page; break;
    case SB_PAGEDOWN: delta = page; break;
    case SB_THUMBTRACK: delta = thumb - top; break;
    case SB_TOP: delta = -top; break;
    case SB_BOTTOM: delta = maxTop - top; break;
    default: delta = 0; break;  // SB_THUMBPOSITION: the view followed the thumb already
    }
    // The upper bound is at least -top, so the range stays valid when top already exceeds maxTop.
    return std::clamp(delta, -top, std::max(-top, maxTop - top));
}

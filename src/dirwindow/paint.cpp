/*
 * Paints a directory window's entries straight onto its device context and records where each one
 * landed, so pointer hit-testing reads the same rectangles. PaintEntries first empties the
 * rectangles the previous paint drew (kept in a window property), then builds one PaintContext
 * from the view options, the layout and the measured column widths. It draws entries from nTopRow
 * times the column count on, stores that index as nTopFile, and remembers how many it drew. Icon
 * Display places cells left to right in rows; the other displays put one entry per row, followed
 * by its detail columns. DrawEntryPicture redraws a single picture later, at the rectangle the
 * last paint stored.
 */
#include "dirwindow/paint.h"
#include <algorithm>
#include <cstring>
#include "model/entrytext.h"
#include "model/scan.h"
#include "model/viewoptions.h"
#include "pictures/gdiguard.h"
#include "pictures/icons.h"
#include "platform/dos.h"
#include "platform/scopeddc.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

// The size of one cell blitted from the small-picture strip; StripCellOf gives the cell's x, and
// its y is always 0.
constexpr int kStripCellWidth = 18, kStripCellHeight = 16;
// Remembers which entries the last paint drew, so that the next one clears
// only their rectangles instead of walking the whole list.
constexpr char kPaintedProp[] = "TarnPainted";

bool IsParentEntry(const DirEntry& entry) { return std::strcmp(entry.name, "..") == 0; }
bool IsDirectoryEntry(const DirEntry& entry) { return (entry.attributes & DOS_A_SUBDIR) != 0; }

void ClearPreviousRects(HWND window, FileList& list) {
    // With no property yet the value is 0, so nothing is cleared; the loop also stops at the
    // list's end when a rescan made the list shorter.
    const auto packed = reinterpret_cast<uintptr_t>(GetPropA(window, kPaintedProp));
    // The upper 32 bits hold the first index and the lower 32 the count, as RememberPainted packed
    // them: first 40 with count 12 gives (40 << 32) | 12.
    const size_t first = packed >> 32, count = packed & 0xFFFFFFFFu;
    for (size_t i = first; i < first + count && i < list.size(); ++i) {
        // An empty rectangle holds no point for RectHolds, so an entry scrolled out of view can no
        // longer be hit.
        list[i].iconRect = RECT{};
        list[i].textRect = RECT{};
    }
}

void RememberPainted(HWND window, size_t first, size_t count) {
    const uintptr_t packed = (static_cast<uintptr_t>(first) << 32) | (count & 0xFFFFFFFFu);
    SetPropA(window, kPaintedProp, reinterpret_cast<HANDLE>(packed));
}

// The backslashes in the window's directory: Full Display indents each entry
// by its depth below it.
int BaseDepth(HWND window) {
    char directory[kTitleLength];
    WindowTitlePath(window, directory, sizeof directory);
    // For "C:\A\B" this counts 2.
    return static_cast<int>(std::count(directory, directory + std::strlen(directory), '\\'));
}

// The map mode put back on every exit.
class TextMapMode {
public:
    // SetMapMode returns 0 on failure, and the destructor then leaves the mode alone.
    explicit TextMapMode(HDC dc) : dc_(dc), previous_(SetMapMode(dc, MM_TEXT)) {}
    ~TextMapMode() { if (previous_) SetMapMode(dc_, previous_); }
    TextMapMode(const TextMapMode&) = delete;
    TextMapMode& operator=(const TextMapMode&) = delete;
private:
    HDC dc_;
    int previous_;
};

// Everything one paint shares between its entries.
struct PaintContext {
    HDC dc;
    HDC pictures;  // a memory context for the entries' bitmaps
    ViewOptions view;
    Layout layout;
    int cxNameMax, cyNameMax, cxSizeColumn, cxDateColumn;
    // Stays 0 in Icon Display, where no detail columns are drawn.
    int detailsLeft;  // List and Full Display: where the detail columns start
};

void DrawPicture(HWND window, const PaintContext& pc, DirEntry& entry) {
    // Refreshes a directory's shared bitmap first, so an opened or expanded folder shows its
    // current state.
    PictureOf(window, entry);
    const RECT& r = entry.iconRect;
    if (pc.view.icon == kInternalSmall) {
        if (!hSmallPictures) return;
        Selection strip(pc.pictures, hSmallPictures);
        // Small pictures all come from one strip bitmap, and the entry's own hBitmap is not used.
        BitBlt(pc.dc, r.left, r.top, kStripCellWidth, kStripCellHeight, pc.pictures,
               StripCellOf(entry, pc.view.type == kFullDisplay), 0, SRCCOPY);
        return;
    }
    if (!entry.hBitmap) return;
    Selection bitmap(pc.pictures, entry.hBitmap);
    BitBlt(pc.dc, r.left, r.top, pc.layout.pictureWidth, pc.layout.pictureHeight, pc.pictures, 0, 0, SRCCOPY);
}

// The name in the highlight colours when marked; the colours the context had
// before are put back for the detail columns.
void DrawName(const PaintContext& pc, const DirEntry& entry) {
    // Setting both colours returns the previous ones, which are put back so the detail columns
    // keep the context's colours.
    const COLORREF oldBack = SetBkColor(pc.dc, GetSysColor(entry.marked ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF oldText = SetTextColor(pc.dc, GetSysColor(entry.marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const char* text = pc.view.showLong == 1 ? entry.path : entry.displayText;
    DrawEntryName(pc.dc, entry, text, pc.view.type == kIconDisplay);
    SetBkColor(pc.dc, oldBack);
    SetTextColor(pc.dc, oldText);
}

}  // namespace

void DrawEntryName(HDC dc, const DirEntry& entry, const char* text, bool inCell) {
    const int length = static_cast<int>(std::strlen(text));
    if (inCell) {
        SIZE whole{0, 0};
        GetTextExtentPoint32A(dc, text, length, &whole);
        // Only a name wider than its cell is shortened: text 90 wide in a 64-wide cell gets the
        // ellipsis, centred; a name that fits goes through TextOutA at the cell's top-left.
        if (whole.cx > entry.textRect.right - entry.textRect.left) {
            RECT cell = entry.textRect;
            // Opaque, so the ellipsised text fills the cell with the background colour of its
            // mark.
            const int oldMode = SetBkMode(dc, OPAQUE);
            DrawTextA(dc, text, length, &cell, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_CENTER);
            SetBkMode(dc, oldMode);
            return;
        }
    }
    TextOutA(dc, entry.textRect.left, entry.textRect.top, text, length);
}

namespace {

void DrawDetails(const PaintContext& pc, const DirEntry& entry) {
    char text[kEntryTextSize];
    // Size, date and attributes, left to right, on the name's row; each column starts after the
    // previous column's width plus kDetailGap.
    int x = pc.detailsLeft;
    const int y = entry.textRect.top;
    EntrySizeText(entry.attributes, entry.size, text, sizeof text);
    TextOutA(pc.dc, x, y, text, static_cast<int>(std::strlen(text)));
    x += pc.cxSizeColumn + kDetailGap;
    EntryDateText(entry.writeDate, entry.writeTime, text, sizeof text);
    TextOutA(pc.dc, x, y, text, static_cast<int>(std::strlen(text)));
    x += pc.cxDateColumn + kDetailGap;
    EntryAttributeText(entry.attributes, text, sizeof text);
    TextOutA(pc.dc, x, y, text, static_cast<int>(std::strlen(text)));
}

void AssignRects(DirEntry& entry, const EntryRects& rects) {
    entry.iconRect = rects.icon;
    entry.textRect = rects.text;
}

// Draws entries from `first` on while rows start above the usable bottom;
// returns how many were drawn.
size_t DrawVisibleEntries(HWND window, const PaintContext& pc, FileList& list, size_t first) {
    const Layout& layout = pc.layout;
    const bool grid = pc.view.type == kIconDisplay;
    const int baseDepth = pc.view.type == kFullDisplay ? BaseDepth(window) : 0;
    int x = kGridLeft, y = 0, column = 0;
    size_t i = first;
    // A row is drawn when its top lies above usableBottom, even if its bottom runs past it.
    for (; i < list.size() && y < layout.usableBottom; ++i) {
        DirEntry& entry = list[i];
        if (grid) {
            // With 4 columns and first 8, entries 8 to 11 fill the row at y 0, and entry 12 wraps
            // to y rowHeight, unless that row starts at or below usableBottom.
            if (column == layout.columns) {
                column = 0;
                x = kGridLeft;
                y += layout.rowHeight;
                if (y >= layout.usableBottom) break;
            }
            AssignRects(entry, IconCellRects(layout, x, y, entry.textExtent));
            DrawName(pc, entry);
            x += layout.cellWidth;
            ++column;
        } else {
            const int indent = RowIndent(layout, pc.view.type, entry.depth, baseDepth);
            AssignRects(entry, ListRowRects(layout, indent, y, pc.cxNameMax, pc.cyNameMax));
            DrawName(pc, entry);
            DrawDetails(pc, entry);
            y += layout.rowHeight;
        }
        // The picture comes after the rectangles are assigned, so it is drawn at this paint's
        // place.
        DrawPicture(window, pc, entry);
    }
    // Entries past the last one drawn keep the empty rectangles ClearPreviousRects gave them.
    return i - first;
}

LayoutInput LayoutInputOf(HWND window) {
    LayoutInput in;
    in.type = GetRecordWord(window, Type);
    in.icon = GetRecordWord(window, Icon);
    in.cxNameMax = static_cast<int>(GetRecordWord(window, cxNameMax));
    in.cyNameMax = static_cast<int>(GetRecordWord(window, cyNameMax));
    RECT client{};
    GetClientRect(window, &client);
    in.clientWidth = client.right - client.left;
    in.clientHeight = client.bottom - client.top;
    // A zero cxIcon or cyIcon falls back to the system's icon size.
    in.cxIcon = cxIcon ? cxIcon : GetSystemMetrics(SM_CXICON);
    in.cyIcon = cyIcon ? cyIcon : GetSystemMetrics(SM_CYICON);
    in.cyStatusBar = cyCaptionBar;
    return in;
}

}  // namespace

int StripCellOf(const DirEntry& entry, bool fullDisplay) {
    // Programs, associated and unassociated files each have a fixed cell; any other kind picks its
    // cell by Full Display and its expanded state.
    switch (entry.kind) {
    case KIND_PROGRAM: return 0;
    case KIND_ASSOCIATED: return 16;
    case KIND_UNASSOCIATED: return 32;
    default: return fullDisplay ? (entry.expanded ? 84 : 65) : 48;
    }
}

Layout ComputeLayout(HWND window, HDC) {
    // The dc argument is not used; the layout comes from the window's records and client size
    // alone.
    if (!WindowFileList(window)) {
        MessageBeep(MB_ICONHAND);
        return Layout{};
    }
    Layout layout = ComputeLayoutValues(LayoutInputOf(window));
    SetRecordWord(window, nPageRows, layout.pageRows);
    SetRecordWord(window, cyRow, layout.rowHeight);
    return layout;
}

void PictureOf(HWND window, DirEntry& entry) {
    const RecordWord icon = GetRecordWord(window, Icon);
    // Small pictures come from the strip, and entries that are not directories keep their bitmap.
    if (icon == kInternalSmall || !IsDirectoryEntry(entry)) return;
    BuiltinIcon picture = ICON_FOLDER;
    // The parent entry is tried first, then Full Display's expanded state, then whether a live
    // window shows the folder.
    if (IsParentEntry(entry))
        picture = ICON_PFOLDER;
    else if (GetRecordWord(window, Type) == kFullDisplay)
        picture = entry.expanded ? ICON_SELFOLDER : ICON_FOLDER;
    else if (entry.hOpenWindow && IsWindow(entry.hOpenWindow))
        picture = ICON_SELFOLDER;
    // One built-in bitmap per picture size, shared by every entry that points at it.
    entry.hBitmap = hBuiltinBitmap[PictureSizeOf(icon)][picture];
}

void PaintEntries(HWND window, HDC dc) {
    FileList* list = WindowFileList(window);
    if (!list) return;  // its first read is under way: nothing to show yet
    // The old rectangles must go before drawing, so entries not drawn now keep no stale place.
    ClearPreviousRects(window, *list);
    PaintContext pc{dc, nullptr, ReadViewOptions(window), ComputeLayout(window, dc),
                    static_cast<int>(GetRecordWord(window, cxNameMax)), static_cast<int>(GetRecordWord(window, cyNameMax)),
                    static_cast<int>(GetRecordWord(window, cxSizeColumn)),
                    static_cast<int>(GetRecordWord(window, cxDateColumn)), 0};
    // The start of the detail columns depends on the display, on every entry of the list and, in
    // Full Display, on the window's directory depth.
    if (pc.view.type != kIconDisplay)
        pc.detailsLeft = DetailColumnsLeft(pc.layout, pc.view.type, *list,
                                           pc.view.type == kFullDisplay ? BaseDepth(window) : 0, pc.cxNameMax);
    // One memory context serves every picture of this paint.
    OwnedDC pictures(CreateCompatibleDC(dc));
    pc.pictures = pictures.get();
    Selection font(dc, GetRecordHandle<HFONT>(window, hFont));
    TextMapMode mapMode(dc);
    SetBkMode(dc, OPAQUE);

    // A negative nTopRow is treated as 0.
    const RecordWord top = std::max<RecordWord>(0, GetRecordWord(window, nTopRow));
    // nTopRow 3 with 5 columns gives first 15; storing it as nTopFile tells DecideGesture where
    // hit-testing begins.
    const size_t first = static_cast<size_t>(top) * static_cast<size_t>(pc.layout.columns);
    SetRecordWord(window, nTopFile, static_cast<RecordWord>(first));
    RememberPainted(window, first, DrawVisibleEntries(window, pc, *list, first));
}

void RemovePaintMemory(HWND window) { RemovePropA(window, kPaintedProp); }

void DrawEntryPicture(HWND window, DirEntry& entry) {
    // An entry scrolled out of view has no place: its empty rectangle would
    // put the picture over the first row.
    if (IsRectEmpty(&entry.iconRect)) return;
    WindowDC dc(window);
    if (!dc.get()) return;
    // ComputeLayoutValues is called directly, so no record words are written and no beep is
    // sounded; the name and column widths stay 0 because only the picture is drawn.
    PaintContext pc{dc.get(), nullptr, ReadViewOptions(window), ComputeLayoutValues(LayoutInputOf(window)), 0, 0, 0, 0, 0};
    OwnedDC pictures(CreateCompatibleDC(dc.get()));
    pc.pictures = pictures.get();
    DrawPicture(window, pc, entry);
}

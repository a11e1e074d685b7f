/*
 * Draws a line of text into a bitmap in the display's format for menu items, first shortening it
 * in its middle when a width limit is given. MakeTextPicture opens a display information context,
 * makes a memory context with the requested font selected, and gives MiddleEllipsis a width
 * function measured in that context. The extent of the shortened text then sizes the bitmap. Every
 * GDI handle is held by a gdiguard owner, so each early return gives it back and only the finished
 * bitmap goes to the caller.
 */
#include "pictures/textpicture.h"
#include "pictures/gdiguard.h"
#include "shell/shell.h"
#include <string>

namespace {

OwnedDC DisplayInformation() { return OwnedDC(CreateICA("DISPLAY", nullptr, nullptr, nullptr)); }

}  // namespace

int DisplayCellHeight() {
    OwnedDC ic = DisplayInformation();
    TEXTMETRICA display{};
    // With no display context or no metrics, 16 pixels is used.
    if (!ic || !GetTextMetricsA(ic.get(), &display)) return 16;
    return display.tmHeight;
}

std::string MiddleEllipsis(const std::string& text, int maxWidth,
                           const std::function<int(const std::string&)>& widthOf) {
    if (widthOf(text) <= maxWidth) return text;
    // The longest cut that fits: `kept` characters of the text, the larger
    // half from its start. Widths grow with `kept`, so a binary search finds it.
    const auto cut = [&text](size_t kept) {
        // For kept = 5 the head is 3 characters and the tail 2, giving "abc...yz".
        const size_t head = (kept + 1) / 2, tail = kept / 2;
        return text.substr(0, head) + "..." + text.substr(text.size() - tail);
    };
    // Starting `high` below the full length is sound because the whole text was just found too
    // wide; `low` = 0 yields "..." alone.
    size_t low = 0, high = text.size() - 1;  // `low` fits (or nothing does), `high + 1` is the whole text
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (widthOf(cut(middle)) <= maxWidth)
            low = middle;
        else
            high = middle - 1;
    }
    return cut(low);
}

HBITMAP MakeTextPicture(const LOGFONTA& logFont, const char* text, int length, COLORREF colour, int maxWidth) {
    if (!text || length <= 0) return nullptr;
    OwnedDC ic = DisplayInformation();
    if (!ic) return nullptr;
    OwnedObject font(CreateFontIndirectA(&logFont));
    OwnedDC memory(CreateCompatibleDC(ic.get()));
    if (!font.get() || !memory) return nullptr;
    SetMapMode(memory.get(), MM_TEXT);
    // Declared after `font` and `memory`, so it puts the previous font back before the memory
    // context and the font are deleted.
    Selection fontSelection(memory.get(), font.get());

    std::string shown(text, static_cast<size_t>(length));
    if (maxWidth > 0) {
        HDC dc = memory.get();
        shown = MiddleEllipsis(shown, maxWidth, [dc](const std::string& candidate) {
            SIZE size{};
            GetTextExtentPoint32A(dc, candidate.c_str(), static_cast<int>(candidate.size()), &size);
            return static_cast<int>(size.cx);
        });
    }
    // From here `text` points into `shown`, so the extent and the drawing both use the shortened
    // string.
    text = shown.c_str();
    length = static_cast<int>(shown.size());
    SIZE extent{};
    if (!GetTextExtentPoint32A(memory.get(), text, length, &extent) || extent.cx <= 0 || extent.cy <= 0)
        return nullptr;
    // The display's own format, so the menu draws it with a plain transfer.
    UINT planes = nPlanes ? nPlanes : GetDeviceCaps(ic.get(), PLANES);
    UINT bits = nBitsPixel ? nBitsPixel : GetDeviceCaps(ic.get(), BITSPIXEL);
    OwnedObject bitmap(CreateBitmap(extent.cx, extent.cy, planes, bits, nullptr));
    if (!bitmap.get()) return nullptr;
    {
        // Scoped so that the bitmap is selected out again before it is released to the caller.
        Selection bitmapSelection(memory.get(), bitmap.get());
        RECT all = {0, 0, extent.cx, extent.cy};
        FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(memory.get(), colour);
        SetBkColor(memory.get(), RGB(255, 255, 255));
        TextOutA(memory.get(), 0, 0, text, length);
    }
    return static_cast<HBITMAP>(bitmap.release());
}

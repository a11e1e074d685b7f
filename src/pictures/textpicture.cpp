#include "pictures/textpicture.h"
#include "pictures/gdiguard.h"
#include "shell/shell.h"

namespace {

OwnedDC DisplayInformation() { return OwnedDC(CreateICA("DISPLAY", nullptr, nullptr, nullptr)); }

}  // namespace

int DisplayCellHeight() {
    OwnedDC ic = DisplayInformation();
    TEXTMETRICA display{};
    if (!ic || !GetTextMetricsA(ic.get(), &display)) return 16;
    return display.tmHeight;
}

HBITMAP MakeTextPicture(const LOGFONTA& logFont, const char* text, int length, COLORREF colour) {
    if (!text || length <= 0) return nullptr;
    OwnedDC ic = DisplayInformation();
    if (!ic) return nullptr;
    OwnedObject font(CreateFontIndirectA(&logFont));
    OwnedDC memory(CreateCompatibleDC(ic.get()));
    if (!font.get() || !memory) return nullptr;
    SetMapMode(memory.get(), MM_TEXT);
    Selection fontSelection(memory.get(), font.get());

    SIZE extent{};
    if (!GetTextExtentPoint32A(memory.get(), text, length, &extent) || extent.cx <= 0 || extent.cy <= 0)
        return nullptr;
    // The display's own format, so the menu draws it with a plain transfer.
    UINT planes = nPlanes ? nPlanes : GetDeviceCaps(ic.get(), PLANES);
    UINT bits = nBitsPixel ? nBitsPixel : GetDeviceCaps(ic.get(), BITSPIXEL);
    OwnedObject bitmap(CreateBitmap(extent.cx, extent.cy, planes, bits, nullptr));
    if (!bitmap.get()) return nullptr;
    {
        Selection bitmapSelection(memory.get(), bitmap.get());
        RECT all = {0, 0, extent.cx, extent.cy};
        FillRect(memory.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(memory.get(), colour);
        SetBkColor(memory.get(), RGB(255, 255, 255));
        TextOutA(memory.get(), 0, 0, text, length);
    }
    return static_cast<HBITMAP>(bitmap.release());
}

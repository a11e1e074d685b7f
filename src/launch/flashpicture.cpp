// The picture of a FlashBack record: its text drawn once, in the display
// font's height, so the popup shows what kind of thing each entry is.
#include <cstring>
#include "launch/flashback.h"
#include "pictures/gdiguard.h"
#include "shell/shell.h"

namespace {

constexpr COLORREF kProgramColour = RGB(0, 0, 255);
constexpr COLORREF kBatchColour = RGB(255, 0, 0);
constexpr COLORREF kOtherColour = RGB(0, 0, 0);

}  // namespace

RunPictureStyle RunPictureStyleOf(const char* name, int kind) {
    RunPictureStyle style{};
    style.weight = kind == 0 ? FW_BOLD : FW_NORMAL;
    style.italic = kind == 1;
    style.underline = kind != 0 && kind != 1;
    const char* text = name ? name : "";
    if (std::strstr(text, ".exe"))
        style.colour = kProgramColour;
    else if (std::strstr(text, ".com") || std::strstr(text, ".bat"))
        style.colour = kBatchColour;
    else
        style.colour = kOtherColour;
    return style;
}

HBITMAP MakeRunFilePicture(const RunFileRecord& record) {
    const char* shown = record.text[0] ? record.text : record.name;
    const int length = static_cast<int>(strnlen(shown, sizeof record.text - 1));
    if (length == 0) return nullptr;

    OwnedDC ic(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    if (!ic) return nullptr;
    SetMapMode(ic.get(), MM_TEXT);
    TEXTMETRICA display{};
    GetTextMetricsA(ic.get(), &display);

    const RunPictureStyle style = RunPictureStyleOf(record.name, record.kind);
    LOGFONTA logFont{};
    logFont.lfHeight = display.tmHeight;
    logFont.lfWeight = style.weight;
    logFont.lfItalic = style.italic;
    logFont.lfUnderline = style.underline;
    lstrcpynA(logFont.lfFaceName, szDefaultFace, LF_FACESIZE);
    OwnedObject font(CreateFontIndirectA(&logFont));
    OwnedDC memory(CreateCompatibleDC(ic.get()));
    if (!font.get() || !memory) return nullptr;
    SetMapMode(memory.get(), MM_TEXT);
    Selection fontSelection(memory.get(), font.get());

    SIZE extent{};
    if (!GetTextExtentPoint32A(memory.get(), shown, length, &extent) || extent.cx <= 0 || extent.cy <= 0)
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
        SetTextColor(memory.get(), style.colour);
        SetBkColor(memory.get(), RGB(255, 255, 255));
        TextOutA(memory.get(), 0, 0, shown, length);
    }
    return static_cast<HBITMAP>(bitmap.release());
}

// The picture of a FlashBack record: its text drawn once, in the display
// font's height, so the popup shows what kind of thing each entry is.
#include <algorithm>
#include <cstring>
#include "launch/flashback.h"
#include "pictures/textpicture.h"
#include "shell/shell.h"

namespace {

constexpr COLORREF kProgramColour = RGB(0, 0, 255);
constexpr COLORREF kBatchColour = RGB(255, 0, 0);
constexpr COLORREF kOtherColour = RGB(0, 0, 0);

}  // namespace

int RunPictureWidthLimit() {
    // The popup's two columns take at most half the screen, leaving the other
    // half to the system menu it opens beside. Wider, it cannot fit there:
    // Wine then puts it under the pointer, and the click that opened it
    // chooses the entry it lands on.
    constexpr int kColumns = 2;
    const int screen = cxScreen ? cxScreen : GetSystemMetrics(SM_CXSCREEN);
    const int itemFrame = 2 * GetSystemMetrics(SM_CXMENUCHECK) + 4 * GetSystemMetrics(SM_CXEDGE);
    return std::max(64, screen / 2 / kColumns - itemFrame);
}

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
    const RunPictureStyle style = RunPictureStyleOf(record.name, record.kind);
    LOGFONTA logFont{};
    logFont.lfHeight = DisplayCellHeight();
    logFont.lfWeight = style.weight;
    logFont.lfItalic = style.italic;
    logFont.lfUnderline = style.underline;
    lstrcpynA(logFont.lfFaceName, szDefaultFace, LF_FACESIZE);
    return MakeTextPicture(logFont, shown, length, style.colour, RunPictureWidthLimit());
}

// The face list is not built yet: it stays empty, so every window draws in the
// default face. Window fonts are already made from the record's font fields.
#include "pictures/faces.h"
#include "shell/record.h"
#include "shell/shell.h"
#include <cstring>

namespace {
bool faceListCreated = false;
}

int EnumerateFaces(HWND) {
    faceListCreated = true;
    return 1;
}

void ReleaseFaceList() {
    if (!faceListCreated) {
        MessageBoxA(nullptr, "no font face to unload? - were unloaded", nullptr, MB_OK);
        return;
    }
    faceListCreated = false;
}

int FindFace(const char*) { return -1; }

HFONT CreateWindowFont(HFONT hOldFont, HWND hwnd) {
    if (hOldFont) DeleteObject(hOldFont);
    LOGFONTA font{};
    HDC dc = GetDC(hwnd);
    int points = static_cast<int>(GetRecordWord(hwnd, FontSize));
    font.lfHeight = -MulDiv(points ? points : 12, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(hwnd, dc);
    font.lfWeight = static_cast<LONG>(GetRecordWord(hwnd, FontWeight));
    font.lfItalic = GetRecordWord(hwnd, FontItalic) ? 1 : 0;
    font.lfUnderline = GetRecordWord(hwnd, FontUnderline) ? 1 : 0;
    font.lfStrikeOut = GetRecordWord(hwnd, FontStrikeout) ? 1 : 0;
    lstrcpynA(font.lfFaceName, szDefaultFace[0] ? szDefaultFace : "Arial", LF_FACESIZE);
    HFONT made = CreateFontIndirectA(&font);
    PostMessageA(hwnd, uFontChangedMsg, 0, 0);
    return made;
}

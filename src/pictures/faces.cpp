// The FaceList: installed font faces, sorted by name, with pictures of their
// names for the Font menu; and the fonts windows draw in.
#include "pictures/faces.h"
#include "pictures/textpicture.h"
#include "platform/scopeddc.h"
#include "platform/win31.h"
#include "shell/record.h"
#include "shell/shell.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

int FaceNameOrder(const void* a, const void* b) {
    return std::strncmp(static_cast<const FaceRecord*>(a)->enumLogFont.elfLogFont.lfFaceName,
                        static_cast<const FaceRecord*>(b)->enumLogFont.elfLogFont.lfFaceName, LF_FACESIZE);
}

namespace {

using FaceList = std::vector<FaceRecord>;

// Null until the list is built: the shutdown tells a list never built from an
// empty one.
std::unique_ptr<FaceList> faceList;

// Deletes every picture of the list; a picture that cannot be deleted is
// reported and the release goes on.
void DeletePictures(FaceList& list) {
    for (FaceRecord& face : list) {
        if (!face.hbitfont) continue;
        if (!DeleteObject(face.hbitfont)) {
            char text[96];
            std::snprintf(text, sizeof text, "%s lpFaces->hbitfont = %X", face.enumLogFont.elfLogFont.lfFaceName,
                          static_cast<unsigned>(reinterpret_cast<uintptr_t>(face.hbitfont)));
            MessageBoxA(nullptr, text, "WINMAIN hbitfont delete object Failed", MB_OK);
        }
        face.hbitfont = nullptr;
    }
}

// The face a window's font is made in. A FaceIndex that names no face (0, or
// a saved face no longer installed) is never used to read the list.
void WindowFaceName(RecordWord faceIndex, char out[LF_FACESIZE]) {
    const RecordWord count = FaceCount();
    RecordWord position = faceIndex - 100;
    if (faceIndex < 100 || position >= count) position = FindFace(szDefaultFace);
    // The default face by name even when it is not installed: the font
    // mapper then picks its nearest face (Arial becomes a sans-serif), where
    // the first face in byte order is often a fixed-pitch bitmap font.
    if (position < 0 && szDefaultFace[0]) {
        lstrcpynA(out, szDefaultFace, LF_FACESIZE);
        return;
    }
    if (position < 0 && count > 0) position = 0;
    const FaceRecord* face = FaceAt(static_cast<int>(position));
    lstrcpynA(out, face ? face->enumLogFont.elfLogFont.lfFaceName : "Arial", LF_FACESIZE);
}

// Pixels per logical inch of the window's context, or of the screen when the
// window has none.
int LogPixelsY(HWND hwnd) {
    WindowDC dc(hwnd);
    if (dc) {
        int oldMode = SetMapMode(dc.get(), MM_TEXT);
        int pixels = GetDeviceCaps(dc.get(), LOGPIXELSY);
        if (oldMode) SetMapMode(dc.get(), oldMode);
        if (pixels > 0) return pixels;
    }
    WindowDC screen(nullptr);
    return screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
}

}  // namespace

int CALLBACK ENUMFONTFAM(const LOGFONTA* enumLogFont, const TEXTMETRICA* textMetric, DWORD fontType, LPARAM list) {
    FaceList* faces = reinterpret_cast<FaceList*>(list);
    if (!faces || !enumLogFont) return 0;
    // Win32 delivers a family once per character set it covers; the list
    // holds each family once, as its first delivery described it.
    for (const FaceRecord& known : *faces)
        if (std::strncmp(known.enumLogFont.elfLogFont.lfFaceName, enumLogFont->lfFaceName, LF_FACESIZE) == 0) return 1;
    try {
        faces->emplace_back();  // value-initialized: every field nobody sets reads 0
    } catch (const std::bad_alloc&) {
        MessageBoxA(nullptr, "Unable To Allocate Memory For Font List", "Font List Allocate", MB_OK);
        return 0;
    }
    FaceRecord& face = faces->back();
    face.fontType = static_cast<uint16_t>(fontType);
    // Families are delivered as ENUMLOGFONT; the metrics are a NEWTEXTMETRIC
    // only for TrueType faces, a plain TEXTMETRIC otherwise.
    std::memcpy(&face.enumLogFont, enumLogFont, sizeof face.enumLogFont);
    face.enumLogFont.elfLogFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    if (textMetric)
        std::memcpy(&face.textMetric, textMetric,
                    (fontType & TRUETYPE_FONTTYPE) ? sizeof(NEWTEXTMETRICA) : sizeof(TEXTMETRICA));
    face.hbitfont = bWysiwyg ? MakeFacePicture(face.enumLogFont.elfLogFont.lfFaceName) : nullptr;
    Win31Yield();
    return 1;
}

int EnumerateFaces(HWND hwnd) {
    WaitCursor hourglass;
    if (faceList) DeletePictures(*faceList);
    faceList = std::make_unique<FaceList>();
    {
        WindowDC dc(hwnd);
        if (dc) EnumFontFamiliesA(dc.get(), nullptr, ENUMFONTFAM, reinterpret_cast<LPARAM>(faceList.get()));
    }
    if (!faceList->empty()) std::qsort(faceList->data(), faceList->size(), sizeof(FaceRecord), FaceNameOrder);
    return 1;
}

HBITMAP MakeFacePicture(const char* faceName) {
    if (!faceName || !faceName[0]) return nullptr;
    LOGFONTA logFont{};
    logFont.lfHeight = DisplayCellHeight();  // positive: a cell height, as the display's own font
    lstrcpynA(logFont.lfFaceName, faceName, LF_FACESIZE);
    return MakeTextPicture(logFont, faceName, lstrlenA(faceName));
}

void ReleaseFaceList() {
    if (!faceList) {
        MessageBoxA(nullptr, "no font face to unload? - were unloaded", nullptr, MB_OK);
        return;
    }
    DeletePictures(*faceList);
    faceList.reset();
}

int FindFace(const char* name) {
    if (!name || !faceList) return -1;
    int found = -1;
    // Face names are at most LF_FACESIZE - 1 characters, so comparing that
    // many and the terminator is an exact comparison.
    for (size_t i = 0; i < faceList->size(); ++i)
        if (std::strncmp((*faceList)[i].enumLogFont.elfLogFont.lfFaceName, name, LF_FACESIZE) == 0)
            found = static_cast<int>(i);
    return found;
}

int FaceCount() { return faceList ? static_cast<int>(faceList->size()) : 0; }

const FaceRecord* FaceAt(int position) {
    if (!faceList || position < 0 || static_cast<size_t>(position) >= faceList->size()) return nullptr;
    return &(*faceList)[position];
}

HFONT CreateWindowFont(HFONT hOldFont, HWND hwnd) {
    const RecordWord faceIndex = GetRecordWord(hwnd, FaceIndex);
    const RecordWord points = GetRecordWord(hwnd, FontSize);
    if (hOldFont) DeleteObject(hOldFont);

    LOGFONTA font{};
    WindowFaceName(faceIndex, font.lfFaceName);
    // Negative: the character height in pixels for the point size.
    font.lfHeight = -MulDiv(static_cast<int>(points), LogPixelsY(hwnd), 72);
    font.lfWeight = static_cast<LONG>(GetRecordWord(hwnd, FontWeight));
    font.lfItalic = GetRecordWord(hwnd, FontItalic) ? TRUE : FALSE;
    font.lfUnderline = GetRecordWord(hwnd, FontUnderline) ? TRUE : FALSE;
    font.lfStrikeOut = GetRecordWord(hwnd, FontStrikeout) ? TRUE : FALSE;
    HFONT made = CreateFontIndirectA(&font);

    // A window's first font must not make it scan a second time.
    if (hOldFont) PostMessageA(hwnd, uFontChangedMsg, 0, 0);
    return made;
}

// Pictures of icons at the three sizes, and the built-in icons with their
// eighteen pictures.
#include "pictures/icons.h"
#include "pictures/gdiguard.h"
#include "shell/shell.h"

HICON hBuiltinIcon[BUILTIN_ICONS];
HBITMAP hBuiltinBitmap[PICTURE_SIZES][BUILTIN_ICONS];

namespace {

const char* const kBuiltinIconNames[BUILTIN_ICONS] = {"FOLDER", "PFOLDER", "SELFOLDER", "FILE", "FILEA", "FILEE"};

// The system icon size; read here when start-up has not filled it in.
SIZE IconExtent() {
    return SIZE{cxIcon ? cxIcon : GetSystemMetrics(SM_CXICON), cyIcon ? cyIcon : GetSystemMetrics(SM_CYICON)};
}

}  // namespace

SIZE PictureExtent(PictureSize size) {
    SIZE icon = IconExtent();
    switch (size) {
    case PICTURE_SMALL: return SIZE{(2 * icon.cx) / 3, (2 * icon.cy) / 3};
    case PICTURE_LARGE: return SIZE{2 * icon.cx, 2 * icon.cy};
    default: return icon;
    }
}

HBITMAP MakeIconBitmap(PictureSize size, HICON icon) {
    SIZE target = PictureExtent(size), source = IconExtent();
    OwnedDC ic(CreateICA("DISPLAY", nullptr, nullptr, nullptr));
    if (!ic) return nullptr;
    OwnedDC targetDC(CreateCompatibleDC(ic.get()));
    OwnedDC sourceDC(CreateCompatibleDC(ic.get()));
    if (!targetDC || !sourceDC) return nullptr;
    // The display's own format, so painting is a plain block transfer.
    UINT planes = nPlanes ? nPlanes : GetDeviceCaps(ic.get(), PLANES);
    UINT bits = nBitsPixel ? nBitsPixel : GetDeviceCaps(ic.get(), BITSPIXEL);

    OwnedObject targetBitmap(CreateBitmap(target.cx, target.cy, planes, bits, nullptr));
    OwnedObject sourceBitmap(CreateBitmap(source.cx, source.cy, planes, bits, nullptr));
    if (!targetBitmap.get() || !sourceBitmap.get()) return nullptr;
    {
        Selection targetSel(targetDC.get(), targetBitmap.get());
        Selection sourceSel(sourceDC.get(), sourceBitmap.get());
        int oldMode = SetMapMode(sourceDC.get(), MM_TEXT);
        RECT all = {0, 0, source.cx, source.cy};
        // Transparent parts of the icon show the white beneath.
        FillRect(sourceDC.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (icon) DrawIcon(sourceDC.get(), 0, 0, icon);
        // The default BLACKONWHITE mode ANDs the rows and columns a reduction
        // drops, so thin dark lines survive in the small picture.
        StretchBlt(targetDC.get(), 0, 0, target.cx, target.cy, sourceDC.get(), 0, 0, source.cx, source.cy, SRCCOPY);
        if (oldMode) SetMapMode(sourceDC.get(), oldMode);
    }
    return static_cast<HBITMAP>(targetBitmap.release());
}

void LoadBuiltinIcons() {
    for (int i = 0; i < BUILTIN_ICONS; ++i) hBuiltinIcon[i] = LoadIconA(hInst, kBuiltinIconNames[i]);
}

void MakeBuiltinPictures() {
    for (int size = 0; size < PICTURE_SIZES; ++size)
        for (int i = 0; i < BUILTIN_ICONS; ++i)
            hBuiltinBitmap[size][i] = MakeIconBitmap(static_cast<PictureSize>(size), hBuiltinIcon[i]);
}

void ReleaseBuiltinIcons() {
    for (HICON& icon : hBuiltinIcon) {
        if (icon) DestroyIcon(icon);
        icon = nullptr;
    }
    for (auto& row : hBuiltinBitmap)
        for (HBITMAP& bitmap : row) {
            if (bitmap) DeleteObject(bitmap);
            bitmap = nullptr;
        }
}

// A window's view options, read from its record once and shared by the scan,
// the layout and the painting.
#pragma once
#include "pictures/icons.h"
#include "shell/record.h"

// Values of the Type field.
constexpr RecordWord kListDisplay = 0, kIconDisplay = 1, kFullDisplay = 2;
// Values of the Icon field: the strip's pictures, then the icon pictures at
// normal, small and large size.
constexpr RecordWord kInternalSmall = 0, kActualIcons = 1, kSmallIcons = 2, kLargeIcons = 3;

// Icon Display: a name takes at most this many average characters of its
// cell; a longer one is shortened there with an ellipsis (List and Full
// Display show it whole). Long names would otherwise make every cell as wide
// as the longest of them.
constexpr int kIconNameMaxChars = 20;

struct ViewOptions {
    RecordWord type, icon, showDll, showAssoc, showLong, showLongExe, showBy;
};

inline ViewOptions ReadViewOptions(HWND hwnd) {
    return {GetRecordWord(hwnd, Type),      GetRecordWord(hwnd, Icon),     GetRecordWord(hwnd, SHOWdll),
            GetRecordWord(hwnd, SHOWassoc), GetRecordWord(hwnd, SHOWlong), GetRecordWord(hwnd, SHOWlongexe),
            GetRecordWord(hwnd, SHOWby)};
}

// The size of the icon pictures an Icon value asks for (Internal small uses
// the strip instead and takes none).
inline PictureSize PictureSizeOf(RecordWord icon) {
    return icon == kActualIcons ? PICTURE_NORMAL : icon == kSmallIcons ? PICTURE_SMALL : PICTURE_LARGE;
}

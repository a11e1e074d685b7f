// One record of the FaceList: an installed font family and the picture of its
// name.
#pragma once
#include <windows.h>
#include <cstdint>

struct FaceRecord {
    uint16_t fontType;          // RASTER_FONTTYPE, DEVICE_FONTTYPE, TRUETYPE_FONTTYPE, combined
    HBITMAP hbitfont;           // the name drawn in the face; 0 without WYSIWYG
    ENUMLOGFONTA enumLogFont;   // elfLogFont.lfFaceName is the face name
    NEWTEXTMETRICA textMetric;
};

// qsort order of the FaceList: byte-wise by face name, letter case counting;
// negative, zero or positive.
int FaceNameOrder(const void* a, const void* b);

// Installed font faces with pictures of their names, and window fonts.
//
// The FaceList is built once at start-up, sorted byte-wise by face name, and
// lives until the shutdown. A face's position in it is its identity for the
// run: a window's FaceIndex is 100 plus that position.
#pragma once
#include <windows.h>
#include "pictures/facerecord.h"

// Builds the FaceList from the font families of hwnd's context; pictures of
// the names are made only when bWysiwyg is on. A list built before is
// released first. Returns 1.
int EnumerateFaces(HWND hwnd);

// The enumeration callback: appends one face to the std::vector<FaceRecord>
// that `list` points to. Returns 1 to go on, 0 when the list cannot grow.
int CALLBACK ENUMFONTFAM(const LOGFONTA* enumLogFont, const TEXTMETRICA* textMetric, DWORD fontType,
                         LPARAM list);

// A new bitmap of faceName written in that face, at the display's default
// cell height, black on white, exactly as large as the text. 0 on failure.
HBITMAP MakeFacePicture(const char* faceName);

// Frees the FaceList and its pictures, reporting failed deletions; reports a
// list that was never built.
void ReleaseFaceList();

// Position of the last face named exactly `name` (letter case counts), or -1.
int FindFace(const char* name);

// Read access for the Font menu: the number of faces, and the face at a
// position (nullptr out of range). Valid until the list is released.
int FaceCount();
const FaceRecord* FaceAt(int position);

// Makes the window's font from its record's font fields. Deletes hOldFont
// first when it is not 0, and then posts TARN_FONTCHANGED to hwnd; a
// window's first font is made without the message. A FaceIndex that names
// no face takes the default face by name (installed or, failing that, as the
// font mapper matches it), else the first face, else "Arial".
HFONT CreateWindowFont(HFONT hOldFont, HWND hwnd);

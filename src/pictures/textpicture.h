// Pictures of a line of text, for menus that show each item in its own face
// or style (the Font and FlashBack popups).
#pragma once
#include <windows.h>

// The cell height of the display's default font: the height such pictures
// are drawn at.
int DisplayCellHeight();

// A new bitmap in the display's format, exactly as large as `text` drawn in
// `font`, showing it in `colour` on white; nullptr for an empty text or when
// the system refuses. The caller owns it.
HBITMAP MakeTextPicture(const LOGFONTA& font, const char* text, int length, COLORREF colour = RGB(0, 0, 0));

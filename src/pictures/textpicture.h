// Pictures of a line of text, for menus that show each item in its own face
// or style (the Font and FlashBack popups).
#pragma once
#include <windows.h>
#include <functional>
#include <string>

// The cell height of the display's default font: the height such pictures
// are drawn at.
int DisplayCellHeight();

// A new bitmap in the display's format, exactly as large as `text` drawn in
// `font`, showing it in `colour` on white; nullptr for an empty text or when
// the system refuses. The caller owns it.
// With `maxWidth` above 0 a wider text is shortened in its middle
// (MiddleEllipsis) so that the picture is at most that wide.
HBITMAP MakeTextPicture(const LOGFONTA& font, const char* text, int length, COLORREF colour = RGB(0, 0, 0),
                        int maxWidth = 0);

// `text` shortened in its middle with "..." until `widthOf` finds it no
// wider than `maxWidth`: its start and its end are kept, so a deep path
// keeps its drive and its file's name. Whole when it fits; "..." alone when
// nothing more does.
std::string MiddleEllipsis(const std::string& text, int maxWidth, const std::function<int(const std::string&)>& widthOf);

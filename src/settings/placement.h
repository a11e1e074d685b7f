// Window placements kept in the [WindowInfo] sections of the settings files.
#pragma once
#include <windows.h>

// Writes the window's placement and scroll position under the first word of
// its title, in the window's own settings file.
void SavePlacement(HWND window);

// Applies the saved placement (count 12, or the older count 10), or shows the
// window when it has none. A value with any other count is ignored.
void RestorePlacement(HWND window);

// Reads one number at *cursor and moves the cursor past it and the character
// that ended it. Each "-" flips the sign; the end of the text is never passed.
long ParseNumber(const char** cursor);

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

// Start-up: opens one directory window for each key of [WindowInfo] in the
// start-up file `startFile`, in file order, through `open`. Keys are read
// whole (ReadSectionKeys): a key too long for the list is never opened cut.
using WindowOpener = HWND (*)(HWND opener, const char* path);
void ReopenStartWindows(const char* startFile, WindowOpener open);

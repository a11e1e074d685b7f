// Window placements kept in the [WindowInfo] sections of the settings files.
#pragma once
#include <windows.h>
#include <vector>

// Writes the window's placement and scroll position under the first word of
// its title, in the window's own settings file.
void SavePlacement(HWND window);

// Applies the saved placement (count 12, or the older count 10), or shows the
// window when it has none. A value with any other count is ignored.
void RestorePlacement(HWND window);

// The desktop (the virtual screen) and the size and spacing of the icons on it.
struct IconGrid {
    RECT desktop;
    SIZE icon;
    SIZE spacing;
};
IconGrid DesktopIconGrid();

// Where an icon goes at start-up. `saved` is its saved minimized position
// ((-1, -1) for none); it is kept when the icon placed there lies wholly on
// the desktop and overlaps none of the rectangles already `taken`. Otherwise
// the icon goes to the first free place of the desktop's icon grid, filled
// as Windows arranges icons: along the bottom from the left, then the rows
// above. An icon must never hide another (a double-click would open the
// wrong one) nor lie where nobody can reach it.
POINT ChooseIconPosition(POINT saved, const IconGrid& grid, const std::vector<RECT>& taken);

// A place for the icon of a window minimized now: `wanted` (its last icon
// place, or (-1, -1)) when free, else the first free place, as above, among
// the icons the program shows.
POINT FreeIconPlace(HWND window, POINT wanted);

// Start-up: applies an icon's saved placement with its icon position chosen
// as above, adds the place to `taken` and returns it.
POINT PlaceStartupIcon(HWND icon, const IconGrid& grid, std::vector<RECT>* taken);

// Where a directory window without a saved placement opens. `opener` is the
// window rectangle it cascades from (nullptr: none, it opens at the top-left
// of the desktop); `size` the size it would have, `step` one caption height.
// The new window lies `step` down and right of its opener, so both stay in
// sight for a drag between them; where it would leave the desktop or cover
// the row of icons at its bottom (`iconRow` high) it wraps back to the
// top-left. It is never larger than the desktop above the icon row less four
// steps, so a few windows cascade before the first wrap.
RECT ChooseWindowPlace(const RECT* opener, SIZE size, int step, const RECT& desktop, int iconRow);

// Whether a window's placement is worth keeping in a settings file: it is
// no longer shown normally at `home`, the normal rectangle it opened with.
// An empty `home` (not known) always is.
bool PlacementDiffers(const WINDOWPLACEMENT& now, const RECT& home);

// The height of the row of icons (the program's own and the drives') along
// the desktop's bottom: from the highest icon in its lower half to the
// bottom, and at least one row of the icon grid. `icons` are their rectangles.
int IconRowHeight(const IconGrid& grid, const std::vector<RECT>& icons);

// Reads one number at *cursor and moves the cursor past it and the character
// that ended it. Each "-" flips the sign; the end of the text is never passed.
long ParseNumber(const char** cursor);

// Start-up: opens one directory window for each key of [WindowInfo] in the
// start-up file `startFile`, in file order, through `open`. Keys are read
// whole (ReadSectionKeys): a key too long for the list is never opened cut.
using WindowOpener = HWND (*)(HWND opener, const char* path);
void ReopenStartWindows(const char* startFile, WindowOpener open);

// Painting a directory window: its entries in the window's display, font and
// picture size, straight onto the window's device context.
#pragma once
#include <windows.h>
#include "model/layout.h"
#include "model/direntry.h"

// The layout of the window as it is now (client size, options, measured
// texts); stores nPageRows and cyRow. Beeps and returns an empty layout when
// the window has no FileList.
Layout ComputeLayout(HWND window, HDC dc);

// Lays out and draws the visible entries, recording each one's rectangles;
// the rectangles of the entries drawn by the previous paint are cleared
// first, so an entry scrolled out of view is never hit.
void PaintEntries(HWND window, HDC dc);

// Gives a directory entry the shared picture its state calls for (parent,
// open or closed folder); a file keeps the picture the scan gave it.
void PictureOf(HWND window, DirEntry& entry);

// Forgets what the last paint drew (the window is closing).
void RemovePaintMemory(HWND window);

// Draws one entry's picture at its recorded place, on a context of its own;
// nothing for an entry that is not laid out (scrolled out of view).
void DrawEntryPicture(HWND window, DirEntry& entry);

// Draws an entry's name (`text`) into its text rectangle in the context's
// colours: whole, or in Icon Display (`inCell`) shortened with an ellipsis
// when it is wider than the rectangle the scan measured for it.
void DrawEntryName(HDC dc, const DirEntry& entry, const char* text, bool inCell);

// The x position of an entry's cell in the small-picture strip.
int StripCellOf(const DirEntry& entry, bool fullDisplay);

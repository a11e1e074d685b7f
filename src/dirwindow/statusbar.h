// The status bar of the directory windows: one program-wide line of counts,
// sizes and free space (or a progress line), painted by every bar.
#pragma once
#include <windows.h>
#include <cstddef>
#include "model/direntry.h"
#include "platform/dos.h"

// Room for the longest composition (ten-digit counts, the largest grouped
// sizes and the free-space suffix, about 140 characters) and for a progress
// line with a 255-character path, whole.
constexpr size_t kStatusTextSize = 320;

extern char statusText[kStatusTextSize];  // "Welcome" until the first line
extern char freeSpaceText[48];            // " (%s KB Free)", or empty
extern char freeSpaceDrive;               // drive of freeSpaceText; 0 asks again
extern RECT statusTextRect;               // the text area inside a bar

// The free-space query (DosGetDiskFree); tests put a fake in its place.
extern int (*lpfnDiskFree)(unsigned drive, DosDiskFree* out);

// What a line is composed from: counts and sums of sizes of a FileList.
struct StatusCounts {
    long folders = 0, markedFolders = 0;  // ".." counts as a folder
    long files = 0, markedFiles = 0;
    long long bytes = 0, markedBytes = 0;  // sums of file sizes
    long hiddenByView = 0;  // entries the view's filters left out; named at the end when any
    unsigned leftOut = 0;                  // entries no name reaches (FileList::leftOut)
};
StatusCounts CountEntries(const FileList& list);
// The counts line, without the free-space suffix; cut to outSize. Entries
// left out of the listing are named after the counts: ", 2 Unreadable
// Name(s) Not Listed".
void FormatStatusCounts(const StatusCounts& counts, char* out, size_t outSize);

// Writes the line of directory window dirWindow into statusText: its counts
// and the free space of its drive. A window without a FileList gives an
// empty line.
void ComposeStatusText(HWND dirWindow);

// Composes the window's line and shows it on its bar now.
void ShowStatusLine(HWND dirWindow);

// Makes the next composition ask for the free space again (after a scan or a
// deletion changed it).
void ForgetFreeSpace();
// Forgets the free space and shows the window's line again at once, when
// the window is still there (after files left its drive).
void ShowChangedFreeSpace(HWND dirWindow);

// Writes a progress line into statusText; `format` holds exactly one %s,
// which takes `text` ("Receiving %s", "Starting %s", "Renaming %s"). A line
// too long for the buffer is cut.
void SetStatusLine(const char* format, const char* text);

// statusTextRect for a bar whose parent has this client rectangle.
void SetStatusTextRect(const RECT& parentClient);

// Repaints the text area of a bar now.
void RedrawStatusText(HWND statusBar);

// A relief frame: the top-left pen on the top and left edges, the other on
// the bottom and right; each further frame of `thickness` lies one pixel
// outside the previous one.
void DrawFrame3D(HDC dc, const RECT& rect, HPEN topLeft, HPEN bottomRight, int thickness);

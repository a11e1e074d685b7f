// A directory window while its directory is read on a worker: the read's
// start, its count on the status line, its hand-over, and the refusals of
// what needs the list while it is being replaced.
#pragma once
#include <windows.h>

// DM_READ: starts reading the window's directory on a worker (the status line
// says "Reading..." and counts the entries found) or, when `now` or no
// worker can be had, scans it at once and shows the new list. 0 when the
// directory could not be read.
LRESULT OnRead(HWND window, bool now);

// Retitles the window with its drive's current label and reads its directory
// again (at once when `now`, else on a worker); closes the window when the
// directory can no longer be read.
void ReadAgain(HWND window, bool now);

// DM_READDONE: takes the read of that generation and shows the new list; a
// directory that could not be read closes the window.
void OnReadDone(HWND window, WPARAM generation);

// WM_TIMER: the status line follows the read's count.
void OnReadingTick(HWND window, WPARAM timer);

// True (after a beep) while the window's directory is being read: gestures
// and commands on entries are refused until the list that is coming. Drops
// are not: they need no list.
bool RefuseWhileReading(HWND window);

// The window goes: its read stops and frees what it gathered.
void StopReading(HWND window);

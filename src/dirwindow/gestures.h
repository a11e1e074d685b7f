// Marking and the pointer gestures of a directory window.
#pragma once
#include <windows.h>

// One gesture at a client point: GESTURE_PRESS, GESTURE_DOUBLECLICK or
// GESTURE_RIGHTPRESS (src/resources/dialogs.h).
void ClickEntry(HWND window, int x, int y, int gesture);
// A left press at a client point with its keys (MK_CONTROL, MK_SHIFT): marks
// as DecideGesture says. Returns the entry whose marks the press holds for a
// drag (a plain press on a marked entry), else -1.
int PressEntry(HWND window, POINT point, WPARAM keys);
// The release of a held press that did not become a drag: the press acts as
// a plain press on the entry (the others are unmarked, the entry stays marked).
void ReleaseHeldPress(HWND window, int entry);
void MarkAll(HWND window);
void UnmarkAll(HWND window);
// True when an entry that is not a directory is marked.
bool AnyFileMarked(HWND window);

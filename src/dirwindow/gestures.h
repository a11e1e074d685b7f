// Marking and the pointer gestures of a directory window.
#pragma once
#include <windows.h>

// One gesture at a client point: GESTURE_PRESS, GESTURE_DOUBLECLICK or
// GESTURE_RIGHTPRESS (src/resources/dialogs.h).
void ClickEntry(HWND window, int x, int y, int gesture);
void MarkAll(HWND window);
void UnmarkAll(HWND window);
// True when an entry that is not a directory is marked.
bool AnyFileMarked(HWND window);

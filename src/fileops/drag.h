// Dragging marked files out of a directory window.
#pragma once
#include <windows.h>

// Runs the drag from `window` to its end (the button's release).
void DragFiles(HWND window, POINT start);

// Dragging comes later; until then a drag does nothing.
#include "fileops/drag.h"

void DragFiles(HWND, POINT) {}

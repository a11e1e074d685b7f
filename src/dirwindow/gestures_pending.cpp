// Marking and the pointer gestures come with the gesture handling; until
// then a click changes nothing and nothing is ever marked.
#include "dirwindow/gestures.h"

void ClickEntry(HWND, int, int, int) {}
void MarkAll(HWND) {}
void UnmarkAll(HWND) {}
bool AnyFileMarked(HWND) { return false; }

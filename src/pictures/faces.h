// Installed font faces with pictures of their names, and window fonts.
#pragma once
#include <windows.h>

int EnumerateFaces(HWND hwnd);
// Frees the FaceList and its pictures, reporting failed deletions.
void ReleaseFaceList();
// Position of the last face named exactly `name`, or -1.
int FindFace(const char* name);
// Makes the window's font from its record; deletes hOldFont first.
HFONT CreateWindowFont(HFONT hOldFont, HWND hwnd);

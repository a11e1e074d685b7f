// Window placements kept in the [WindowInfo] sections of the settings files.
#pragma once
#include <windows.h>

void SavePlacement(HWND window);
void RestorePlacement(HWND window);
// Reads one number at *cursor and moves the cursor past it.
long ParseNumber(const char** cursor);

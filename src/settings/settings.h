// The settings files: which file a window reads, the options reader with its
// two levels of defaults, and the undelete program.
#pragma once
#include <windows.h>
#include <cstddef>

// The TaRn.ini that belongs to a window (its directory's, or the Windows
// directory's for the main window and the drive icons). out holds MAX_PATH.
void WindowIniFile(HWND window, char* out);

// Fills the option fields of the window's record from the settings files.
void ReadWindowOptions(HWND window);

// The undelete program's command line ([Undelete] Prog, "mwundel.exe" written
// back when missing or starting with "*").
void GetUndeleteCommand(char* out, size_t outSize);

// Runs the undelete program under the hourglass.
void RunUndeleteProgram();

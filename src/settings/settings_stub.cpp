// TEMPORARY: replaced by the settings implementation.
#include "settings/settings.h"
#include "settings/placement.h"
#include "shell/shell.h"
#include <cstdio>
// Every window gets the Windows-directory file, whatever its title.
void WindowIniFile(HWND, char* out) { lstrcpynA(out, szIniFile, MAX_PATH); }
void ReadWindowOptions(HWND) {}
// The default command, without reading or writing [Undelete] Prog.
void GetUndeleteCommand(char* out, size_t outSize) { lstrcpynA(out, "mwundel.exe", (int)outSize); }
void RunUndeleteProgram() {}
void SavePlacement(HWND) {}
void RestorePlacement(HWND) {}
// Reads nothing and leaves the cursor where it was.
long ParseNumber(const char**) { return 0; }

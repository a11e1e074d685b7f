// Starting programs and documents, and the Run and Associate dialogs.
#pragma once
#include <windows.h>

// Starts a command text on behalf of `window` (its directory is the working
// directory). 1 when a program was started; 0 after the failure was shown.
int LaunchFile(HWND window, const char* command);

void RunRunDialog(HWND window);
void RunAssociateDialog(HWND window);

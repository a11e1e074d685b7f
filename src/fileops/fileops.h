// The file commands of a directory window: the path dialogs, Delete Marked
// and the attribute toggles.
#pragma once
#include <windows.h>

void RunCopyDialog(HWND window);
void RunDeleteDialog(HWND window);
void RunNewDirectoryDialog(HWND window);
void RunRenameDialog(HWND window);
// Deletes the window's marked entries (the caller confirms and refreshes).
void DeleteMarked(HWND window);
// Toggles one DOS attribute bit of the clicked path.
void ToggleAttribute(HWND window, unsigned bit);

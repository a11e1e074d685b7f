// The file commands of a directory window: the path dialogs, Delete Marked
// and the attribute toggles.
#pragma once
#include <windows.h>

// The target a right-button menu leaves for the file commands: the clicked
// entry's full path and the window's directory (both the directory on the
// window's empty area). The path dialogs overwrite them with what was typed.
extern char szClickedPath[MAX_PATH];
extern char szDirectoryPath[MAX_PATH];

void RunCopyDialog(HWND window);
void RunDeleteDialog(HWND window);
void RunNewDirectoryDialog(HWND window);
void RunRenameDialog(HWND window);
// Deletes the window's marked entries (the caller confirms and refreshes).
void DeleteMarked(HWND window);
// Toggles one DOS attribute bit of the clicked path.
void ToggleAttribute(HWND window, unsigned bit);

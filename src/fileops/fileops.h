// The file commands of a directory window: the path dialogs, Delete Marked
// and the attribute toggles.
#pragma once
#include <windows.h>
#include <string>
#include "shell/clicktarget.h"  // the target a right-button menu leaves for the commands

void RunCopyDialog(HWND window);
void RunDeleteDialog(HWND window);
void RunNewDirectoryDialog(HWND window);
// Renames what the dialog names. True when that was a folder, with its old and
// new full paths, so the caller can follow the windows open on it.
bool RunRenameDialog(HWND window, std::string* folderFrom, std::string* folderTo);
// Deletes the window's marked entries (the caller confirms and refreshes).
void DeleteMarked(HWND window);
// Toggles one DOS attribute bit of the clicked path.
void ToggleAttribute(HWND window, unsigned bit);

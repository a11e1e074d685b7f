// The file commands of a directory window: the path dialogs, Delete Marked
// and the attribute toggles.
#pragma once
#include <windows.h>
#include <string>

// The target a right-button menu leaves for the file commands: the clicked
// entry's full path and the window's directory (both the directory on the
// window's empty area). Written only while no file operation runs (the menu
// is refused meanwhile); the commands copy them as they start and never
// write them.
extern char szClickedPath[MAX_PATH];
extern char szDirectoryPath[MAX_PATH];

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

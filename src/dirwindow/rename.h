// The in-place rename editor: one for the whole program, over the text of
// the entry being renamed.
#pragma once
#include <windows.h>

// The editor, 0 when none is open.
extern HWND hRenameEdit;

void StartInPlaceRename(HWND window, int entry);
// Enter: renames the entry to the typed name and refreshes the window.
void CommitInPlaceRename(HWND window);
// Closes the editor without renaming.
void CancelInPlaceRename(HWND window);

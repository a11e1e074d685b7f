// Deleting files: one file with the read-only question, the marked entries
// of a directory window, the files dropped on the program's own icon.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

enum DeleteOutcome { DELETE_DONE, DELETE_SKIPPED, DELETE_FAILED };

// What OK at the read-only question clears before the delete: the
// read-only bit alone, or every attribute bit (Delete Marked).
enum ReadOnlyAnswer { CLEAR_READONLY_BIT, CLEAR_ALL_BITS };

// Deletes the file at `path` whose attributes are `attributes`. A read-only
// file is asked about first, after a beep ("%s Is Read Only.  Delete
// Anyway?", caption "Warning", owner `owner`): Cancel skips it. Failures are
// only reported by the outcome; each caller tells the user its own way.
DeleteOutcome DeleteFileAsked(HWND owner, const char* path, unsigned attributes, ReadOnlyAnswer answer);

// "Delete Marked Files?" (caption "Confirm", owner the window): true for Yes.
bool ConfirmDeleteMarked(HWND window);

// Files dropped on the main window: each deleted with the read-only
// question (owner the main window); a failed delete is silent.
void DeleteDroppedFiles(HWND owner, const std::vector<std::string>& names);

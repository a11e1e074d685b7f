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

// Moves the file at `path` whose attributes are `attributes` to the Trash. A
// read-only file is asked about first, after a beep ("%s Is Read Only.
// Delete Anyway?", caption "Warning", owner `owner`): Cancel skips it, and so
// does No at the shell's question where the Trash cannot take the file.
// Failures are only reported by the outcome; each caller tells the user its
// own way.
DeleteOutcome DeleteFileAsked(HWND owner, const char* path, unsigned attributes, ReadOnlyAnswer answer);

// The question naming the marked entries ("Move a.txt To The Trash?", or the
// count and the first names; caption "Confirm", owner the window): true for
// Yes. Nothing marked asks nothing and beeps.
bool ConfirmDeleteMarked(HWND window);

// Files and folders dropped on the main window: one question naming them,
// then each goes to the Trash, a read-only file after its own question
// (owner the main window); what cannot be deleted is reported.
void DeleteDroppedFiles(HWND owner, const std::vector<std::string>& names);

// The path dialogs COPYMENU, DELETEMENU, RENAMEMENU and NEWDIRMENU: one
// procedure, with the texts it shows and the buffers it fills kept in the
// dialog (its creation parameter).
//
// Each dialog works on its own copies: it reads the clicked path once as it
// opens and never writes the program-wide paths, and it is refused (a beep)
// while another file operation runs, before it reads anything.
#pragma once
#include <windows.h>
#include <string>

struct PathDialog {
    const char* name;        // the template
    const char* sourceText;  // edit 201 at the start (null: the dialog has none)
    const char* editText;    // edit 101 at the start
    char* sourceOut;         // 256 bytes: edit 201 at OK
    char* editOut;           // 256 bytes: edit 101 at OK
};

// The dialog opens with the focus in edit 101 and the caret at the end of
// its text, nothing selected: the user goes on typing where the path ends.
INT_PTR CALLBACK PathDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally; true for "&Ok".
bool RunPathDialog(HWND owner, PathDialog& dialog);

// A path typed into a dialog, taken against the window's `directory`: a
// bare or relative name lies in that directory, a path from the root ("\x")
// on its drive; a path with a drive and a backslash, or a network path,
// stays as typed. Blanks around the text are dropped; empty stays empty.
std::string ResolveTypedPath(const std::string& directory, const std::string& typed);

// Where the Copy dialog sends `source` when the typed destination is a
// folder (an existing directory, or a path ending in a backslash): a file
// goes into it under its own name, a pattern or a directory's entries go to
// its "*.*". Any other destination names the new file itself.
std::string CopyDestinationFor(const std::string& source, const std::string& destination);

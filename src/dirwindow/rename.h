// The in-place rename editor: one for the whole program, over the text of
// the entry being renamed. Enter renames the entry within its own directory
// and rescans the window; Esc, losing the focus, or anything that changes
// the window discards it.
#pragma once
#include <windows.h>
#include <cstddef>

// The editor, 0 when none is open.
extern HWND hRenameEdit;

// The beep of a refused character or a failed rename (MessageBeep; tests
// put a recorder in its place).
extern BOOL (WINAPI *lpfnRenameBeep)(UINT type);

// Opens the editor over the text of entry `entry` of the window's FileList,
// holding the entry's name (its full path with Full Names on), bordered and
// wide enough for that text. It takes the keyboard focus with its text
// selected, so the next keys edit the name.
void StartInPlaceRename(HWND window, int entry);
// True for a key message of the open editor: the message loop hands it to
// the editor instead of translating it into the window's commands, so that
// Del edits the name rather than deleting the marked files.
bool RenameEditorTakesKey(const MSG& msg);
// Enter: renames the entry to the typed name and refreshes the window.
void CommitInPlaceRename(HWND window);
// Closes the editor without renaming.
void CancelInPlaceRename(HWND window);
// The FileList index of the entry under rename (meaningful while the editor
// exists).
int RenameIndex();

// What ALPHAEDITPROC does with a typed character.
enum class TypedCharacter {
    Take,         // passed to the edit control, its answer returned (backspace, the dot)
    TakeQuietly,  // passed to the edit control, 0 returned
    Ignore,       // dropped without a sound (tab; Enter's and Esc's characters)
    Refuse,       // dropped with a beep
};
TypedCharacter ClassifyTypedCharacter(unsigned code);

// The new full name for the text typed into the editor, for an entry in
// `entryDirectory`. A bare name is joined to the directory. A full path is
// taken only when it names the same directory (as the editor shows it with
// Full Names on), since the rename is in place and never moves the entry
// elsewhere. Long names are taken whole: blanks, several dots, up to the
// platform's limit. False (nothing to rename to) for a name Win32 cannot
// hold (DosIsValidName: empty, "." or "..", a wildcard, ':' or '/', a
// control character, a trailing blank or dot), a path into another
// directory or drive, or a result that does not fit.
bool RenameTargetFor(const char* entryDirectory, const char* typed, char* out, size_t outSize);

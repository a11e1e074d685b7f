// The path dialogs COPYMENU, DELETEMENU, RENAMEMENU and NEWDIRMENU: one
// procedure, with the texts it shows and the buffers it fills kept in the
// dialog (its creation parameter).
#pragma once
#include <windows.h>

struct PathDialog {
    const char* name;        // the template
    const char* sourceText;  // edit 201 at the start (null: the dialog has none)
    const char* editText;    // edit 101 at the start
    char* sourceOut;         // 256 bytes: edit 201 at OK
    char* editOut;           // 256 bytes: edit 101 at OK
};

INT_PTR CALLBACK PathDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally; true for "&Ok".
bool RunPathDialog(HWND owner, PathDialog& dialog);

// The Run dialog (RUNMENU) and the Associate dialog (ASSOCMENU). Each gets
// its data through its creation parameter (DialogBoxParam, CreateDialogParam)
// and keeps it in the dialog (DWLP_USER); the ids are those of
// resources/dialogs.h, the templates those of resources/tarn.rc.
#pragma once
#include <windows.h>

struct RunDialogData {
    HWND window;          // launches are made for this window (its directory)
    const char* initial;  // the command line shown at the start
    char command[256];    // what "&Ok" read and launched
};
// Ends with 1 after a launch; stays open, showing the failure, when the
// launch fails; ends with 0 on "E&xit".
INT_PTR CALLBACK RUNMENUMSGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

struct AssociateDialogData {
    const char* clickedPath;  // its extension, association and description are shown
    char extension[256];      // the extension written or deleted ("&Ok" ending the dialog)
};
// Ends with 1 after a write or a delete, 0 on "E&xit".
INT_PTR CALLBACK ASSOCMENUMSGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// The Browse buttons' file-open dialog, "Find A File To Run": true with the
// chosen file's full path in `out` (256 bytes); false when cancelled.
bool BrowseForProgram(HWND owner, char* out, size_t size);

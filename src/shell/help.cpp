/*
 * Loads the help text from an RCDATA resource and shows it in a modal dialog. HelpText copies the
 * resource up to its size or its first zero byte and rewrites every line end as CR LF, which the
 * dialog's text control needs for line breaks. The dialog procedure puts that text in on
 * WM_INITDIALOG and ends the dialog on OK, Cancel or close.
 */
#include "shell/help.h"
#include "resources/dialogs.h"
#include "shell/shell.h"

namespace {

// Falls back to the running program's own module while the start-up has not yet set hInst.
HINSTANCE Module() { return hInst ? hInst : GetModuleHandleA(nullptr); }

INT_PTR CALLBACK HELPBOXPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, IDC_HELP_TEXT, HelpText().c_str());
        // The button has the focus, so the text is not shown all selected.
        SetFocus(GetDlgItem(dialog, IDC_OK));
        // FALSE because the focus was set by hand; TRUE would let the dialog move the focus to its
        // first control.
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_OK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
        return TRUE;
    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
    }
    return FALSE;
}

}  // namespace

std::string HelpText() {
    HRSRC found = FindResourceA(Module(), RES_HELPTEXT, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!found) return "";
    HGLOBAL loaded = LoadResource(Module(), found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) return "";
    const DWORD size = SizeofResource(Module(), found);
    std::string text;
    // The extra fortieth is room for the CRs added, e.g. 4000 bytes reserve 4100.
    text.reserve(size + size / 40);
    // The resource need not end in a zero, so the size bounds the copy; a zero byte ends it early.
    for (DWORD i = 0; i < size && bytes[i]; ++i) {
        // Example: "a\r\nb\n" becomes "a\r\nb\r\n", and a lone CR is dropped.
        if (bytes[i] == '\r') continue;  // every line end becomes CR LF once
        if (bytes[i] == '\n') text += '\r';
        text += bytes[i];
    }
    return text;
}

void ShowHelp(HWND owner) { DialogBoxParamA(Module(), DLG_HELPBOX, owner, HELPBOXPROC, 0); }

// The Run dialog: a command line typed or browsed for, run or printed for
// the window that opened the dialog. A launch that fails leaves the dialog
// open with its text, so that it can be corrected.
#include <windows.h>
#include <commdlg.h>
#include <cstdio>
#include "shell/clicktarget.h"
#include "launch/launch.h"
#include "launch/launchdialogs.h"
#include "resources/dialogs.h"
#include "shell/shell.h"

namespace {

// Allows 255 characters in the edit box: that fits `command[256]` with its terminator, and
// PlanLaunch refuses anything longer.
constexpr int kCommandLength = 255;

HINSTANCE Module() { return hInst ? hInst : GetModuleHandleA(nullptr); }

// Gives the pointer OnInitRunDialog stored, or null before WM_INITDIALOG has run.
RunDialogData* DataOf(HWND dialog) { return reinterpret_cast<RunDialogData*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

void OnInitRunDialog(HWND dialog, RunDialogData* data) {
    // Stored first so that every later WM_COMMAND can find the data through DataOf.
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(data));
    SendDlgItemMessageA(dialog, IDC_RUN_COMMAND, EM_LIMITTEXT, kCommandLength, 0);
    CheckRadioButton(dialog, IDC_RUN_RUN, IDC_RUN_PRINT, IDC_RUN_RUN);
    SetDlgItemTextA(dialog, IDC_RUN_COMMAND, data && data->initial ? data->initial : "");
}

void OnRun(HWND dialog, RunDialogData& data) {
    GetDlgItemTextA(dialog, IDC_RUN_COMMAND, data.command, sizeof data.command);
    // Must be set before LaunchFile, which reads and clears printRequest at its start, so the
    // choice applies to this launch only.
    printRequest = IsDlgButtonChecked(dialog, IDC_RUN_PRINT) == BST_CHECKED ? 1 : 0;
    if (LaunchFile(data.window, data.command)) {
        EndDialog(dialog, 1);
        return;
    }
    // LaunchFile has already shown its failure; the dialog stays open and comes back to the front
    // with the text ready to correct.
    SetActiveWindow(dialog);
}

void OnBrowse(HWND dialog) {
    char file[256];
    if (BrowseForProgram(dialog, file, sizeof file)) SetDlgItemTextA(dialog, IDC_RUN_COMMAND, file);
}

}  // namespace

bool BrowseForProgram(HWND owner, char* out, size_t size) {
    char filter[] = "Executable Files(*.exe)|*.exe|All Files(*.*)|*.*|";
    // Turning each '|' into '\0' gives the list of null-separated pairs GetOpenFileName expects;
    // the trailing '|' and the array's own terminator make the closing double null.
    for (char& c : filter)
        if (c == '|') c = '\0';
    char file[256] = "";
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrTitle = "Find A File To Run";
    request.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_SHOWHELP | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&request)) return false;
    std::snprintf(out, size, "%s", file);
    return true;
}

INT_PTR CALLBACK RUNMENUMSGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        OnInitRunDialog(dialog, reinterpret_cast<RunDialogData*>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK:
            if (RunDialogData* data = DataOf(dialog)) OnRun(dialog, *data);
            return TRUE;
        case IDC_RUN_BROWSE: OnBrowse(dialog); return TRUE;
        case IDC_EXIT: EndDialog(dialog, 0); return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        // Closing is handled as "E&xit", so the dialog ends with 0.
        PostMessageA(dialog, WM_COMMAND, IDC_EXIT, 0);
        return TRUE;
    }
    return FALSE;
}

void RunRunDialog(HWND window) {
    // `data` lives on this frame until the modal DialogBoxParamA returns, which keeps the pointer
    // in DWLP_USER valid throughout.
    RunDialogData data{window, szClickedPath, ""};
    DialogBoxParamA(Module(), DLG_RUNMENU, window, RUNMENUMSGPROC, reinterpret_cast<LPARAM>(&data));
}

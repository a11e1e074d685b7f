// The file commands of a directory window that start with a path dialog,
// and the attribute toggles. Each reports a failure by a beep alone and
// refreshes the window afterwards.
#include "fileops/pathdialogs.h"
#include "fileops/delete.h"
#include "fileops/fileops.h"
#include "fileops/prompts.h"
#include "fileops/walk.h"
#include "dirwindow/dirwindow.h"
#include "platform/dos.h"
#include "resources/dialogs.h"
#include "shell/shell.h"

namespace {

constexpr int kPathLength = MAX_PATH;  // with the terminator

void InitPathDialog(HWND dialog, const PathDialog& data) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&data));
    for (int id : {IDC_PATH_SOURCE, IDC_PATH_EDIT})
        if (GetDlgItem(dialog, id)) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kPathLength - 1, 0);
    if (data.sourceText) SetDlgItemTextA(dialog, IDC_PATH_SOURCE, data.sourceText);
    SetDlgItemTextA(dialog, IDC_PATH_EDIT, data.editText ? data.editText : "");
}

void ReadPathDialog(HWND dialog, const PathDialog& data) {
    if (data.sourceOut) GetDlgItemTextA(dialog, IDC_PATH_SOURCE, data.sourceOut, kPathLength);
    if (data.editOut) GetDlgItemTextA(dialog, IDC_PATH_EDIT, data.editOut, kPathLength);
}

void Fail() { fileOpsUi.beep(MB_ICONQUESTION); }

HINSTANCE Module() { return hInst ? hInst : GetModuleHandleA(nullptr); }

}  // namespace

INT_PTR CALLBACK PathDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto* data = reinterpret_cast<const PathDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        InitPathDialog(dialog, *reinterpret_cast<const PathDialog*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_OK && data) {
            ReadPathDialog(dialog, *data);
            EndDialog(dialog, 1);
        } else if (LOWORD(wParam) == IDC_EXIT) {
            EndDialog(dialog, 0);
        }
        return TRUE;
    case WM_CLOSE:
        PostMessageA(dialog, WM_COMMAND, IDC_EXIT, 0);
        return TRUE;
    }
    return FALSE;
}

bool RunPathDialog(HWND owner, PathDialog& dialog) {
    return DialogBoxParamA(Module(), dialog.name, owner, PathDialogProc, reinterpret_cast<LPARAM>(&dialog)) == 1;
}

void RunCopyDialog(HWND window) {
    PathDialog dialog{DLG_COPYMENU, szClickedPath, szClickedPath, szClickedPath, szDirectoryPath};
    if (!RunPathDialog(window, dialog)) return;
    if (CopyPath(szClickedPath, szDirectoryPath) != 0) {
        Fail();
        return;
    }
    UpdateDirectoryWindow(window);
}

void RunDeleteDialog(HWND window) {
    PathDialog dialog{DLG_DELETEMENU, nullptr, szClickedPath, nullptr, szClickedPath};
    if (!RunPathDialog(window, dialog)) return;
    {
        FileOperation operation;
        if (!operation.admitted()) return;
        unsigned attributes = 0;
        DosGetFileAttr(szClickedPath, &attributes);
        const DeleteOutcome outcome = DeleteFileAsked(window, szClickedPath, attributes, CLEAR_READONLY_BIT);
        if (outcome == DELETE_SKIPPED) return;  // Cancel changes nothing, not even the window
        if (outcome == DELETE_FAILED) Fail();
    }
    UpdateDirectoryWindow(window);
}

void RunRenameDialog(HWND window) {
    PathDialog dialog{DLG_RENAMEMENU, szClickedPath, szClickedPath, szClickedPath, szDirectoryPath};
    if (!RunPathDialog(window, dialog)) return;
    {
        FileOperation operation;
        if (!operation.admitted()) return;
        if (DosRename(szClickedPath, szDirectoryPath) != 0) Fail();
    }
    UpdateDirectoryWindow(window);
}

void RunNewDirectoryDialog(HWND window) {
    PathDialog dialog{DLG_NEWDIRMENU, nullptr, szDirectoryPath, nullptr, szDirectoryPath};
    if (!RunPathDialog(window, dialog)) return;
    {
        FileOperation operation;
        if (!operation.admitted()) return;
        if (DosMkDir(szDirectoryPath) != 0) Fail();
    }
    UpdateDirectoryWindow(window);
}

void ToggleAttribute(HWND window, unsigned bit) {
    {
        FileOperation operation;
        if (!operation.admitted()) return;
        unsigned attributes = 0;
        if (DosGetFileAttr(szClickedPath, &attributes) != 0 || DosSetFileAttr(szClickedPath, attributes ^ bit) != 0)
            Fail();
    }
    UpdateDirectoryWindow(window);
}

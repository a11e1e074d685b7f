/*
 * Drives the modeless COPYABORT window through which a copy reports to the user. Begin creates the
 * window and fills its lines, Progress writes a line only when its text changes, Poll passes
 * waiting messages on and returns the button request, and End gives the keyboard back and destroys
 * the window and any extracted icon. CopyAbortProc keeps the ProgressWindow pointer and turns Stop
 * and Cancel into requests. PumpCopyMessages lets other windows run while skipping keys that would
 * start a menu loop.
 */
#include "fileops/progress.h"
#include "fileops/prompts.h"
#include "pictures/icons.h"
#include "resources/dialogs.h"
#include "shell/messages.h"
#include "shell/shell.h"
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct QuestionStyle {
    UINT beep;
    const char* caption;
    UINT flags;
};

// Replace and create-failed questions get Yes/No/Cancel with a question beep. Any other question
// is an error with OK/Cancel and a hand beep.
QuestionStyle StyleOf(CopyQuestion question) {
    switch (question) {
    case ASK_REPLACE: return {MB_ICONQUESTION, kCaptionCopyWarning, MB_ICONQUESTION | MB_YESNOCANCEL};
    case ASK_MOVE_REPLACE: return {MB_ICONQUESTION, kCaptionMoveWarning, MB_ICONQUESTION | MB_YESNOCANCEL};
    case ASK_CREATE_FAILED: return {MB_ICONQUESTION, kCaptionWarning, MB_ICONQUESTION | MB_YESNOCANCEL};
    default: return {MB_ICONHAND, kCaptionError, MB_ICONQUESTION | MB_OKCANCEL};
    }
}

HINSTANCE Module() { return hInst ? hInst : GetModuleHandleA(nullptr); }

// Lowers a copy in place with the system's case mapping; an empty string is left alone.
std::string Lowered(const char* text) {
    std::string lower = text;
    if (!lower.empty()) CharLowerBuffA(&lower[0], static_cast<DWORD>(lower.size()));
    return lower;
}

}  // namespace

int ProgressWindow::Ask(CopyQuestion question, const char* text) {
    const QuestionStyle style = StyleOf(question);
    fileOpsUi.beep(style.beep);
    return fileOpsUi.ask(nullptr, text, style.caption, style.flags);
}

void ProgressWindow::Refused(const char*) { fileOpsUi.beep(MB_ICONHAND); }

bool ProgressWindow::Begin(const char* source, const char* destination, unsigned sourceAttributes) {
    // Destroys a window and icon left from a previous file before the new ones come.
    End();
    // Resets the request for each file, so a Stop pressed for the last file does not stop this
    // one.
    request_ = REQUEST_NONE;
    percentShown_[0] = '\0';
    phaseShown_ = -1;
    {
        WaitCursor wait;
        previousActive_ = GetActiveWindow();
        // This object is the creation parameter, which CopyAbortProc keeps in DWLP_USER.
        dialog_ = CreateDialogParamA(Module(), DLG_COPYABORT, hMainWnd, CopyAbortProc, reinterpret_cast<LPARAM>(this));
        if (!dialog_) {
            fileOpsUi.beep(MB_ICONHAND);
            fileOpsUi.ask(nullptr, kTextNoCopyWindow, nullptr, MB_ICONSTOP | MB_OK);
            return false;
        }
        ShowWindow(dialog_, SW_SHOWNORMAL);
        // The first pump lets the window paint; a button pressed now is kept in request_.
        PumpCopyMessages(dialog_, request_);
    }
    SetDlgItemTextA(dialog_, IDC_COPY_SOURCE, source);
    SetDlgItemTextA(dialog_, IDC_COPY_DEST, destination);
    const std::string lower = Lowered(source);
    HICON icon = ResolveIcon(source, sourceAttributes);
    // Only an icon extracted for a program, not the shared built-in one, is kept here to be
    // destroyed at End.
    if (IsIconProgramPath(lower.c_str()) && icon != hBuiltinIcon[ICON_FILEE]) ownedIcon_ = icon;
    SendDlgItemMessageA(dialog_, IDC_COPY_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    return true;
}

void ProgressWindow::Progress(CopyPhase phase, int percent) {
    if (!dialog_) return;
    static const char* const kPhases[] = {"Reading", "Writing", "Done"};
    // Sized as percentShown_, so the copy below fits exactly.
    char text[sizeof percentShown_] = "";
    // At 37 the line reads "37% Complete". A negative percent leaves the text empty and the line
    // untouched.
    if (phase == PHASE_DONE)
        std::snprintf(text, sizeof text, "100%%");
    else if (percent == 0)
        std::snprintf(text, sizeof text, "0%%");
    else if (percent > 0)
        std::snprintf(text, sizeof text, "%d%% Complete", percent);
    if (text[0] && std::strcmp(text, percentShown_) != 0) {
        SetDlgItemTextA(dialog_, IDC_COPY_PERCENT, text);
        std::memcpy(percentShown_, text, sizeof text);
    }
    if (phase != phaseShown_) {
        // The phase indexes kPhases, so it must be one of its three entries.
        SetDlgItemTextA(dialog_, IDC_COPY_PHASE, kPhases[phase]);
        phaseShown_ = phase;
    }
}

CopyRequest ProgressWindow::Poll() {
    // Answers Cancel once the window is gone.
    if (!dialog_ || !IsWindow(dialog_)) return REQUEST_CANCEL;  // closed under the copy: its owner went
    PumpCopyMessages(dialog_, request_);
    return request_;
}

void ProgressWindow::End() {
    if (dialog_ && IsWindow(dialog_)) {
        // The window the user worked in gets the keyboard back, not the
        // progress window's owner (the program's icon).
        if (GetActiveWindow() == dialog_ && previousActive_ && IsWindow(previousActive_) &&
            IsWindowVisible(previousActive_))
            SetActiveWindow(previousActive_);
        DestroyWindow(dialog_);
    }
    previousActive_ = nullptr;
    dialog_ = nullptr;
    // Freed only after the window that showed it is destroyed.
    if (ownedIcon_) DestroyIcon(ownedIcon_);
    ownedIcon_ = nullptr;
}

INT_PTR CALLBACK CopyAbortProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG stores the pointer; commands before that are not handled.
    auto* progress = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        SetFocus(GetDlgItem(dialog, IDC_COPY_STOP));
        SetDlgItemTextA(dialog, IDC_COPY_SOURCE, "");
        SetDlgItemTextA(dialog, IDC_COPY_DEST, "");
        SetDlgItemTextA(dialog, IDC_COPY_PERCENT, "");
        return FALSE;  // the focus is set
    case WM_COMMAND:
        if (!progress) return FALSE;
        if (LOWORD(wParam) == IDC_COPY_STOP) progress->Request(REQUEST_STOP);
        if (LOWORD(wParam) == IDC_COPY_CANCEL) progress->Request(REQUEST_CANCEL);
        return TRUE;
    case WM_SYSCOMMAND:
        // No keyboard menu on this window: its loop would stop the copy.
        if ((wParam & 0xFFF0) == SC_KEYMENU) {
            // A zero result with TRUE marks the command handled, so no menu loop starts.
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

bool StartsKeyboardMenu(const MSG& msg, HWND dialog) {
    switch (msg.message) {
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // A lone Alt or F10 let go: the window's menu would take the keyboard.
        return msg.wParam == VK_MENU || msg.wParam == VK_LMENU || msg.wParam == VK_RMENU || msg.wParam == VK_F10;
    case WM_SYSCHAR:
        // Alt+Space or Alt+letter: only the progress window's own buttons
        // ("&Stop", "&Cancel") answer one; elsewhere it opens a menu.
        return !dialog || (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd));
    }
    return false;
}

bool PumpCopyMessages(HWND dialog, CopyRequest& request) {
    MSG msg;
    // Stops as soon as a request is set, leaving later messages queued.
    while (request == REQUEST_NONE && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is ending: give the quit back to the main loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            request = REQUEST_CANCEL;
            return false;
        }
        // A menu's own loop would hold the copy until the menu closed.
        if (StartsKeyboardMenu(msg, dialog)) continue;
        // The dialog's own keys, Tab and the button accelerators, go through the dialog manager.
        if (dialog && IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return request == REQUEST_NONE;
}

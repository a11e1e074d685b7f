// The progress window of the copy engine (COPYABORT, "Copy Progress"): the
// observer through which the program's copies show their progress, ask the
// user and let every other window run between blocks.
#pragma once
#include <windows.h>
#include "fileops/copyengine.h"

class ProgressWindow final : public CopyObserver {
public:
    ProgressWindow() = default;
    ~ProgressWindow() override { End(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    int Ask(CopyQuestion question, const char* text) override;
    void Refused(const char* destination) override;
    bool Begin(const char* source, const char* destination, unsigned sourceAttributes) override;
    void Progress(CopyPhase phase, int percent) override;
    CopyRequest Poll() override;
    void End() override;

    // The window while a file is copied, else 0.
    HWND window() const { return dialog_; }
    // The buttons: "Stop This Copying" and "Cancel Copying" (Esc, the close box).
    void Request(CopyRequest request) { request_ = request; }

private:
    HWND dialog_ = nullptr;
    HWND previousActive_ = nullptr;  // active before the window came
    HICON ownedIcon_ = nullptr;  // a program's own icon, extracted for this window
    // What the two progress lines show, so a text is only written when it
    // changes: each write of a static control repaints it at once.
    char percentShown_[24] = "";
    int phaseShown_ = -1;
    CopyRequest request_ = REQUEST_NONE;
};

// The window's dialog procedure; its creation parameter is its ProgressWindow.
INT_PTR CALLBACK CopyAbortProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Hands every waiting message of the program on (the progress window's
// through IsDialogMessage) without waiting, until none is left or the user
// asked to stop. Returns true while nothing was asked. A quit message (the
// program ends) is given back to the main loop and cancels the copy.
// Keys that would open a window's menu from the keyboard (a lone Alt or F10
// let go, Alt+Space, an Alt+letter off the progress window) are passed over:
// the menu's own loop would hold the copy until the menu closed.
bool PumpCopyMessages(HWND dialog, CopyRequest& request);
// True for such a key, given the progress window (0 when there is none).
bool StartsKeyboardMenu(const MSG& msg, HWND dialog);

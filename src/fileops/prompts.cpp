/*
 * Holds the shared ways to ask and beep, through the replaceable fileOpsUi, and a flag that admits
 * one file operation at a time. FileOperation sets the flag in its constructor and clears it in
 * its destructor only when it was admitted.
 */
#include "fileops/prompts.h"
#include "shell/messages.h"
#include <cstdio>

namespace {

void Beep(UINT type) { MessageBeep(type); }

bool operationRunning = false;

}  // namespace

FileOpsUi fileOpsUi = {ShowMessage, Beep};

int AskAboutPath(HWND owner, UINT beep, const char* format, const char* path, const char* caption, UINT flags) {
    char text[512];
    // A longer text is cut to fit the buffer.
    std::snprintf(text, sizeof text, format, path);
    fileOpsUi.beep(beep);
    return fileOpsUi.ask(owner, text, caption, flags);
}

FileOperation::FileOperation() : admitted_(!operationRunning) {
    if (admitted_)
        operationRunning = true;
    else
        fileOpsUi.beep(MB_ICONHAND);
}

FileOperation::~FileOperation() {
    if (admitted_) operationRunning = false;
}

bool FileOperationInProgress() { return operationRunning; }

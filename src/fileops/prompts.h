// How the file operations reach the user, and the rule that one file
// operation runs at a time.
#pragma once
#include <windows.h>

// Every question, message and beep of the file operations goes through
// here, so tests answer the questions and hear the beeps.
struct FileOpsUi {
    int (*ask)(HWND owner, const char* text, const char* caption, UINT flags);
    void (*beep)(UINT type);
};
extern FileOpsUi fileOpsUi;

// A beep, then a question or message whose text is `format` filled with `path`.
int AskAboutPath(HWND owner, UINT beep, const char* format, const char* path, const char* caption, UINT flags);

// One file operation (a copy, a move, a walk, a delete, a dialog's
// operation) at a time: the copy engine lets every window run while it
// copies, and a second operation started meanwhile (a drop, a key) could
// change the very files the first one is working on. While an operation
// holds this guard, a new one is refused with a beep.
class FileOperation {
public:
    FileOperation();
    ~FileOperation();
    FileOperation(const FileOperation&) = delete;
    FileOperation& operator=(const FileOperation&) = delete;
    // False when another operation was in progress: the caller does nothing
    // (the refusal has beeped).
    bool admitted() const { return admitted_; }

private:
    bool admitted_;
};

bool FileOperationInProgress();

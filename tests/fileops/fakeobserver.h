// What the file operation tests share: an observer that answers the copy
// engine's questions as told and stops or cancels at a chosen poll, and a
// few readers of what ended up on disk.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <map>
#include <string>
#include <vector>
#include "fileops/copyengine.h"
#include "tempdir.h"

// The answers a message box of these MB_ flags can give: its buttons, and
// IDOK for a lone OK button (Esc closes that box with IDOK too).
inline bool BoxCanAnswer(UINT flags, int answer) {
    switch (flags & MB_TYPEMASK) {
    case MB_OK: return answer == IDOK;
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_RETRYCANCEL: return answer == IDRETRY || answer == IDCANCEL;
    case MB_ABORTRETRYIGNORE: return answer == IDABORT || answer == IDRETRY || answer == IDIGNORE;
    default: return false;
    }
}

// The buttons each of the engine's questions is asked with: what the user
// can answer, so a fake may give no other answer. The progress window's
// boxes are checked against this same table.
inline UINT ButtonsOf(CopyQuestion question) {
    switch (question) {
    case ASK_REPLACE:
    case ASK_MOVE_REPLACE:
    case ASK_CREATE_FAILED: return MB_YESNOCANCEL;
    case ASK_WRITE_FAILED:
    case ASK_READ_FAILED:
    case ASK_NO_MEMORY:
    case ASK_PLACE_FAILED:
    case ASK_SOURCE_CHANGED:
    case ASK_SOURCE_NOT_DELETED: return MB_OKCANCEL;
    }
    return MB_OK;
}

class FakeObserver : public CopyObserver {
public:
    // Questions without an answer here are answered Cancel. An answer the
    // question's box could not give fails the test: an engine that reads
    // IDOK from a Yes/No/Cancel question would pass with it.
    std::map<CopyQuestion, int> answers;
    // The poll (counted from 0 over the observer's life) that returns `request`.
    int requestAtPoll = -1;
    CopyRequest request = REQUEST_STOP;
    bool beginSucceeds = true;

    std::vector<CopyQuestion> asked;
    std::vector<std::string> texts;
    std::vector<std::string> refused;
    int begun = 0, ended = 0, polls = 0;
    std::vector<std::pair<CopyPhase, int>> progress;

    int Ask(CopyQuestion question, const char* text) override {
        asked.push_back(question);
        texts.push_back(text);
        auto answer = answers.find(question);
        const int reply = answer == answers.end() ? IDCANCEL : answer->second;
        EXPECT_TRUE(BoxCanAnswer(ButtonsOf(question), reply))
            << "answer " << reply << " to question " << question << ", whose box cannot give it";
        return reply;
    }
    void Refused(const char* destination) override { refused.push_back(destination); }
    bool Begin(const char*, const char*, unsigned) override {
        ++begun;
        return beginSucceeds;
    }
    void Progress(CopyPhase phase, int percent) override { progress.emplace_back(phase, percent); }
    CopyRequest Poll() override { return polls++ == requestAtPoll ? request : REQUEST_NONE; }
    void End() override { ++ended; }
};

// Bytes that differ from block to block, so a block written twice or
// skipped shows.
inline std::string Pattern(size_t size, unsigned seed = 1) {
    std::string bytes(size, '\0');
    unsigned value = seed * 2654435761u;
    for (size_t i = 0; i < size; ++i) {
        value = value * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(value >> 16);
    }
    return bytes;
}

bool Exists(const std::string& path);
unsigned AttributesOf(const std::string& path);
FILETIME WriteTimeOf(const std::string& path);
void SetWriteTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second);

// A drive letter of the prefix mapped to a directory for the life of the
// object (a link in the prefix's dosdevices). letter() is 0 when none could
// be made.
class MappedDrive {
public:
    explicit MappedDrive(const std::string& directory);
    ~MappedDrive();
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;
    char letter() const { return letter_; }

private:
    char letter_ = 0;
    std::string link_;
};

// Records the beeps and answers the message boxes of the file operations.
// An answer the box could not give (IDOK to a Yes/No box) fails the test.
// When the given answers are used up, a box is answered the way that
// changes nothing: Cancel, No where it has no Cancel, OK where that is all.
struct FakeUser {
    static std::vector<UINT> beeps;
    static std::vector<std::string> texts, captions;
    static std::vector<HWND> owners;
    static std::vector<UINT> flags;   // each box's MB_ flags
    static std::vector<int> answers;  // given in order
    static void Reset(std::vector<int> replies = {});
    static int Ask(HWND owner, const char* text, const char* caption, UINT flags);
    static void Beep(UINT type) { beeps.push_back(type); }
};

// What the launch tests share: a directory with a program that records how it
// was started (bin\tarnecho.exe, also on PATH), a working directory (work) with
// documents, associations of test extensions, and a catcher of message boxes.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>
#include "keep.h"
#include "launch/launch.h"
#include "recordwindow.h"
#include "tempdir.h"

// How the recording program was started.
struct Started {
    bool seen = false;
    std::string program;    // argv[0] of its command line, quotes removed
    std::string arguments;  // the rest of its command line
    std::string directory;  // its working directory
    int show = -1;          // the show state it was given
};

// Associations the bench makes (and removes at its end):
//   tnx  WIN.INI only: "<bin>\tarnecho.exe ^.tnx"
//   tnz  WIN.INI only, program on PATH: "tarnecho.exe /w ^.tnz"
//   tny  registry only: open "<echo>" /open "%1", print "<echo>" /print "%1"
//   tnb  both: WIN.INI "tarnecho.exe /ini ^.tnb", registry open "<echo>" /reg "%1"
// Documents in work: letter.tnx, note.tnz, sheet.tny, both.tnb, plain.zzq (no association).
class LaunchBench {
public:
    LaunchBench();
    ~LaunchBench();
    LaunchBench(const LaunchBench&) = delete;
    LaunchBench& operator=(const LaunchBench&) = delete;

    std::string root, bin, work, echo;

    // Waits (up to 20 s) for the recording program's record, then removes it.
    Started WaitForStart();
    // Copies the recording program to `path`.
    void CopyEcho(const std::string& path) const;
    // Writes a file below the bench's directory ("work\\x.txt"); its full path.
    std::string Write(const std::string& relative, const std::string& content = "") const;

private:
    TempDir dir_;
    std::string log_;
    std::string savedPath_;
    bool hadPath_ = false;
};

// Paths compared without regard to case, as the file system does.
bool SamePath(const std::string& a, const std::string& b);

// Answers every message box the thread shows while it lives (with OK, or
// the button given) and keeps what each said: caption, text, owner and its icon.
class BoxCatcher {
public:
    struct Box {
        std::string caption, text;
        HWND owner = nullptr;
        HICON icon = nullptr;
    };
    explicit BoxCatcher(int answer = IDOK);
    ~BoxCatcher();
    BoxCatcher(const BoxCatcher&) = delete;
    BoxCatcher& operator=(const BoxCatcher&) = delete;
    const std::vector<Box>& boxes() const;

private:
    UINT_PTR timer_;
};

// A window titled with the bench's working directory, on whose behalf the
// tests launch; the print request is put back after each test.
class LaunchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = MakeRecordWindow((bench.work + " [TESTVOL]").c_str());
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    LaunchBench bench;
    HWND window = nullptr;
    Keep<int16_t> keptRequest{printRequest};
};

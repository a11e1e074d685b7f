// What window tests of directory windows share: the program-wide objects
// those windows need, made once per test program (the classes can be
// registered only once), a pump for the messages they post, and a fixture
// that opens real windows and closes them again.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "keep.h"
#include "shell/shell.h"
#include "tempdir.h"

// Registers the classes and makes the shared objects, the SMLICO strip and
// the face list; later calls do nothing. False when the classes could not
// be registered.
bool SetUpDirectoryWindowObjects();

// Dispatches every message waiting for this thread.
void PumpMessages();

// Pumps messages until the window's directory read has been handed over (or
// the window is gone). False when it was still reading after `ms`.
bool WaitForRead(HWND window, DWORD ms = 30000);

// The same for every directory window there is.
bool WaitForAllReads(DWORD ms = 30000);

// Update Window (F5), waited for until the new list is there.
void Reread(HWND window);

// The directory windows titled exactly `title`.
std::vector<HWND> DirectoryWindowsTitled(const std::string& title);

// Settings of the test's own (TaRn.ini and TaRnSTRT.ini in a temporary
// directory), every file listed in List Display by default, and every window
// the test opened closed at its end.
class DirectoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens (or finds) the window on `path`, waits until its directory has
    // been read, and keeps it for the closing.
    HWND Open(const std::string& path, HWND opener = nullptr);
    // A window this test did not open itself, closed at its end all the same.
    void Adopt(HWND w) { opened.push_back(w); }

    Keep<decltype(szIniFile)> keepIni{szIniFile};
    Keep<decltype(szStartFile)> keepStart{szStartFile};
    TempDir settings;
    std::vector<HWND> opened;
};

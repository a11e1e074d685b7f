// Real directory windows for the file command tests, with the file
// operations' message boxes and beeps answered and recorded by FakeUser.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "fakeobserver.h"
#include "fileops/prompts.h"
#include "keep.h"
#include "shell/shell.h"
#include "tempdir.h"

class FileWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens a directory window on `path` (closed at the end).
    HWND Open(const std::string& path);
    // Marks the entries of `window` with these names (lower case, as listed).
    void Mark(HWND window, const std::vector<std::string>& names);
    // The path of the entry `name` as the window lists it.
    std::string PathOf(HWND window, const std::string& name);
    // The names a window lists, ".." left out.
    std::vector<std::string> Listed(HWND window);

    TempDir settings;
    TempDir dir;
    std::vector<HWND> opened;
    Keep<FileOpsUi> keptUi{fileOpsUi};
    Keep<char[MAX_PATH]> keptIni{szIniFile};
    Keep<char[MAX_PATH]> keptStart{szStartFile};
};

void PumpMessages();

// Real directory windows for the file command tests, with the file
// operations' message boxes and beeps answered and recorded by FakeUser.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "dirwindows.h"
#include "fakeobserver.h"
#include "fileops/prompts.h"
#include "keep.h"
#include "shell/shell.h"
#include "tempdir.h"

class FileWindow : public DirectoryWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Marks the entries of `window` with these names (lower case, as listed).
    void Mark(HWND window, const std::vector<std::string>& names);
    // The path of the entry `name` as the window lists it.
    std::string PathOf(HWND window, const std::string& name);
    // The names a window lists, ".." left out.
    std::vector<std::string> Listed(HWND window);

    TempDir dir;
    Keep<FileOpsUi> keptUi{fileOpsUi};
};

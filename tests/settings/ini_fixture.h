// A scratch directory (a TempDir) with its own TaRn.ini standing in for the
// Windows directory's, and windows of a test class that carry a record.
#pragma once
#include "recordwindow.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <string>
#include "keep.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "tempdir.h"

namespace settings_test {

// A directory under `base` whose path is `length` characters long, made of
// nested 8.3 names so that every part of it stays a DOS name.
inline std::string MakeDeepDir(const std::string& base, size_t length) {
    std::string dir = base;
    CreateDirectoryA(dir.c_str(), nullptr);
    while (dir.size() < length) {
        size_t part = length - dir.size() - 1;
        if (part > 8) part = part > 12 ? 8 : part - 4;  // the last part is never empty
        dir += "\\" + std::string(part, 'D');
        CreateDirectoryA(dir.c_str(), nullptr);
    }
    return dir;
}

inline void WriteText(const std::string& path, const char* text) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_TRUE(f) << path;
    fputs(text ? text : "", f);
    fclose(f);
}

// Points szIniFile at a fresh TaRn.ini in a scratch directory for one test.
class ScratchIni : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory becomes a window title, whose first word must be
        // the whole path: its short form has no blanks.
        char shortPath[MAX_PATH] = "";
        GetShortPathNameA(scratch_.path().c_str(), shortPath, sizeof shortPath);
        dir_ = shortPath[0] ? shortPath : scratch_.path();
        mainIni_ = dir_ + "\\TaRn.ini";
        lstrcpynA(szIniFile, mainIni_.c_str(), MAX_PATH);
    }
    void TearDown() override {
        // Drop Wine's cached copy before the file goes.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, mainIni_.c_str());
    }
    std::string dir_;
    std::string mainIni_;

private:
    Keep<decltype(szIniFile)> keptIni_{szIniFile};
    TempDir scratch_;
};

}  // namespace settings_test

// A scratch directory with its own TaRn.ini standing in for the Windows
// directory's, and windows of a test class that carry a record.
#pragma once
#include "recordwindow.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <string>
#include "shell/record.h"
#include "shell/shell.h"

namespace settings_test {

inline std::string MakeScratchDir() {
    static int serial = 0;
    char temp[MAX_PATH], shortTemp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // The directory becomes a window title, whose first word must be the whole path.
    GetShortPathNameA(temp, shortTemp, sizeof shortTemp);
    char dir[MAX_PATH];
    snprintf(dir, sizeof dir, "%sTSET%lu_%d", shortTemp, GetCurrentProcessId(), ++serial);
    CreateDirectoryA(dir, nullptr);
    return dir;
}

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

inline std::string ReadText(const std::string& path) {
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[512];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        fclose(f);
    }
    return text;
}

inline void RemoveTree(const std::string& dir) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            if (name == "." || name == "..") continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(dir + "\\" + name);
            else DeleteFileA((dir + "\\" + name).c_str());
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    RemoveDirectoryA(dir.c_str());
}

// Points szIniFile at a fresh TaRn.ini in a scratch directory for one test.
class ScratchIni : public ::testing::Test {
protected:
    void SetUp() override {
        lstrcpynA(savedIni_, szIniFile, MAX_PATH);
        dir_ = MakeScratchDir();
        mainIni_ = dir_ + "\\TaRn.ini";
        lstrcpynA(szIniFile, mainIni_.c_str(), MAX_PATH);
    }
    void TearDown() override {
        // Drop Wine's cached copy before the file goes.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, mainIni_.c_str());
        RemoveTree(dir_);
        lstrcpynA(szIniFile, savedIni_, MAX_PATH);
    }
    std::string dir_;
    std::string mainIni_;

private:
    char savedIni_[MAX_PATH];
};

}  // namespace settings_test

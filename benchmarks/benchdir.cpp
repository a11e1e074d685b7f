#include "benchdir.h"
#include <windows.h>
#include <cstdio>

namespace {

const char* const kExtensions[] = {"txt", "txt", "txt", "bmp", "doc", "wri", "dat", "dat", "log", "",
                                   "ini", "tbk", "tbk", "hlp", "exe", "bat", "dll", "com", "c", "h"};

}  // namespace

namespace {

std::string NewBenchDirectory(const std::string& tag) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string dir = std::string(temp) + "tarn" + tag + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

// A file of a few bytes (its size varies with i, so sums are not trivial).
void WriteBenchFile(const std::string& dir, const char* name, int i) {
    HANDLE h = CreateFileA((dir + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(h, name, static_cast<DWORD>(i % 13), &written, nullptr);
    CloseHandle(h);
}

}  // namespace

std::string MakeBenchDirectory(const std::string& tag, int files, int directories) {
    const std::string dir = NewBenchDirectory(tag);
    for (int i = 0; i < files; ++i) {
        const char* ext = kExtensions[i % (sizeof kExtensions / sizeof *kExtensions)];
        char name[32];
        std::snprintf(name, sizeof name, "F%05d%s%s", i, *ext ? "." : "", ext);
        WriteBenchFile(dir, name, i);
    }
    for (int i = 0; i < directories; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "D%05d", i);
        CreateDirectoryA((dir + "\\" + name).c_str(), nullptr);
    }
    return dir;
}

std::string MakeLongNameBenchDirectory(const std::string& tag) {
    const std::string dir = NewBenchDirectory(tag);
    for (int i = 1; i <= 10000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "file%05d.txt", i);
        WriteBenchFile(dir, name, i);
    }
    return dir;
}

void RemoveBenchDirectory(const std::string& dir) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = dir + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryA(path.c_str());
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

long Walk(const std::string& dir) {
    WIN32_FIND_DATAA found;
    long count = 0;
    HANDLE h = FindFirstFileA((dir + "\\*.*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do ++count;
    while (FindNextFileA(h, &found));
    FindClose(h);
    return count;
}

// Scanning a directory of 10,000 files of mixed kinds against a bare
// FindFirstFile/FindNextFile walk of the same directory.
#include <windows.h>
#include <cstdio>
#include <string>
#include "bench.h"
#include "model/scan.h"
#include "shell/shell.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kDirectories = 100;
constexpr int kRuns = 15;

// Kinds in the mix: associated documents, documents without association,
// files without extension and a few programs.
const char* const kExtensions[] = {"txt", "txt", "txt", "bmp", "doc", "wri", "dat", "dat", "log", "",
                                   "ini", "tbk", "tbk", "hlp", "exe", "bat", "dll", "com", "c", "h"};

std::string MakeBenchDirectory() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string dir = std::string(temp) + "tarnscan" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    for (int i = 0; i < kFiles; ++i) {
        const char* ext = kExtensions[i % (sizeof kExtensions / sizeof *kExtensions)];
        char name[32];
        std::snprintf(name, sizeof name, "F%05d%s%s", i, *ext ? "." : "", ext);
        HANDLE h = CreateFileA((dir + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) continue;
        DWORD written = 0;
        WriteFile(h, name, static_cast<DWORD>(i % 13), &written, nullptr);
        CloseHandle(h);
    }
    for (int i = 0; i < kDirectories; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "D%05d", i);
        CreateDirectoryA((dir + "\\" + name).c_str(), nullptr);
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

LRESULT CALLBACK BenchWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return AllocateWindowRecord(hwnd) ? 0 : -1;
    if (msg == WM_DESTROY) {
        ReleaseFileList(GetRecordWord(hwnd, hFileList), GetRecordWord(hwnd, nFiles));
        FreeWindowRecord(hwnd);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MakeDirectoryWindow(const std::string& dir, int showAssoc) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = BenchWindowProc;
    wc.cbWndExtra = kRecordWindowExtra;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kDirClass;
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowA(kDirClass, (dir + " ").c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    // List Display, Internal small pictures, sorted by name.
    SetRecordWord(hwnd, Type, 0);
    SetRecordWord(hwnd, Icon, 0);
    SetRecordWord(hwnd, SHOWdll, 1);
    SetRecordWord(hwnd, SHOWassoc, showAssoc);
    SetRecordWord(hwnd, SHOWby, 1);
    SetRecordHandle(hwnd, hFont, static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)));
    return hwnd;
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

// `label` names the figures of a variant; the main variant has none.
void ScanAgainstWalk(int showAssoc, const std::string& label) {
    // Documents with and without WIN.INI associations.
    WriteProfileStringA("extensions", "tbk", "toolbook.exe ^.tbk");
    WriteProfileStringA("extensions", "log", "*notepad.exe ^.log");

    const std::string dir = MakeBenchDirectory();
    HWND hwnd = MakeDirectoryWindow(dir, showAssoc);
    ScanDirectory(hwnd);  // fills the icon cache: associations are resolved once per run of the program
    const long listed = static_cast<long>(GetRecordWord(hwnd, nFiles));

    long walked = 0;
    auto times = MedianPairMs(
        kRuns, [&] { ScanDirectory(hwnd); }, [&] { walked = Walk(dir); });
    Report("scan entries listed" + label, listed, 0);
    Report("walk entries found" + label, walked, 0);
    Report("scan median" + label, times.first, 2, "ms");
    Report("walk median" + label, times.second, 2, "ms");
    Report("scan/walk ratio" + label, times.second > 0 ? times.first / times.second : 0);

    FileList* list = FileListOf(GetRecordWord(hwnd, hFileList));
    if (label.empty()) Report("DirEntry size", sizeof(DirEntry), 0, "bytes");
    if (list && !list->empty())
        Report("scan memory per entry" + label,
               static_cast<double>(list->capacity() * sizeof(DirEntry)) / list->size(), 0, "bytes");

    DestroyWindow(hwnd);
    RemoveBenchDirectory(dir);
    WriteProfileStringA("extensions", "tbk", nullptr);
    WriteProfileStringA("extensions", "log", nullptr);
}

// Files without association left out, so every document asks the icon cache.
TARN_MEASUREMENT("scan of 10,000 files against a bare walk", [] { ScanAgainstWalk(0, ""); });
// Every file listed, so every entry is measured and sorted.
TARN_MEASUREMENT("scan of 10,000 files, Inc. Un-Assoc, against a bare walk",
                 [] { ScanAgainstWalk(1, " (Inc. Un-Assoc)"); });

}  // namespace

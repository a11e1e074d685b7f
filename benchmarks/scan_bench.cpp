// Scanning a directory of 10,000 files of mixed kinds against a bare
// FindFirstFile/FindNextFile walk of the same directory.
#include <windows.h>
#include <cstdio>
#include <string>
#include "bench.h"
#include "benchdir.h"
#include "model/scan.h"
#include "shell/shell.h"

namespace {

constexpr int kRuns = 15;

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

// `label` names the figures of a variant; the main variant has none.
void ScanAgainstWalk(int showAssoc, const std::string& label, bool longNames = false) {
    // Documents with and without WIN.INI associations.
    WriteProfileStringA("extensions", "tbk", "toolbook.exe ^.tbk");
    WriteProfileStringA("extensions", "log", "*notepad.exe ^.log");

    const std::string dir = longNames ? MakeLongNameBenchDirectory("scanlong") : MakeBenchDirectory("scan");
    HWND hwnd = MakeDirectoryWindow(dir, showAssoc);
    ScanDirectory(hwnd);  // fills the icon cache: associations are resolved once per run of the program
    const long listed = static_cast<long>(GetRecordWord(hwnd, nFiles));

    // Every timed scan lists what the first one listed, every walk finds the
    // 10,000 files, "." and "..", and the 100 folders of the plain directory.
    const long inDirectory = longNames ? 10002 : 10102;
    long walked = 0;
    bool right = Verified(listed >= (showAssoc ? 10000 : 1000), "the first scan listed " + std::to_string(listed));
    const PairedTimes times = RunAlternately(
        right ? kRuns : 0,
        Timed([&] {
            ScanDirectory(hwnd);
            const long got = static_cast<long>(GetRecordWord(hwnd, nFiles));
            return Verified(got == listed, "a scan listed " + std::to_string(got));
        }),
        Timed([&] {
            walked = Walk(dir);
            return Verified(walked == inDirectory, "a walk found " + std::to_string(walked));
        }));
    if (!times.done) {
        DestroyWindow(hwnd);
        RemoveBenchDirectory(dir);
        return;
    }
    Report("scan entries listed" + label, listed, 0);
    Report("walk entries found" + label, walked, 0);
    Report("scan median" + label, times.aMs, 2, "ms");
    Report("walk median" + label, times.bMs, 2, "ms");
    ReportRatio("scan/walk ratio" + label, times);

    FileList* list = FileListOf(GetRecordWord(hwnd, hFileList));
    if (label.empty()) Report("DirEntry size", sizeof(DirEntry), 0, "bytes");
    // What the list holds per entry listed, room not yet used included.
    if (list && !list->empty())
        Report("bytes per entry" + label, static_cast<double>(list->capacity() * sizeof(DirEntry)) / list->size(), 0,
               "bytes");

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
// 10,000 long names whose short aliases collide, every one listed.
TARN_MEASUREMENT("scan of 10,000 long names against a bare walk", [] { ScanAgainstWalk(1, " (long names)", true); });

}  // namespace

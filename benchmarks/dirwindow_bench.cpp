// Directory windows that really paint (Wine's X11 driver under Xvfb):
// opening and completely painting a window on 10,000 files against a bare
// walk of the directory, and one Page Down with its repaint in a 10,000-entry
// list against the same in a 100-entry one.
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>
#include "bench.h"
#include "benchdir.h"
#include "drives/drives.h"
#include "model/scan.h"
#include "pictures/faces.h"
#include "shell/record.h"
#include "shell/shell.h"

namespace {

constexpr int kRuns = 9;
constexpr int kPageRuns = 41;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Paints until neither the window nor its status bar has anything left to paint.
void PaintCompletely(HWND window) {
    for (int round = 0; round < 20; ++round) {
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        RECT r;
        HWND bar = GetRecordHandle<HWND>(window, hStatusBar);
        if (!GetUpdateRect(window, &r, FALSE) && (!bar || !GetUpdateRect(bar, &r, FALSE))) return;
    }
}

// The settings live in a directory of their own that outlives every
// measurement's files.
void SetUpProgram() {
    static bool done = false;
    if (done) return;
    done = true;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string settingsDir = std::string(temp) + "tarnbenchsettings";
    CreateDirectoryA(settingsDir.c_str(), nullptr);
    cyCaptionBar = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    SetUpSharedObjects();
    hSmallPictures = LoadBitmapA(hInst, "SMLICO");
    EnumerateFaces(GetDesktopWindow());
    lstrcpynA(szIniFile, (settingsDir + "\\TaRn.ini").c_str(), sizeof szIniFile);
    lstrcpynA(szStartFile, (settingsDir + "\\TaRnSTRT.ini").c_str(), sizeof szStartFile);
    // List Display, Internal small pictures, every file listed and sorted by
    // name: the same view as the scan benchmark's Inc. Un-Assoc figure.
    WritePrivateProfileStringA("DefDisplay", "Type", "0", szIniFile);
    WritePrivateProfileStringA("DefDisplay", "Icon", "0", szIniFile);
    WritePrivateProfileStringA("DefDisplay", "SHOWassoc", "1", szIniFile);
    WritePrivateProfileStringA("DefDisplay", "SHOWdll", "1", szIniFile);
}

double MillisecondsOf(void (*work)(void*), void* context) {
    LARGE_INTEGER frequency, from, to;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&from);
    work(context);
    QueryPerformanceCounter(&to);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct OpenRun {
    std::string dir;
    HWND window = nullptr;
};

void OpenAndPaint(void* context) {
    auto* run = static_cast<OpenRun*>(context);
    run->window = OpenDirectoryWindow(nullptr, run->dir.c_str());
    if (run->window) PaintCompletely(run->window);
}

void WalkOnce(void* context) { Walk(static_cast<OpenRun*>(context)->dir); }

void CloseDirectoryWindow(HWND window) {
    if (window && IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
    Pump();
}

void OpenPaintAgainstWalk(const std::string& label = "", bool longNames = false) {
    const std::string dir = longNames ? MakeLongNameBenchDirectory("paintlong") : MakeBenchDirectory("paint");
    SetUpProgram();
    OpenRun run{dir};
    OpenAndPaint(&run);  // warms the icon cache and the fonts
    const long listed = static_cast<long>(GetRecordWord(run.window, nFiles));
    CloseDirectoryWindow(run.window);

    std::vector<double> opens, walks;
    for (int i = 0; i < kRuns; ++i) {
        opens.push_back(MillisecondsOf(OpenAndPaint, &run));
        CloseDirectoryWindow(run.window);
        walks.push_back(MillisecondsOf(WalkOnce, &run));
    }
    const double open = Median(opens), walk = Median(walks);

    // What opening costs whatever the directory holds (making and showing
    // the window): the same on 100 files.
    if (label.empty()) {
        const std::string few = MakeBenchDirectory("paintfew", 100, 0);
        OpenRun small{few};
        std::vector<double> smallOpens;
        for (int i = 0; i < kRuns; ++i) {
            smallOpens.push_back(MillisecondsOf(OpenAndPaint, &small));
            CloseDirectoryWindow(small.window);
        }
        RemoveBenchDirectory(few);
        Report("open+paint of 100 files median", Median(smallOpens), 2, "ms");
    }
    Report("open+paint entries listed" + label, listed, 0);
    Report("open+paint median" + label, open, 2, "ms");
    Report("open+paint walk median" + label, walk, 2, "ms");
    Report("open+paint/walk ratio" + label, walk > 0 ? open / walk : 0);
    RemoveBenchDirectory(dir);
}

struct PageRun {
    HWND window = nullptr;
    bool down = true;
};

// One Page Down (or back up, so the view never reaches the end) with its repaint.
void PageOnce(void* context) {
    auto* run = static_cast<PageRun*>(context);
    SendMessageA(run->window, WM_KEYDOWN, run->down ? VK_NEXT : VK_PRIOR, 0);
    PaintCompletely(run->window);
    run->down = !run->down;
}

HWND OpenForPaging(const std::string& dir) {
    HWND window = OpenDirectoryWindow(nullptr, dir.c_str());
    if (!window) return nullptr;
    MoveWindow(window, 0, 0, 640, 480, TRUE);
    PaintCompletely(window);
    return window;
}

void PageRepaintLargeAgainstSmall() {
    SetUpProgram();
    const std::string large = MakeBenchDirectory("pagebig", 10000, 0);
    const std::string small = MakeBenchDirectory("pagesmall", 100, 0);
    PageRun big{OpenForPaging(large)}, little{OpenForPaging(small)};
    if (big.window && little.window) {
        // Alternately, so that both see the same load of the machine.
        std::vector<double> bigTimes, littleTimes;
        for (int i = 0; i < 4; ++i) PageOnce(&big), PageOnce(&little);  // warm-up
        for (int i = 0; i < kPageRuns; ++i) {
            bigTimes.push_back(MillisecondsOf(PageOnce, &big));
            littleTimes.push_back(MillisecondsOf(PageOnce, &little));
        }
        const double bigMs = Median(bigTimes), littleMs = Median(littleTimes);
        Report("page repaint 10000 entries", static_cast<double>(GetRecordWord(big.window, nFiles)), 0);
        Report("page repaint 100 entries", static_cast<double>(GetRecordWord(little.window, nFiles)), 0);
        Report("page repaint rows per page", static_cast<double>(GetRecordWord(big.window, nPageRows)), 0);
        Report("page repaint 10000 median", bigMs, 3, "ms");
        Report("page repaint 100 median", littleMs, 3, "ms");
        Report("page repaint 10000/100 ratio", littleMs > 0 ? bigMs / littleMs : 0);
    }
    CloseDirectoryWindow(big.window);
    CloseDirectoryWindow(little.window);
    RemoveBenchDirectory(large);
    RemoveBenchDirectory(small);
}

TARN_DISPLAY_MEASUREMENT("directory window: open and paint 10,000 files against a bare walk",
                         [] { OpenPaintAgainstWalk(); });
TARN_DISPLAY_MEASUREMENT("directory window: open and paint 10,000 long names against a bare walk",
                         [] { OpenPaintAgainstWalk(" (long names)", true); });
TARN_DISPLAY_MEASUREMENT("directory window: one page repaint, 10,000 entries against 100", PageRepaintLargeAgainstSmall);

}  // namespace

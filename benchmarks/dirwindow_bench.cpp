// Directory windows that really paint (Wine's X11 driver under Xvfb): the
// first frame of a window (shown, titled, its status line painted) on 10,
// 10,000 and 100,000 files; opening a window until its whole list is painted
// against a bare walk of the directory; and one Page Down with its repaint in
// a 10,000-entry list against the same in a 100-entry one.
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

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Paints until neither the window nor its status bar has anything left to
// paint.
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

struct OpenRun {
    std::string dir;
    HWND window = nullptr;
};

// Pumps until the window's directory has been read and handed over (or the
// window is gone).
void WaitForList(HWND window) {
    while (window && IsWindow(window) && DirectoryScanUnderWay(window)) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
}

// A double-click's work until the whole list is painted.
void OpenAndPaint(void* context) {
    auto* run = static_cast<OpenRun*>(context);
    run->window = OpenDirectoryWindow(nullptr, run->dir.c_str());
    WaitForList(run->window);
    if (run->window) PaintCompletely(run->window);
}

// The entries a window lists (the parent entry included), -1 without a window.
long ListedIn(HWND window) {
    return window && IsWindow(window) ? static_cast<long>(GetRecordWord(window, nFiles)) : -1;
}

void CloseDirectoryWindow(HWND window) {
    if (window && IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
    Pump();
}

// What an open-against-walk measurement opens: 10,000 files of mixed kinds
// and 100 folders, 10,000 long names, or 100,000 files.
enum class Folder { Mixed, LongNames, Huge };

void OpenPaintAgainstWalk(Folder kind) {
    const std::string label = kind == Folder::LongNames ? " (long names)" : kind == Folder::Huge ? " (100k)" : "";
    const long files = kind == Folder::Huge ? 100000 : 10000;
    const long folders = kind == Folder::Mixed ? 100 : 0;
    const std::string dir = kind == Folder::LongNames ? MakeLongNameBenchDirectory("paintlong")
                                                      : MakeBenchDirectory("paint", files, folders);
    SetUpProgram();
    OpenRun run{dir};
    OpenAndPaint(&run);  // warms the icon cache and the fonts
    const long listed = ListedIn(run.window);
    CloseDirectoryWindow(run.window);

    // The files, the folders and the parent entry; the walk finds them and
    // "." and "..", the same number every time.
    const long found = Walk(run.dir);
    bool right = Verified(listed >= files + folders, "the first open listed " + std::to_string(listed) + " entries") &&
                 Verified(found >= files + folders + 2, "the first walk found " + std::to_string(found) + " entries");
    long walked = 0;
    const PairedTimes opened = RunAlternately(
        right ? kRuns : 0,
        [&] {
            const double ms = ElapsedMs([&] { OpenAndPaint(&run); });
            const long got = ListedIn(run.window);
            CloseDirectoryWindow(run.window);
            return Verified(got == listed, "an open listed " + std::to_string(got) + " of " + std::to_string(listed))
                       ? ms
                       : -1;
        },
        Timed([&] {
            walked = Walk(run.dir);
            return Verified(walked == found, "a walk found " + std::to_string(walked));
        }));
    right = opened.done;
    if (!right) return RemoveBenchDirectory(dir);

    // What opening costs whatever the directory holds (making and showing
    // the window): the same on 100 files.
    if (kind == Folder::Mixed) {
        const std::string few = MakeBenchDirectory("paintfew", 100, 0);
        OpenRun small{few};
        std::vector<double> smallOpens;
        for (int i = 0; right && i < kRuns; ++i) {
            smallOpens.push_back(ElapsedMs([&] { OpenAndPaint(&small); }));
            right = Verified(ListedIn(small.window) >= 100,
                             "an open of 100 files listed " + std::to_string(ListedIn(small.window)));
            CloseDirectoryWindow(small.window);
        }
        RemoveBenchDirectory(few);
        if (!right) return RemoveBenchDirectory(dir);
        Report("open+paint of 100 files median", Median(smallOpens), 2, "ms");
    }
    Report("open+paint entries listed" + label, listed, 0);
    Report("open+paint median" + label, opened.aMs, 2, "ms");
    Report("open+paint walk median" + label, opened.bMs, 2, "ms");
    ReportRatio("open+paint/walk ratio" + label, opened);
    RemoveBenchDirectory(dir);
}

// The first frame a double-click gives: the window made, shown and painted
// with its title and status line, whatever its directory holds. Measured
// until the paint is done, not until the list is there.
struct FirstFrame {
    std::string dir;
    HWND window = nullptr;
};

double TimeFirstFrame(FirstFrame& run) {
    const double ms = ElapsedMs([&] {
        run.window = OpenDirectoryWindow(nullptr, run.dir.c_str());
        if (!run.window) return;
        RedrawWindow(run.window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
    });
    char title[300] = "", status[300] = "";
    if (run.window) {
        GetWindowTextA(run.window, title, sizeof title);
        GetWindowTextA(GetRecordHandle<HWND>(run.window, hStatusBar), status, sizeof status);
    }
    const bool shown = run.window && IsWindowVisible(run.window) && title[0] && status[0];
    WaitForList(run.window);
    CloseDirectoryWindow(run.window);
    return Verified(shown, "the first frame of " + run.dir + " had no window, title or status line ('" +
                               std::string(status) + "')")
               ? ms
               : -1;
}

void FirstFrames() {
    SetUpProgram();
    FirstFrame tiny{MakeBenchDirectory("frame10", 10, 0)};
    FirstFrame large{MakeBenchDirectory("frame10k", 10000, 0)};
    FirstFrame huge{MakeBenchDirectory("frame100k", 100000, 0)};
    for (FirstFrame* warm : {&tiny, &large, &huge}) TimeFirstFrame(*warm);  // the fonts, the icon cache
    const PairedTimes hugeAgainstTiny =
        RunAlternately(kRuns, [&] { return TimeFirstFrame(huge); }, [&] { return TimeFirstFrame(tiny); });
    std::vector<double> largeFrames;
    for (int i = 0; hugeAgainstTiny.done && i < kRuns; ++i) {
        const double ms = TimeFirstFrame(large);
        if (ms < 0) break;
        largeFrames.push_back(ms);
    }
    if (hugeAgainstTiny.done && largeFrames.size() == static_cast<size_t>(kRuns)) {
        Report("first frame ms (10 entries)", hugeAgainstTiny.bMs, 2, "ms");
        Report("first frame ms (10,000 entries)", Median(largeFrames), 2, "ms");
        Report("first frame ms (100,000 entries)", hugeAgainstTiny.aMs, 2, "ms");
        ReportRatio("first frame 100,000/10 ratio", hugeAgainstTiny);
    }
    for (const FirstFrame* made : {&tiny, &large, &huge}) RemoveBenchDirectory(made->dir);
}

struct PageRun {
    HWND window = nullptr;
    bool down = true;
    bool moved = false;
};

// One Page Down (or back up, so the view never reaches the end) with its
// repaint. `moved` tells whether the top row changed, as a page must.
void PageOnce(void* context) {
    auto* run = static_cast<PageRun*>(context);
    const RecordWord top = GetRecordWord(run->window, nTopRow);
    SendMessageA(run->window, WM_KEYDOWN, run->down ? VK_NEXT : VK_PRIOR, 0);
    PaintCompletely(run->window);
    run->moved = GetRecordWord(run->window, nTopRow) != top;
    run->down = !run->down;
}

HWND OpenForPaging(const std::string& dir) {
    HWND window = OpenDirectoryWindow(nullptr, dir.c_str());
    WaitForList(window);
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
        for (int i = 0; i < 4; ++i) PageOnce(&big), PageOnce(&little);  // warm-up
        const auto page = [](PageRun& run) {
            return Timed([&run] {
                PageOnce(&run);
                return Verified(run.moved, "a page key that did not scroll");
            });
        };
        const PairedTimes paged = RunAlternately(kPageRuns, page(big), page(little));
        if (paged.done) {
            Report("page repaint 10000 entries", static_cast<double>(GetRecordWord(big.window, nFiles)), 0);
            Report("page repaint 100 entries", static_cast<double>(GetRecordWord(little.window, nFiles)), 0);
            Report("page repaint rows per page", static_cast<double>(GetRecordWord(big.window, nPageRows)), 0);
            Report("page repaint 10000 median", paged.aMs, 3, "ms");
            Report("page repaint 100 median", paged.bMs, 3, "ms");
            ReportRatio("page repaint 10000/100 ratio", paged);
        }
    } else {
        Verified(false, "the windows to page through did not open");
    }
    CloseDirectoryWindow(big.window);
    CloseDirectoryWindow(little.window);
    RemoveBenchDirectory(large);
    RemoveBenchDirectory(small);
}

TARN_DISPLAY_MEASUREMENT("directory window: first frame on 10, 10,000 and 100,000 files", FirstFrames);
TARN_DISPLAY_MEASUREMENT("directory window: open and paint 10,000 files against a bare walk",
                         [] { OpenPaintAgainstWalk(Folder::Mixed); });
TARN_DISPLAY_MEASUREMENT("directory window: open and paint 10,000 long names against a bare walk",
                         [] { OpenPaintAgainstWalk(Folder::LongNames); });
TARN_DISPLAY_MEASUREMENT("directory window: open and paint 100,000 files against a bare walk",
                         [] { OpenPaintAgainstWalk(Folder::Huge); });
TARN_DISPLAY_MEASUREMENT("directory window: one page repaint, 10,000 entries against 100",
                         PageRepaintLargeAgainstSmall);

}  // namespace

/*
 * Helpers behind every directory window test. SetUpDirectoryWindowObjects runs once per process
 * and must succeed before any window is opened, which DirectoryWindowTest::SetUp ensures. The
 * fixture points the program's two settings paths at files in its own TempDir. Open records each
 * window, TearDown closes them, and the Keep members then restore the paths. WaitForRead and
 * WaitForAllReads pump this thread's messages while polling DirectoryScanUnderWay, so a read only
 * finishes while the test pumps.
 */
#include "dirwindows.h"
#include <cstdio>
#include "drives/drives.h"
#include "model/scan.h"
#include "resources/dialogs.h"
#include "pictures/faces.h"
#include "shell/shell.h"

bool SetUpDirectoryWindowObjects() {
    // The result is cached either way, so a failed setup is not tried again by later tests.
    static int state = 0;  // 0 not yet, 1 made, -1 failed
    if (state != 0) return state > 0;
    cyCaptionBar = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    if (!SetUpSharedObjects()) {
        state = -1;
        return false;
    }
    hSmallPictures = LoadBitmapA(hInst, "SMLICO");
    EnumerateFaces(GetDesktopWindow());
    state = 1;
    return true;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is dropped instead of ending the loop, so the queue is still drained completely.
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool WaitForRead(HWND window, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        PumpMessages();
        // A window that is gone, or a null handle, counts as finished.
        if (!IsWindow(window) || !DirectoryScanUnderWay(window)) return true;
        // Unsigned subtraction stays correct when the tick count wraps.
        if (GetTickCount() - start > ms) return false;
        // Sleeps at most 10 ms, and wakes early when input arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

bool WaitForAllReads(DWORD ms) {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            char cls[32] = "";
            GetClassNameA(w, cls, sizeof cls);
            if (lstrcmpA(cls, kDirClass) == 0) reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    bool all = true;
    // WaitForRead comes first so every window is waited for even after one failed; each gets its
    // own `ms`, so the total can reach windows times ms.
    for (HWND w : windows) all = WaitForRead(w, ms) && all;
    return all;
}

void Reread(HWND window) {
    SendMessageA(window, WM_COMMAND, IDM_UPDATE, 0);
    EXPECT_TRUE(WaitForRead(window)) << "still reading after Update Window";
}

std::vector<HWND> DirectoryWindowsTitled(const std::string& title) {
    struct Search {
        std::string title;
        std::vector<HWND> found;
    } search{title, {}};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            char cls[32] = "", text[300] = "";
            GetClassNameA(w, cls, sizeof cls);
            GetWindowTextA(w, text, sizeof text);
            // An exact, case-sensitive comparison; titles longer than the 299 characters read
            // never match.
            if (lstrcmpA(cls, kDirClass) == 0 && s->title == text) s->found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void DirectoryWindowTest::SetUp() {
    ASSERT_TRUE(SetUpDirectoryWindowObjects());
    // These write the program's own path globals; keepIni and keepStart put the old values back
    // after the test.
    std::snprintf(szIniFile, sizeof szIniFile, "%s", (settings / "TaRn.ini").c_str());
    std::snprintf(szStartFile, sizeof szStartFile, "%s", (settings / "TaRnSTRT.ini").c_str());
    // Every file listed whatever its association, in List Display.
    WritePrivateProfileStringA("DefDisplay", "SHOWassoc", "1", szIniFile);
    WritePrivateProfileStringA("DefDisplay", "Type", "0", szIniFile);
}

void DirectoryWindowTest::TearDown() {
    // Windows already destroyed are skipped; the messages posted while closing are then pumped.
    for (HWND w : opened)
        if (IsWindow(w)) SendMessageA(w, WM_CLOSE, 0, 0);
    PumpMessages();
}

HWND DirectoryWindowTest::Open(const std::string& path, HWND opener) {
    HWND w = OpenDirectoryWindow(opener, path.c_str());
    if (w) opened.push_back(w);
    // A failed open gives null, which WaitForRead accepts at once.
    EXPECT_TRUE(WaitForRead(w)) << path << " was still being read";
    // A directory that could not be read closes its window once it is told.
    PumpMessages();
    return IsWindow(w) ? w : nullptr;
}

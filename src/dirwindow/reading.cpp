#include "dirwindow/reading.h"
#include "dirwindow/statusbar.h"
#include "drives/drives.h"
#include "model/scan.h"
#include "resources/dialogs.h"

namespace {

// The status line's count moves this often while a read runs: often enough to
// be seen moving, rarely enough to cost the read nothing.
constexpr UINT_PTR kReadingTimer = 0x5EAD;
constexpr UINT kReadingTickMs = 100;

}  // namespace

LRESULT OnRead(HWND window, bool now) {
    if (!now && StartDirectoryScan(window)) {
        SetTimer(window, kReadingTimer, kReadingTickMs, nullptr);
        ShowStatusLine(window);
        return 1;
    }
    if (!ScanDirectory(window)) return 0;
    SendMessageA(window, DM_RELAYOUT, 0, 0);
    InvalidateRect(window, nullptr, TRUE);
    return 1;
}

void ReadAgain(HWND window, bool now) {
    RetitleDirectoryWindow(window);
    if (!OnRead(window, now)) PostMessageA(window, WM_CLOSE, 0, 0);
}

void OnReadDone(HWND window, WPARAM generation) {
    const ReadHandOver handOver = FinishDirectoryScan(window, static_cast<unsigned>(generation));
    if (handOver == ReadHandOver::Stale) return;
    KillTimer(window, kReadingTimer);
    if (handOver == ReadHandOver::Failed) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return;
    }
    SendMessageA(window, DM_RELAYOUT, 0, 0);
    InvalidateRect(window, nullptr, TRUE);
}

void OnReadingTick(HWND window, WPARAM timer) {
    if (timer != kReadingTimer) return;
    // A scan on the spot may have overtaken the read.
    if (!DirectoryScanUnderWay(window)) KillTimer(window, kReadingTimer);
    ShowStatusLine(window);
}

bool RefuseWhileReading(HWND window) {
    if (!DirectoryScanUnderWay(window)) return false;
    MessageBeep(MB_ICONHAND);
    return true;
}

void StopReading(HWND window) {
    KillTimer(window, kReadingTimer);
    CancelDirectoryScan(window);
}

// The Windows 3.1 services: machine figures, Yield, EndMenu and the
// single-instance handshake.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/win31.h"

namespace {

// Each CPU flag is masked and turned into 0 or 1 with !!, so the sum counts how many CPU flags are
// set. For example, if only the 386 flag is set the sum is 0 + 1 + 0 = 1. The checks under the
// x86-64 condition apply only to such builds.
TEST(Win31Flags, ProtectedEnhancedModeWithOneProcessor) {
    uint32_t flags = Win31GetWinFlags();
    EXPECT_TRUE(flags & WF_PMODE_31);
    int cpus = !!(flags & WF_CPU286_31) + !!(flags & WF_CPU386_31) + !!(flags & WF_CPU486_31);
    EXPECT_EQ(cpus, 1);
#if defined(__x86_64__)
    EXPECT_TRUE(flags & WF_ENHANCED_31);
    EXPECT_TRUE(flags & WF_CPU486_31);
    EXPECT_TRUE(flags & WF_80x87_31) << "every x86-64 processor has a floating-point unit";
#endif
}

// The free-space figure must exceed 1 MiB and may not exceed the total page-file figure that
// GlobalMemoryStatusEx reports.
TEST(Win31Memory, FreeSpaceIsReal) {
    uint64_t free = Win31GetFreeSpace();
    EXPECT_GT(free, 1024ull * 1024);
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    EXPECT_LE(free, status.ullTotalPageFile);
}

// Counts every message at or above WM_APP through the int that MakeWindow stores in GWLP_USERDATA.
// The null check covers a window made with no counter.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg >= WM_APP) {
        auto* count = reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (count) ++*count;
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Every call registers the class again. For an existing name the registration fails, but
// CreateWindowA still finds the class, so the 400-window test can reuse one name. The user-data
// pointer is set only after creation, so messages sent during creation see null.
HWND MakeWindow(const char* cls, WNDPROC proc, void* data) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = cls;
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowA(cls, "test", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, wc.hInstance, nullptr);
    if (hwnd) SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
    return hwnd;
}

// Each figure must lie in 1..100. The 400 extra windows must lower the USER figure, the system
// figure may not exceed it, and destroying the windows must not lower it further.
TEST(Win31Resources, PercentagesFollowTheWindowsThisProcessHolds) {
    for (unsigned kind : {GFSR_SYSTEM, GFSR_GDI, GFSR_USER}) {
        unsigned p = Win31GetFreeSystemResources(kind);
        EXPECT_GE(p, 1u);
        EXPECT_LE(p, 100u);
    }
    unsigned before = Win31GetFreeSystemResources(GFSR_USER);
    HWND windows[400];
    for (HWND& w : windows) w = MakeWindow("tarnresourcetest", DefWindowProcA, nullptr);
    unsigned during = Win31GetFreeSystemResources(GFSR_USER);
    EXPECT_LT(during, before) << "400 more windows must show";
    EXPECT_LE(Win31GetFreeSystemResources(GFSR_SYSTEM), during) << "the system figure is the scarcer one";
    for (HWND w : windows) DestroyWindow(w);
    EXPECT_GE(Win31GetFreeSystemResources(GFSR_USER), during);
}

// A posted WM_APP + 1 and a 1 ms timer wait in this thread's queue. The 20 ms sleep makes the
// timer due before the last Win31Yield. The counter must stay 0 and the posted message must still
// be removable afterwards.
TEST(Win31Yield, DispatchesNoneOfThisProgramsMessages) {
    int handled = 0;
    HWND hwnd = MakeWindow("tarnyieldtest", CountingProc, &handled);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_TRUE(PostMessageA(hwnd, WM_APP + 1, 0, 0));
    SetTimer(hwnd, 1, 1, nullptr);
    for (int i = 0; i < 50; ++i) Win31Yield();
    Sleep(20);
    Win31Yield();
    EXPECT_EQ(handled, 0);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, hwnd, WM_APP + 1, WM_APP + 1, PM_REMOVE)) << "the posted message must still wait";
    KillTimer(hwnd, 1);
    DestroyWindow(hwnd);
}

// A TIMERPROC gets no user pointer, so the callback reaches its tick count and the entry point
// through these globals.
std::atomic<int> menuTicks{0};
EndMenuProc endMenuForTest = nullptr;

// The first tick calls the entry. Any later tick means the menu is still open, so WM_CANCELMODE
// ends TrackPopupMenu's loop and the test fails on the count instead of hanging.
void CALLBACK CloseMenuTimer(HWND hwnd, UINT, UINT_PTR, DWORD) {
    if (++menuTicks == 1)
        endMenuForTest();
    else
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);  // the entry failed: end the test anyway
}

// TrackPopupMenu runs its own modal loop, and the 100 ms timer fires inside it. TPM_RETURNCMD
// makes it return the choice instead of sending WM_COMMAND to the owner.
TEST(Win31EndMenu, EntryClosesAnOpenPopup) {
    endMenuForTest = Win31EndMenuEntry();
    ASSERT_NE(endMenuForTest, nullptr);
    endMenuForTest();  // harmless without a menu
    HWND owner = MakeWindow("tarnmenutest", DefWindowProcA, nullptr);
    ASSERT_NE(owner, nullptr);
    ShowWindow(owner, SW_SHOW);
    SetForegroundWindow(owner);
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 1, "Item");
    menuTicks = 0;
    UINT_PTR timer = SetTimer(owner, 7, 100, CloseMenuTimer);
    TrackPopupMenu(popup, TPM_RETURNCMD, 10, 10, 0, owner, nullptr);
    KillTimer(owner, timer);
    EXPECT_EQ(menuTicks.load(), 1) << "the menu stayed open after the entry was called";
    DestroyMenu(popup);
    DestroyWindow(owner);
}

// The parameter fields start at 1, so the later checks for 0 pass only if MainProc actually wrote
// them.
struct Received {
    std::atomic<int> count{0};
    std::atomic<WPARAM> wParam{1};
    std::atomic<LPARAM> lParam{1};
};

// Records the parameters of each WM_USER and counts it, through the Received pointer in
// GWLP_USERDATA.
LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) {
        auto* r = reinterpret_cast<Received*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (r) {
            r->wParam = wParam;
            r->lParam = lParam;
            ++r->count;
        }
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The unsigned difference is read as signed, so the loop survives a GetTickCount wrap. For
// example, end 0x10 against a current 0xFFFFFFF0 gives 0x20, which is positive, so pumping
// continues.
void PumpFor(DWORD ms) {
    DWORD end = GetTickCount() + ms;
    MSG msg;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(5);
    }
}

// Class names carry the process id: the handshake's mutex is named after the
// class, so test runs never meet each other's.
std::string UniqueClass(const char* stem) { return stem + std::to_string(GetCurrentProcessId()); }

// With no window of the class the call returns false. Once this thread owns one it returns true.
// Pumping this thread's queue must then deliver exactly one WM_USER with zero parameters.
TEST(Win31SingleInstance, SecondCopyPostsWmUserToTheFirstWindow) {
    std::string cls = UniqueClass("wdxtarnfirst");
    Received r;
    EXPECT_FALSE(Win31SignalPreviousInstance(cls.c_str())) << "the first copy runs alone";
    HWND main = MakeWindow(cls.c_str(), MainProc, &r);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(Win31SignalPreviousInstance(cls.c_str())) << "now a copy runs";
    PumpFor(100);
    EXPECT_EQ(r.count.load(), 1);
    EXPECT_EQ(r.wParam.load(), 0u);
    EXPECT_EQ(r.lParam.load(), 0);
    DestroyWindow(main);
}

// The window appears on another thread only after 400 ms. The second call must wait for it, yet
// return within 2500 ms. That thread pumps its own queue, so the count is read after join.
TEST(Win31SingleInstance, WaitsForAFirstCopyStillStarting) {
    std::string cls = UniqueClass("wdxtarnslow");
    EXPECT_FALSE(Win31SignalPreviousInstance(cls.c_str()));
    Received r;
    std::thread first([&] {
        Sleep(400);
        HWND main = MakeWindow(cls.c_str(), MainProc, &r);
        PumpFor(2500);
        DestroyWindow(main);
    });
    DWORD start = GetTickCount();
    EXPECT_TRUE(Win31SignalPreviousInstance(cls.c_str()));
    EXPECT_LT(GetTickCount() - start, 2500u);
    first.join();
    EXPECT_EQ(r.count.load(), 1);
}

// No window of the class is ever made. The call still returns true and must end within 6 seconds.
TEST(Win31SingleInstance, GivesUpWhenTheFirstCopyShowsNoWindow) {
    std::string cls = UniqueClass("wdxtarnnone");
    EXPECT_FALSE(Win31SignalPreviousInstance(cls.c_str()));
    DWORD start = GetTickCount();
    EXPECT_TRUE(Win31SignalPreviousInstance(cls.c_str()));
    EXPECT_LT(GetTickCount() - start, 6000u) << "the wait must end";
}

}  // namespace

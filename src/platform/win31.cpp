// Windows 3.1 services that Win32 lacks, answered with this machine's figures.
#include "platform/win31.h"

#include <string>

namespace {

// Windows' default per-process limit of GDI and of USER objects.
constexpr DWORD kDefaultObjectQuota = 10000;

DWORD ObjectQuota(const char* valueName) {
    DWORD quota = 0, size = sizeof quota;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", valueName,
                     RRF_RT_REG_DWORD, nullptr, &quota, &size) != ERROR_SUCCESS ||
        quota == 0)
        quota = kDefaultObjectQuota;
    return quota;
}

unsigned PercentFree(DWORD used, DWORD quota) {
    if (used >= quota) return 0;
    return static_cast<unsigned>(100 - (static_cast<unsigned long long>(used) * 100 + quota - 1) / quota);
}

struct WindowCount {
    DWORD process;
    DWORD count;
};

BOOL CALLBACK CountChild(HWND, LPARAM param) {
    ++reinterpret_cast<WindowCount*>(param)->count;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hwnd, LPARAM param) {
    WindowCount* c = reinterpret_cast<WindowCount*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == c->process) {
        ++c->count;
        EnumChildWindows(hwnd, CountChild, param);
    }
    return TRUE;
}

// The process's USER objects where the system does not count them (Wine
// answers 0): its windows, which are most of what a program of this kind holds.
DWORD CountOwnWindows() {
    WindowCount c{GetCurrentProcessId(), 0};
    EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&c));
    return c.count;
}

using EndMenuFn = BOOL(WINAPI*)();
EndMenuFn endMenu = nullptr;

void CallEndMenu() {
    if (endMenu) endMenu();
}

}  // namespace

uint32_t Win31GetWinFlags() {
    SYSTEM_INFO info;
    GetNativeSystemInfo(&info);
    // Every processor since the 386 runs protected 386-enhanced mode; the
    // processor level is the x86 family (3, 4, 5, 6 ...).
    uint32_t flags = WF_PMODE_31 | WF_ENHANCED_31;
    if (info.wProcessorLevel == 2)
        flags = WF_PMODE_31 | WF_STANDARD_31 | WF_CPU286_31;
    else if (info.wProcessorLevel == 3)
        flags |= WF_CPU386_31;
    else
        flags |= WF_CPU486_31;
    if (!IsProcessorFeaturePresent(PF_FLOATING_POINT_EMULATED)) flags |= WF_80x87_31;
    return flags;
}

unsigned Win31GetFreeSystemResources(unsigned kind) {
    HANDLE self = GetCurrentProcess();
    DWORD gdi = GetGuiResources(self, GR_GDIOBJECTS);
    DWORD user = GetGuiResources(self, GR_USEROBJECTS);
    if (gdi == 0 && user == 0) {
        // No counts from the system: the windows are countable, the GDI
        // objects are not, so both figures come from the windows.
        user = CountOwnWindows();
        gdi = user;
    }
    unsigned gdiFree = PercentFree(gdi, ObjectQuota("GDIProcessHandleQuota"));
    unsigned userFree = PercentFree(user, ObjectQuota("USERProcessHandleQuota"));
    switch (kind) {
    case GFSR_GDI:
        return gdiFree;
    case GFSR_USER:
        return userFree;
    default:
        // Windows 3.1 reported the scarcer of its two heaps.
        return gdiFree < userFree ? gdiFree : userFree;
    }
}

uint64_t Win31GetFreeSpace() {
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 0;
    // Enhanced mode counted virtual memory as free space: what can still be
    // committed, bounded by the address space left to this process.
    return status.ullAvailPageFile < status.ullAvailVirtual ? status.ullAvailPageFile : status.ullAvailVirtual;
}

void Win31Yield() {
    // Gives the processor away without touching the message queue. Win32
    // shares the processor by itself, so a loop that yields once per item
    // gives it away at most once per tick instead of paying for a switch
    // on every one of ten thousand entries.
    static DWORD lastYield = 0;
    const DWORD now = GetTickCount();
    if (now - lastYield < 10) return;
    lastYield = now;
    if (!SwitchToThread()) Sleep(0);
}

EndMenuProc Win31EndMenuEntry() {
    if (!endMenu) {
        if (HMODULE user = GetModuleHandleA("user32.dll"))
            endMenu = reinterpret_cast<EndMenuFn>(reinterpret_cast<void*>(GetProcAddress(user, "EndMenu")));
    }
    return CallEndMenu;
}

bool Win31SignalPreviousInstance(const char* mainClass) {
    if (!mainClass) return false;
    // A named mutex tells a second copy apart even before the first copy's
    // window exists. The first copy keeps its handle until it ends.
    std::string name = std::string("TarnSingleInstance.") + mainClass;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    DWORD err = GetLastError();
    if (!mutex) return false;
    if (err != ERROR_ALREADY_EXISTS) return false;
    CloseHandle(mutex);
    // The other copy may still be starting: wait up to three seconds for its
    // main window.
    for (int tries = 0; tries < 60; ++tries) {
        if (HWND w = FindWindowA(mainClass, nullptr)) {
            PostMessageA(w, WM_USER, 0, 0);
            return true;
        }
        Sleep(50);
    }
    return true;
}

// TEMPORARY: replaced by the platform implementation.
#include "platform/win31.h"
// Fixed answers: a 486 in enhanced mode without the coprocessor bit, 90 percent free resources and
// no free memory.
uint32_t Win31GetWinFlags() { return WF_PMODE_31 | WF_CPU486_31 | WF_ENHANCED_31; }
unsigned Win31GetFreeSystemResources(unsigned) { return 90; }
uint64_t Win31GetFreeSpace() { return 0; }
void Win31Yield() { Sleep(0); }
static void EndMenuShim() { EndMenu(); }
EndMenuProc Win31EndMenuEntry() { return EndMenuShim; }
bool Win31SignalPreviousInstance(const char* mainClass) {
    // One mutex name for every class, and the window is looked for once, without waiting.
    HANDLE m = CreateMutexA(nullptr, FALSE, "TarnSingleInstance");
    if (GetLastError() != ERROR_ALREADY_EXISTS) { (void)m; return false; }
    HWND w = FindWindowA(mainClass, nullptr);
    if (w) PostMessageA(w, WM_USER, 0, 0);
    return true;
}

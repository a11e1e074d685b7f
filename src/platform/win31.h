// Windows 3.1 services that Win32 lacks, given real figures from this machine.
#pragma once
#include <windows.h>
#include <cstdint>

// GetWinFlags bits.
enum : uint32_t {
    WF_PMODE_31 = 0x0001,
    WF_CPU286_31 = 0x0002,
    WF_CPU386_31 = 0x0004,
    WF_CPU486_31 = 0x0008,
    WF_STANDARD_31 = 0x0010,
    WF_ENHANCED_31 = 0x0020,
    WF_80x87_31 = 0x0400,
};
uint32_t Win31GetWinFlags();

// Percentage of free system resources: GFSR_SYSTEMRESOURCES (0), GDI (1), USER (2).
enum { GFSR_SYSTEM = 0, GFSR_GDI = 1, GFSR_USER = 2 };
unsigned Win31GetFreeSystemResources(unsigned kind);

// Free memory in bytes.
uint64_t Win31GetFreeSpace();

// Lets other programs run without dispatching any of this program's messages.
void Win31Yield();

// USER's entry 187: closes an open menu.
using EndMenuProc = void (*)();
EndMenuProc Win31EndMenuEntry();

// The single-instance check: returns true when another copy runs; in that case
// its main window (class `mainClass`) has been posted WM_USER when it was found.
bool Win31SignalPreviousInstance(const char* mainClass);

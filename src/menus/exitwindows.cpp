// Exit Windows and Restart Windows: the program closes its windows as for
// its own end, keeping the main window, then asks Windows to end.
#include "menus/about.h"
#include "resources/dialogs.h"
#include "shell/shell.h"

namespace {


// Restarting the machine needs the shutdown privilege, which a process holds
// disabled.
void EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
}

// Leaving Windows 3.1 ended the user's session; restarting it started a new
// one, which Win32 only offers by restarting the machine.
bool AskWindowsToEnd(bool restart) {
    if (restart) EnableShutdownPrivilege();
    const UINT how = restart ? EWX_REBOOT : EWX_LOGOFF;
    return ExitWindowsEx(how, SHTDN_REASON_MAJOR_OTHER | SHTDN_REASON_MINOR_OTHER | SHTDN_REASON_FLAG_PLANNED) != 0;
}

}  // namespace

EndSessionRequest endSessionRequest = AskWindowsToEnd;

void ExitWindowsCommand(bool restart) {
    if (hMainWnd && IsWindow(hMainWnd)) SendMessageA(hMainWnd, WM_CLOSE, 0, EXIT_WINDOWS_CLOSE);
    if (endSessionRequest && endSessionRequest(restart)) return;
    // Refused: the windows recorded by the closing are not to come back in
    // place of those open at the program's own end.
    if (hMainWnd && IsWindow(hMainWnd)) SendMessageA(hMainWnd, WM_ENDSESSION, FALSE, 0);
}

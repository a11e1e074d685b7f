// The main window: the program's own icon, its system menu, drops onto it
// (which delete the files) and the closing that ends the program.
#include "shell/shell.h"
#include "shell/record.h"
#include "shell/whereabouts.h"
#include "drives/drives.h"
#include "menus/menus.h"
#include "resources/dialogs.h"
#include "pictures/faces.h"
#include "launch/flashback.h"
#include "settings/settings.h"
#include "settings/placement.h"
#include "fileops/delete.h"
#include "fileops/dropblock.h"
#include "platform/deskicon.h"
#include <shellapi.h>
#include <cstdio>
#include <initializer_list>

namespace {

void OnStartCommand(HWND hwnd) {
    HMENU system = GetSystemMenu(hwnd, FALSE);
    HMENU options = BuildOptionsMenu(hwnd);
    SetRecordHandle(hwnd, homenu, options);
    ReadWindowOptions(hwnd);
    HMENU flashBack = CreateFlashBackMenu(hwnd);
    SetRecordHandle(hwnd, hbkmenu, flashBack);
    SetRecordHandle(hwnd, hFont, CreateWindowFont(nullptr, hwnd));

    AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(system, MF_STRING, IDM_SYS_RUN, "Ru&n...");
    AppendMenuA(system, MF_POPUP, reinterpret_cast<UINT_PTR>(options), "&Options (default)");
    AppendMenuA(system, MF_POPUP, reinterpret_cast<UINT_PTR>(flashBack), "&FlashBack");
    AppendMenuA(system, MF_STRING, IDM_SYS_ABOUT, "About...");
    AppendMenuA(system, MF_STRING, IDM_SYS_HELP, "Help...");
    AppendMenuA(system, MF_STRING, IDM_SYS_EXITWIN, "Exit Windows");
    AppendMenuA(system, MF_STRING, IDM_SYS_RESTART, "Restart Windows");

    WaitCursor wait;
    ReopenStartWindows(szStartFile, OpenDirectoryWindow);
}

void OnFilesDropped(HWND hwnd, HDROP drop, HWND source) {
    DeleteDroppedFiles(hwnd, DroppedFileNames(drop));
    DragFinish(drop);
    if (source && IsWindow(source)) PostMessageA(source, WM_COMMAND, IDM_UPDATE, 0);
}

void ReportFailedRelease(const char* name, const char* caption, LONG_PTR handle, long rc) {
    char text[100];
    snprintf(text, sizeof text, "%s = %ld, rc=%ld", name, static_cast<long>(handle), rc);
    MessageBoxA(nullptr, text, caption, MB_OK);
}

void ReleaseMainRecord(HWND hwnd) {
    // The popups are nested (the options popup holds the four others): the
    // shared release detaches each before destroying it, so none is destroyed
    // twice.
    DestroyWindowPopups(hwnd, "destroy vmenu Failed");
    if (RecordWord font = GetRecordWord(hwnd, hFont)) {
        BOOL rc = DeleteObject(reinterpret_cast<HFONT>(font));
        if (!rc) ReportFailedRelease("hFont", "delete font object Failed", font, rc);
    }
}

// Closing: code 3 keeps the main window (Exit/Restart Windows), code 2 ends.
// Marks the main window once Exit Windows or Restart Windows has closed every
// directory window: the windows recorded then are the ones to reopen after the
// restart, so the final closing that Windows' end brings keeps that list.
constexpr char kExitRecordedProp[] = "TarnExitRecorded";

LRESULT OnClosing(HWND hwnd, LPARAM lParam) {
    WaitCursor wait;
    WPARAM closingCode = lParam == EXIT_WINDOWS_CLOSE ? 3 : 2;
    if (!GetPropA(hwnd, kExitRecordedProp)) DeleteFileA(szStartFile);
    if (closingCode == 3) SetPropA(hwnd, kExitRecordedProp, reinterpret_cast<HANDLE>(1));
    SaveRunFiles();
    for (const char* cls : {kDirClass, kRemovableClass, kHardClass, kRemoteClass}) {
        while (HWND other = FindWindowA(cls, nullptr)) {
            SendMessageA(other, WM_CLOSE, closingCode, 0);
            // A window that refuses to go would keep this loop turning forever.
            if (IsWindow(other) && FindWindowA(cls, nullptr) == other) DestroyWindow(other);
        }
    }
    SavePlacement(hwnd);
    if (closingCode == 3) return 1;
    ReleaseMainRecord(hwnd);
    RemovePropA(hwnd, kExitRecordedProp);
    FreeWindowRecord(hwnd);
    DestroyWindow(hwnd);
    return 0;
}

// Windows did not end after all: the list recorded by Exit Windows is stale,
// and the next closing records the windows open at its own time.
LRESULT OnSessionGoesOn(HWND hwnd) {
    RemovePropA(hwnd, kExitRecordedProp);
    return 0;
}

LRESULT OnMenuSelect(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Win32 reports a closed menu as flags 0xFFFF in wParam and no menu in lParam.
    if (HIWORD(wParam) == 0xFFFF && lParam == 0) {
        if (OnMenuClosed(hwnd)) return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK MAINPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (IconWindowMessage(hwnd, msg, wParam, lParam, &answer)) return answer;
    switch (msg) {
    case WM_CREATE:
        if (!AllocateWindowRecord(hwnd)) return 0;
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDM_START) OnStartCommand(hwnd);
        break;
    case WM_SYSCOMMAND:
        if (!OnSysCommand(hwnd, static_cast<UINT>(wParam), true)) return 0;
        break;
    case WM_MENUCOMMAND:
        if (!OnMenuCommand(hwnd, reinterpret_cast<HMENU>(lParam), static_cast<UINT>(wParam), true)) return 0;
        break;
    case WM_INITMENUPOPUP:
        if (!OnMenuPopup(hwnd, reinterpret_cast<HMENU>(wParam))) return 0;
        break;
    case WM_MENUSELECT:
        return OnMenuSelect(hwnd, msg, wParam, lParam);
    case WM_DROPFILES:
        OnFilesDropped(hwnd, reinterpret_cast<HDROP>(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case MM_MENUITEMRECT:
        return OpenMenuItemRect(static_cast<ATOM>(wParam));
    case WM_USER:
        SetForegroundWindow(hwnd);
        SetActiveWindow(hwnd);
        return 0;
    case WM_ACTIVATEAPP:
        if (wParam) {
            ShowWindow(hwnd, SW_SHOWNA);
            return 0;
        }
        break;
    case WM_QUERYOPEN:
        return 0;
    case WM_QUERYENDSESSION:
        return 2;
    case WM_ENDSESSION:
        if (!wParam) return OnSessionGoesOn(hwnd);
        [[fallthrough]];
    case WM_CLOSE:
    case WM_NCLBUTTONDBLCLK:
        return OnClosing(hwnd, lParam);
    case WM_NCRBUTTONDBLCLK:
        RunUndeleteProgram();
        return 0;
    case WM_CONTEXTMENU:
        // The right button is the undelete gesture; a system menu popping up
        // at the first click would swallow the second.
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    }
    return IconDefWindowProc(hwnd, msg, wParam, lParam);
}

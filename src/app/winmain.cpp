// Entry point: one copy only, the shared objects, the message loop, the shutdown.
#include "shell/shell.h"
#include "resources/dialogs.h"
#include "pictures/icons.h"
#include "pictures/faces.h"
#include "launch/flashback.h"
#include "dirwindow/dirwindow.h"
#include "dirwindow/rename.h"
#include "dirwindow/statusbar.h"
#include "platform/altkey.h"
#include "platform/win31.h"
#include "platform/deskicon.h"

namespace {

// Each flag is true only for a value of "y" in any case, so "yes" or "N" gives false. The 8-byte
// buffer cuts longer values short.
void ReadProgramSettings() {
    GetPrivateProfileStringA("DefFonts", "FaceName", "Arial", szDefaultFace, sizeof szDefaultFace, szIniFile);
    char value[8];
    GetPrivateProfileStringA("DefFonts", "WYSIWYG", "Y", value, sizeof value, szIniFile);
    bWysiwyg = lstrcmpiA(value, "y") == 0;
    GetPrivateProfileStringA("Flashback", "ShowLong", "Y", value, sizeof value, szIniFile);
    bShowLong = lstrcmpiA(value, "y") == 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Another running copy was signalled, so this copy ends at once without creating anything.
    if (Win31SignalPreviousInstance(kMainClass)) return 0;

    hInst = instance;
    hWaitCursor = LoadCursor(nullptr, IDC_WAIT);
    HCURSOR previousCursor = SetCursor(hWaitCursor);

    // This is set before SetUpInstance because CreateSmallFont derives the small font's size from
    // it.
    cyCaptionBar = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    // If the display context cannot be created, the bit depth and plane count keep whatever values
    // they already held.
    if (HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr)) {
        nBitsPixel = GetDeviceCaps(ic, BITSPIXEL);
        nPlanes = GetDeviceCaps(ic, PLANES);
        DeleteDC(ic);
    }

    if (!SetUpInstance()) return 0;

    lpfnEndMenu = Win31EndMenuEntry();
    hSmallPictures = LoadBitmapA(hInst, "SMLICO");

    BuildSettingsPaths();
    ReadProgramSettings();

    CreateIconList();
    EnumerateFaces(hMainWnd);
    ForgetFreeSpace();
    CreateRunFiles();
    LoadRunFiles();

    // Posting rather than sending delays OnStartCommand until the message loop runs, after the
    // rest of the setup below.
    PostMessageA(hMainWnd, WM_COMMAND, IDM_START, 0);

    lpfnAlphaEdit = ALPHAEDITPROC;
    SetCursor(previousCursor);

    MSG msg{};
    AltKeyFilter altKeys;
    // GetMessageA returns 0 on WM_QUIT and -1 on error, and the loop ends on either.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (altKeys.Swallow(msg)) continue;
        // An icon takes its keys itself (Enter opens it): a directory
        // window's accelerators are for its entries.
        if (IsShownAsIcon(msg.hwnd) || RenameEditorTakesKey(msg) ||
            !TranslateAcceleratorA(msg.hwnd, hAccel, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    SetCursor(hWaitCursor);
    ReleaseSharedObjects();
    SetCursor(previousCursor);
    // The exit code is the wParam of WM_QUIT, which is 0 when the quit was posted by MAINPROC on
    // WM_DESTROY.
    return static_cast<int>(msg.wParam);
}

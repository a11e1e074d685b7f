// Start-up and shutdown: the window classes and every object the program's
// windows share.
#include "shell/shell.h"
#include "shell/record.h"
#include "dirwindow/dirwindow.h"
#include "drives/drives.h"
#include "pictures/icons.h"
#include "pictures/faces.h"
#include "launch/flashback.h"
#include "settings/placement.h"
#include "platform/deskicon.h"
#include <cstdio>
#include <initializer_list>

namespace {

// Gives one row per window class. extra is the per-window extra byte count, and a null icon
// registers the class without an icon.
struct ClassSpec {
    const char* name;
    UINT style;
    WNDPROC proc;
    int extra;
    const char* icon;
    HBRUSH background;
};

bool RegisterClasses() {
    // Double-clicks of both buttons reach the icons.
    const UINT diskStyle = CS_BYTEALIGNWINDOW | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // Win32 takes a system colour index plus one in place of a brush handle and paints the
    // background in that colour.
    HBRUSH windowColour = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    // The folder class leaves out CS_VREDRAW, so a change of height alone does not repaint the
    // whole window. The status bar has no icon and a light grey background.
    const ClassSpec classes[] = {
        {kMainClass, CS_BYTEALIGNWINDOW | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, MAINPROC, kRecordWindowExtra, "TARN", windowColour},
        {kRemovableClass, diskStyle, DISKPROC, kRecordWindowExtra, "DISKREMOVABLE", windowColour},
        {kHardClass, diskStyle, DISKPROC, kRecordWindowExtra, "DISKHARD", windowColour},
        {kRemoteClass, diskStyle, DISKPROC, kRecordWindowExtra, "DISKREMOTE", windowColour},
        {kDirClass, CS_BYTEALIGNWINDOW | CS_DBLCLKS | CS_HREDRAW, DIRPROC, kRecordWindowExtra, "FOLDER", windowColour},
        {kStatusBarClass, CS_HREDRAW | CS_VREDRAW, STSBARPROC, kRecordWindowExtra, nullptr,
         static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH))},
    };
    for (const ClassSpec& spec : classes) {
        WNDCLASSA wc{};
        wc.style = spec.style;
        wc.lpfnWndProc = spec.proc;
        wc.cbWndExtra = spec.extra;
        wc.hInstance = hInst;
        wc.hIcon = spec.icon ? LoadIconA(hInst, spec.icon) : nullptr;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = spec.background;
        wc.lpszClassName = spec.name;
        // Registration stops at the first failure and leaves the classes already registered in
        // place; SetUpSharedObjects then returns 0.
        if (!RegisterClassA(&wc)) return false;
    }
    return true;
}

HMENU LoadFirstPopup(const char* name) {
    HMENU menu = LoadMenuA(hInst, name);
    // Gives the first popup of the menu resource, or null when the resource does not load; the
    // loaded top-level menu itself is not kept.
    return menu ? GetSubMenu(menu, 0) : nullptr;
}

void CreateSmallFont() {
    LOGFONTA font{};
    // cyCaptionBar must already be set: an 18-pixel caption gives height 12 and width 4. A
    // computed width of 1 becomes 0, which lets the font mapper choose the width.
    font.lfHeight = (2 * cyCaptionBar) / 3;
    font.lfWidth = font.lfHeight / 3;
    if (font.lfWidth == 1) font.lfWidth = 0;
    lstrcpyA(font.lfFaceName, "Arial");
    hSmallFont = CreateFontIndirectA(&font);
}

void ReadSystemMetrics() {
    cxIcon = GetSystemMetrics(SM_CXICON);
    cyIcon = GetSystemMetrics(SM_CYICON);
    cxIconSpacing = GetSystemMetrics(SM_CXICONSPACING);
    cyIconSpacing = GetSystemMetrics(SM_CYICONSPACING);
    cxScreen = GetSystemMetrics(SM_CXSCREEN);
    cyScreen = GetSystemMetrics(SM_CYSCREEN);
}

// The program's icon lies wholly in the bottom right corner of the screen.
void PlaceMainIcon(HWND window) {
    // The placement is read first so that only the minimized position and show command change.
    // Screen size minus the cell size puts the cell flush with the corner: a 1024x768 screen and a
    // 75x75 cell give (949, 693).
    const SIZE cell = IconCellSize();
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetShownPlacement(window, &wp);
    wp.flags = WPF_SETMINPOSITION;
    wp.showCmd = SW_SHOWMINNOACTIVE;
    wp.ptMinPosition.x = cxScreen - cell.cx;
    wp.ptMinPosition.y = cyScreen - cell.cy;
    SetShownPlacement(window, &wp);
}

// Nulls the handle after deleting it, so a second release of the same object does nothing.
template <typename Handle> void DeleteShared(Handle& handle) {
    if (handle) DeleteObject(handle);
    handle = nullptr;
}

}  // namespace

// Only a failed class registration makes this return 0. The menus, pens, cursors, font and
// accelerators that follow are not checked, and a failed load leaves its handle null.
int SetUpSharedObjects() {
    if (!RegisterClasses()) return 0;
    uFontChangedMsg = RegisterWindowMessageA("TARN_FONTCHANGED");

    LoadBuiltinIcons();
    hRightMenu = LoadFirstPopup("RIGHTMENU");
    hRightMenu2 = LoadFirstPopup("RIGHTMENU2");

    // Both drop pens are 3 pixels wide: the first draws the drop frame in dark blue, and the
    // second draws the same frame in the window colour to erase it.
    hpenDropFrame = CreatePen(PS_SOLID, 3, RGB(0, 0, 128));
    hpenDropErase = CreatePen(PS_SOLID, 3, GetSysColor(COLOR_WINDOW));
    hcurDropNotAllowed = LoadCursorA(hInst, "DRPFIL_NOTALLOWED");
    hcurDropSingle = LoadCursorA(hInst, "DRPFIL_SINGLE");
    hcurDropMultiple = LoadCursorA(hInst, "DRPFIL_MULTIPLE");
    hcurMoveSingle = LoadCursorA(hInst, "MOVFIL_SINGLE");
    hcurMoveMultiple = LoadCursorA(hInst, "MOVFIL_MULTIPLE");

    BuildSettingsPaths();

    hpenShadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    hpenLight = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    hpenBlack = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    CreateSmallFont();

    hAccel = LoadAcceleratorsA(hInst, "MyAcc");
    ReadSystemMetrics();

    MakeBuiltinPictures();
    return 1;
}

int SetUpInstance() {
    if (!SetUpSharedObjects()) return 0;
    // Created as a window and shown as an icon at once: Win32 would draw a
    // window created minimized as a caption bar.
    hMainWnd = CreateWindowA(kMainClass, "TaRn", WS_OVERLAPPEDWINDOW,
                             cxScreen - cxIconSpacing, cyScreen - cyIconSpacing, 36, 36,
                             nullptr, nullptr, hInst, nullptr);
    if (!hMainWnd) return 0;
    SetIconPlaceChooser(FreeIconPlace);
    // The bottom-right icon spot is set first as a default. RestorePlacement may replace it with
    // the saved placement, so the check below puts the icon back if that placement left the window
    // open.
    PlaceMainIcon(hMainWnd);
    RestorePlacement(hMainWnd);
    // The program's icon is never opened, whatever its saved placement said.
    if (!IsShownAsIcon(hMainWnd)) PlaceMainIcon(hMainWnd);
    // Started, the program's icon is the active window, as a program started
    // minimized was: the keys reach it (Alt+Esc to the drives, Enter).
    ShowWindow(hMainWnd, SW_SHOW);
    SetForegroundWindow(hMainWnd);

    // From here on, critical errors such as a drive with no disk come back to the calling code as
    // errors and raise no system message box.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    CreateDriveIcons();
    return 1;
}

void ReleaseSharedObjects() {
    lpfnAlphaEdit = nullptr;  // a plain procedure address on Win32: nothing to free

    // hSmallPictures is loaded by WinMain after setup, yet it is released here with the other
    // shared objects.
    DeleteShared(hSmallPictures);
    DeleteShared(hpenDropFrame);
    DeleteShared(hpenDropErase);
    DeleteShared(hpenShadow);
    DeleteShared(hpenLight);
    DeleteShared(hpenBlack);
    DeleteShared(hSmallFont);
    for (HCURSOR* cursor : {&hcurDropNotAllowed, &hcurDropSingle, &hcurDropMultiple, &hcurMoveSingle, &hcurMoveMultiple}) {
        if (*cursor) DestroyCursor(*cursor);
        *cursor = nullptr;
    }

    ReleaseIconList();
    ReleaseBuiltinIcons();
    ReleaseFaceList();
    ReleaseRunFiles();
}

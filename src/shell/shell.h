// Program-wide objects made at start-up and kept until the shutdown.
#pragma once
#include <windows.h>

extern HINSTANCE hInst;
extern HWND hMainWnd;
extern HCURSOR hWaitCursor;
extern int cyCaptionBar;
extern int nBitsPixel;
extern int nPlanes;
extern char szIniFile[MAX_PATH];     // TaRn.ini in the Windows directory
extern char szStartFile[MAX_PATH];   // TaRnSTRT.ini in the Windows directory
extern char szDefaultFace[40];
extern bool bWysiwyg;
extern bool bShowLong;
extern UINT uFontChangedMsg;
extern HACCEL hAccel;
extern HBITMAP hSmallPictures;      // the SMLICO strip
extern void (*lpfnEndMenu)();        // closes an open menu
extern WNDPROC lpfnAlphaEdit;        // the in-place rename subclass

// Right-button popups of directory windows.
extern HMENU hRightMenu;
extern HMENU hRightMenu2;

// Pens.
extern HPEN hpenDropFrame, hpenDropErase, hpenShadow, hpenLight, hpenBlack;
// The status bar's small font.
extern HFONT hSmallFont;

// Drag cursors.
extern HCURSOR hcurDropNotAllowed, hcurDropSingle, hcurDropMultiple, hcurMoveSingle, hcurMoveMultiple;

// System metrics read once.
extern int cxIcon, cyIcon, cxIconSpacing, cyIconSpacing, cxScreen, cyScreen;

// Class names.
constexpr const char kMainClass[] = "wdxtarn";
constexpr const char kRemovableClass[] = "wdxtarnremovable";
constexpr const char kHardClass[] = "wdxtarnhard";
constexpr const char kRemoteClass[] = "wdxtarnremote";
constexpr const char kDirClass[] = "wdxtarnw";
constexpr const char kStatusBarClass[] = "StsbarClass";

// The program's top (src/app) defines these four; nothing below it calls them.
// Window procedure of the main window.
LRESULT CALLBACK MAINPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers the classes and makes the shared objects, the main window and the
// drive icons. Returns 1 on success, 0 when a class or the main window fails.
int SetUpInstance();

// The first half of SetUpInstance: the window classes, pens, cursors, the
// small font, the accelerators, the system metrics and the built-in pictures
// (window tests make these without a main window). 0 when a class fails.
int SetUpSharedObjects();

// Releases every shared object, reporting each release that fails.
void ReleaseSharedObjects();

// Builds the settings paths from the Windows directory (also used by tests).
void BuildSettingsPaths();

// Shows the hourglass and puts the previous cursor back on every exit.
class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(hWaitCursor ? hWaitCursor : LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
private:
    HCURSOR previous_;
};

// The program-wide objects: defined here in the ground, so that every layer
// may use them; the start-up fills them in.
#include "shell/shell.h"
#include <cstdio>

HINSTANCE hInst;
HWND hMainWnd;
HCURSOR hWaitCursor;
int cyCaptionBar;
int nBitsPixel;
int nPlanes;
char szIniFile[MAX_PATH];
char szStartFile[MAX_PATH];
char szDefaultFace[40] = "Arial";
bool bWysiwyg = true;
bool bShowLong = true;
UINT uFontChangedMsg;
HACCEL hAccel;
HBITMAP hSmallPictures;
void (*lpfnEndMenu)();
WNDPROC lpfnAlphaEdit;
HMENU hRightMenu;
HMENU hRightMenu2;
HPEN hpenDropFrame, hpenDropErase, hpenShadow, hpenLight, hpenBlack;
HFONT hSmallFont;
HCURSOR hcurDropNotAllowed, hcurDropSingle, hcurDropMultiple, hcurMoveSingle, hcurMoveMultiple;
int cxIcon, cyIcon, cxIconSpacing, cyIconSpacing, cxScreen, cyScreen;

void BuildSettingsPaths() {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    snprintf(szIniFile, sizeof szIniFile, "%s\\%s.ini", windows, "TaRn");
    snprintf(szStartFile, sizeof szStartFile, "%s\\%sSTRT.ini", windows, "TaRn");
}

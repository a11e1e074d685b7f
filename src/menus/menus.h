// The options popups of the main and directory windows and their commands.
//
// Every main and directory window carries in its system menu "&Options" (on
// the main window "&Options (default)", which edits the defaults) with its
// View, Size, Style and Font popups, and "&FlashBack". Check marks are put
// from the window's record each time a popup opens and taken off when the
// menu closes; the Font and FlashBack popups hold their items only while the
// menu is open.
#pragma once
#include <windows.h>
#include "launch/runfile.h"
#include "pictures/facerecord.h"

// Builds the options popup and its View, Size, Style and Font popups into the
// window's record and returns the options popup. The main window's Style
// popup also offers "WYSIWYG Font list".
HMENU BuildOptionsMenu(HWND window);
// Makes an empty FlashBack popup (replacing one made before) and stores it.
HMENU CreateFlashBackMenu(HWND window);
// Destroys the six popups of the window's record, in the order the closing
// reports them, each failure shown with its handle; `viewMenuCaption` is the
// caption of the View popup's report, which differs by window kind.
void DestroyWindowPopups(HWND window, const char* viewMenuCaption);

// What the popups list and what the commands call, passed in so that tests
// can fake each one. RealMenuServices() gives the program's own.
struct MenuServices {
    int (*faceCount)();
    const FaceRecord* (*faceAt)(int position);
    int (*runFileCount)();
    const RunFileRecord* (*runFileAt)(int position);
    // Items per column of the Font and FlashBack popups, measured per opening.
    int (*itemsPerColumn)(HWND window);
    int (*messageBox)(HWND owner, const char* text, const char* caption, UINT flags);
    int (*launchFile)(HWND window, const char* command);
    HWND (*openDirectory)(HWND opener, const char* path);
    void (*recordRun)(const char* name, int kind);
    void (*runDialog)(HWND window);
    void (*aboutBox)(HWND owner);
    void (*helpBox)(HWND owner);
    void (*exitWindows)(bool restart);
};
const MenuServices& RealMenuServices();
// The program's items per column: the rows of system-font text that fit on
// the screen, less an eighth of them.
int MeasureItemsPerColumn(HWND window);

// WM_INITMENUPOPUP: 1 when `popup` is one of the window's option or FlashBack
// popups (it now shows the window's options), 0 for any other popup.
int OnMenuPopup(HWND window, HMENU popup);
int OnMenuPopup(HWND window, HMENU popup, const MenuServices& services);

// The menu closed: every check mark off, "Descriptions (EXE)" enabled again,
// the Font and FlashBack popups emptied. Returns 1.
int OnMenuClosed(HWND window);

// WM_SYSCOMMAND. `defaults` is set for the main window, whose options are the
// defaults saved in TaRn.ini of the Windows directory; a directory window
// saves into its own directory's TaRn.ini. 0 when handled, 1 when the caller
// shall pass the message to DefWindowProc.
int OnSysCommand(HWND window, UINT command, bool defaults);
int OnSysCommand(HWND window, UINT command, bool defaults, const MenuServices& services);

// WM_MENUCOMMAND: the item at `position` of `popup` was chosen. The popups
// notify by position because Wine reports the items of popups hung in the
// system menu as WM_COMMAND rather than WM_SYSCOMMAND. An item of one of the
// window's popups is carried out as OnSysCommand does (the Font and FlashBack
// items by their position, as the menu's closing has emptied those popups);
// any other popup returns 1 for DefWindowProc.
int OnMenuCommand(HWND window, HMENU popup, UINT position, bool defaults);
int OnMenuCommand(HWND window, HMENU popup, UINT position, bool defaults, const MenuServices& services);

// Icons as Windows 3.1 drew them: a 32 x 32 picture with the window's title
// centred below it. Win32 (and Wine) draw a minimized window as a caption bar
// with a close box, whatever the program paints, so a window of this program
// never minimizes for real: it turns into a borderless popup of one icon cell
// that paints its class icon and its title, keeps its class, title, record,
// system menu and drops, and turns back into the window it was when opened.
//
// Whoever asks "is this window an icon?" asks IsShownAsIcon; placements are
// read and applied through GetShownPlacement and SetShownPlacement, which
// speak of such an icon as Win32 speaks of a minimized window (showCmd
// SW_SHOWMINIMIZED, ptMinPosition the icon's place). A window procedure
// passes each message to IconWindowMessage first and sends what it leaves
// to IconDefWindowProc instead of DefWindowProc.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

// The window property that marks a window shown as an icon (value 1). Other
// programs (tarnctl) read it to tell icons apart.
constexpr char kIconProperty[] = "TarnIcon";

// The system menu's Restore item while the window is an icon. Win32 greys
// SC_RESTORE for any window that is not minimized for real, so the item
// carries a number of its own (below 0xF000, outside every range the program
// gives its own items) and turns back into SC_RESTORE when the window does.
constexpr UINT kIconRestoreCommand = 0xEF00;

// True for a window shown as an icon, and for one Win32 minimized.
bool IsShownAsIcon(HWND window);

// The icon cell: as wide as Windows' icon spacing (kept between 96 and 100
// pixels), as tall as the picture and two lines of the icon title font.
SIZE IconCellSize();

// Turns the window into its icon with its top left corner at `at`; the
// window's own shape and placement are kept for ShowAsWindow. An icon is
// only moved. The window keeps its visibility.
void ShowAsIcon(HWND window, POINT at);

// Turns an icon back into the window it was, shown in its normal (or
// maximized) placement and activated. Nothing for a window that is no icon.
void ShowAsWindow(HWND window);

// GetWindowPlacement and SetWindowPlacement for windows that may be icons.
// A minimized showCmd (SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE)
// makes the window an icon at ptMinPosition (at a free place when that is
// (-1, -1)), showing it when the showCmd shows; any other showCmd makes it a
// window again with that placement.
BOOL GetShownPlacement(HWND window, WINDOWPLACEMENT* placement);
BOOL SetShownPlacement(HWND window, const WINDOWPLACEMENT* placement);

// Where a window minimized without a place given goes: `wanted` is where its
// icon lay last, (-1, -1) for a window never minimized. Installed by the
// program (its free-place rules live with the placements); without one, the
// icon goes back to its last place or to the bottom left corner.
using IconPlaceChooser = POINT (*)(HWND window, POINT wanted);
void SetIconPlaceChooser(IconPlaceChooser choose);

// The messages whose meaning changes while the window is an icon: painting,
// sizing, hit testing, activation, the title, keys. True when the message was
// answered (its result in *result); false for a message the window's own
// handling should see. A window that Win32 minimized after all is turned
// into an icon here as well.
bool IconWindowMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// DefWindowProc for windows that may be icons. For an icon: a double-click,
// Enter or Restore sends WM_QUERYOPEN and opens the window when the answer is
// nonzero; a click that moved nothing opens the system menu. For any window:
// Minimize makes it an icon, Alt+Esc and Alt+Tab activate the next window on
// the desktop (Alt+Esc sending this one to the bottom), Shift the bottom one.
// Everything else goes to DefWindowProc.
LRESULT IconDefWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Paints the icon into `dc` as the window shows it (picture, then title on
// the highlight colour while active, on the desktop colour otherwise).
void PaintIcon(HWND window, HDC dc);

// Where the picture and the label lie inside the icon cell, and the label's
// lines. The window's region is the union of the two rectangles.
struct IconLook {
    RECT picture;
    RECT label;
    std::vector<std::string> lines;
    int lineHeight;
};
IconLook LookOfIcon(HWND window);

// The title broken into at most `maxLines` lines no wider than `width`, as
// `measure` measures them: at blanks where possible, inside a word too long
// for a line otherwise; a text that does not fit ends in "...". An empty
// title gives no line.
using TextMeasure = std::function<int(const std::string&)>;
std::vector<std::string> WrapIconTitle(const std::string& title, int width, int maxLines, const TextMeasure& measure);

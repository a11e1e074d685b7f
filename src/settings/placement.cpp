// Window placements: one [WindowInfo] key per window, keyed by the first word
// of its title, in the settings file that WindowIniFile chooses.
#include "settings/placement.h"
#include "settings/settings.h"
#include "shell/record.h"
#include "shell/title.h"
#include "platform/win31.h"
#include "platform/deskicon.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

constexpr long kCurrentCount = 12;
constexpr long kOlderCount = 10;
constexpr LONG kIconGap = 4;

// The entry's key (the path of the title) and file, from one reading of the
// title. False when either is missing: no entry can be kept for the window.
bool EntryOf(HWND window, char* key, size_t keySize, char* file) {
    char title[kTitleLength] = "";
    GetWindowTextA(window, title, sizeof title);
    TitlePath(title, key, keySize);
    return IniFileForTitle(title, file, MAX_PATH) && key[0];
}

// long is 32 bits on Windows, so a parsed number always fits an int.
static_assert(sizeof(long) == sizeof(int), "placement numbers are read as long");
int NextInt(const char** cursor) { return static_cast<int>(ParseNumber(cursor)); }

}  // namespace

long ParseNumber(const char** cursor) {
    const char* p = *cursor;
    while (*p == ' ') ++p;
    bool negative = false;
    long long value = 0;
    for (;; ++p) {
        if (*p == '-') {
            negative = !negative;
        } else if (*p >= '0' && *p <= '9') {
            if (value <= LONG_MAX) value = value * 10 + (*p - '0');
        } else {
            // The character that ends the number is consumed, but never the
            // end of the text: the next read must not run past it.
            if (*p) ++p;
            break;
        }
    }
    *cursor = p;
    if (value > LONG_MAX) value = LONG_MAX;
    return negative ? -static_cast<long>(value) : static_cast<long>(value);
}

void SavePlacement(HWND window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetShownPlacement(window, &placement)) return;

    char key[kTitleLength];
    char file[MAX_PATH];
    if (!EntryOf(window, key, sizeof key, file)) return;

    char value[256];
    snprintf(value, sizeof value, "%d %d %d %d %d %d %d %d %d %d %d %d %d", static_cast<int>(kCurrentCount),
             static_cast<int>(placement.flags), static_cast<int>(placement.showCmd),
             static_cast<int>(placement.ptMinPosition.x), static_cast<int>(placement.ptMinPosition.y),
             static_cast<int>(placement.ptMaxPosition.x), static_cast<int>(placement.ptMaxPosition.y),
             static_cast<int>(placement.rcNormalPosition.left), static_cast<int>(placement.rcNormalPosition.top),
             static_cast<int>(placement.rcNormalPosition.right), static_cast<int>(placement.rcNormalPosition.bottom),
             static_cast<int>(GetRecordWord(window, nTopRow)), static_cast<int>(GetRecordWord(window, nTopFile)));

    WritePrivateProfileStringA("WindowInfo", key, value, file);
    Win31Yield();
}

namespace {

enum class Saved { None, Ignored, Read };

// Reads the window's entry into `placement`; the scroll fields of a count-12
// entry go into the record at once.
Saved ReadPlacement(HWND window, WINDOWPLACEMENT* placement) {
    char key[kTitleLength];
    char file[MAX_PATH];
    char value[256] = "";
    if (EntryOf(window, key, sizeof key, file) && SettingsFileExists(file))
        GetPrivateProfileStringA("WindowInfo", key, "", value, sizeof value, file);
    Win31Yield();
    if (!value[0]) return Saved::None;

    const char* cursor = value;
    long count = ParseNumber(&cursor);
    if (count != kCurrentCount && count != kOlderCount) return Saved::Ignored;

    *placement = WINDOWPLACEMENT{};
    placement->length = sizeof *placement;
    placement->flags = static_cast<UINT>(NextInt(&cursor));
    placement->showCmd = static_cast<UINT>(NextInt(&cursor));
    placement->ptMinPosition.x = NextInt(&cursor);
    placement->ptMinPosition.y = NextInt(&cursor);
    placement->ptMaxPosition.x = NextInt(&cursor);
    placement->ptMaxPosition.y = NextInt(&cursor);
    placement->rcNormalPosition.left = NextInt(&cursor);
    placement->rcNormalPosition.top = NextInt(&cursor);
    placement->rcNormalPosition.right = NextInt(&cursor);
    placement->rcNormalPosition.bottom = NextInt(&cursor);
    if (count == kCurrentCount) {
        SetRecordWord(window, nTopRow, NextInt(&cursor));
        SetRecordWord(window, nTopFile, NextInt(&cursor));
    }
    // Win32 only moves an icon to a saved position when asked to; Windows 3.1
    // kept the icon position whatever the flags said.
    if (placement->ptMinPosition.x != -1 || placement->ptMinPosition.y != -1)
        placement->flags |= WPF_SETMINPOSITION;
    return Saved::Read;
}

RECT IconRectAt(POINT at, SIZE icon) { return {at.x, at.y, at.x + icon.cx, at.y + icon.cy}; }

// Counted in 64 bits: a saved position may be anything a settings file holds.
bool OnDesktop(POINT at, SIZE icon, const RECT& desktop) {
    return at.x >= desktop.left && at.y >= desktop.top &&
           static_cast<long long>(at.x) + icon.cx <= desktop.right &&
           static_cast<long long>(at.y) + icon.cy <= desktop.bottom;
}

bool Free(POINT at, SIZE icon, const RECT& desktop, const std::vector<RECT>& taken) {
    if (!OnDesktop(at, icon, desktop)) return false;
    const RECT place = IconRectAt(at, icon);
    for (const RECT& other : taken) {
        RECT overlap;
        if (IntersectRect(&overlap, &place, &other)) return false;
    }
    return true;
}

// A saved icon position off the desktop (another screen size, a position
// recorded while minimized windows were parked at -32000) would leave an icon
// nobody can reach: the window keeps the icon position it has instead.
void KeepIconOnDesktop(HWND window, WINDOWPLACEMENT* placement) {
    if (!(placement->flags & WPF_SETMINPOSITION)) return;
    const IconGrid grid = DesktopIconGrid();
    if (OnDesktop(placement->ptMinPosition, grid.icon, grid.desktop)) return;
    WINDOWPLACEMENT current{};
    current.length = sizeof current;
    if (GetShownPlacement(window, &current) && OnDesktop(current.ptMinPosition, grid.icon, grid.desktop))
        placement->ptMinPosition = current.ptMinPosition;
    else
        placement->flags &= ~WPF_SETMINPOSITION;
}

}  // namespace

void RestorePlacement(HWND window) {
    WINDOWPLACEMENT placement{};
    switch (ReadPlacement(window, &placement)) {
    case Saved::None: ShowWindow(window, SW_SHOW); return;
    case Saved::Ignored: return;
    case Saved::Read:
        KeepIconOnDesktop(window, &placement);
        SetShownPlacement(window, &placement);
        return;
    }
}

IconGrid DesktopIconGrid() {
    IconGrid grid;
    grid.desktop.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    grid.desktop.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    grid.desktop.right = grid.desktop.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    grid.desktop.bottom = grid.desktop.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // Icons are this program's own (a picture with its title below), not
    // Win32's caption bars; a few pixels keep neighbouring titles apart.
    grid.icon = IconCellSize();
    grid.spacing = {grid.icon.cx + kIconGap, grid.icon.cy + kIconGap};
    return grid;
}

POINT ChooseIconPosition(POINT saved, const IconGrid& grid, const std::vector<RECT>& taken) {
    const SIZE icon{std::max<LONG>(grid.icon.cx, 1), std::max<LONG>(grid.icon.cy, 1)};
    const SIZE step{std::max(grid.spacing.cx, icon.cx), std::max(grid.spacing.cy, icon.cy)};
    const bool hasSaved = saved.x != -1 || saved.y != -1;
    if (hasSaved && Free(saved, icon, grid.desktop, taken)) return saved;
    // Along the bottom from the left, then the rows above, as Windows
    // arranges icons.
    const POINT first{grid.desktop.left, grid.desktop.bottom - step.cy};
    for (LONG y = first.y; y >= grid.desktop.top; y -= step.cy)
        for (LONG x = first.x; x + icon.cx <= grid.desktop.right; x += step.cx)
            if (Free({x, y}, icon, grid.desktop, taken)) return {x, y};
    return first;  // a desktop full of icons: the first place, like it or not
}

POINT PlaceStartupIcon(HWND icon, const IconGrid& grid, std::vector<RECT>* taken) {
    WINDOWPLACEMENT placement{};
    POINT saved{-1, -1};
    if (ReadPlacement(icon, &placement) == Saved::Read) {
        saved = placement.ptMinPosition;
    } else {
        placement.length = sizeof placement;
        GetShownPlacement(icon, &placement);
    }
    // Whatever was saved, the icon is shown as an icon.
    placement.showCmd = SW_SHOWMINNOACTIVE;
    const POINT at = ChooseIconPosition(saved, grid, taken ? *taken : std::vector<RECT>());
    placement.ptMinPosition = at;
    placement.flags |= WPF_SETMINPOSITION;
    SetShownPlacement(icon, &placement);
    if (taken) taken->push_back(IconRectAt(at, grid.icon));
    return at;
}

namespace {

BOOL CALLBACK AddIconPlace(HWND window, LPARAM param) {
    auto* places = reinterpret_cast<std::pair<HWND, std::vector<RECT>>*>(param);
    RECT rect;
    if (window != places->first && IsWindowVisible(window) && IsShownAsIcon(window) && GetWindowRect(window, &rect))
        places->second.push_back(rect);
    return TRUE;
}

}  // namespace

POINT FreeIconPlace(HWND window, POINT wanted) {
    std::pair<HWND, std::vector<RECT>> places{window, {}};
    EnumThreadWindows(GetCurrentThreadId(), AddIconPlace, reinterpret_cast<LPARAM>(&places));
    return ChooseIconPosition(wanted, DesktopIconGrid(), places.second);
}

RECT ChooseWindowPlace(const RECT* opener, SIZE size, int step, const RECT& desktop, int iconRow) {
    step = std::max(step, 0);
    const RECT usable{desktop.left, desktop.top, desktop.right,
                      std::max(desktop.top, desktop.bottom - std::max(iconRow, 0))};
    const LONG roomX = std::max<LONG>(usable.right - usable.left - 4 * step, 1);
    const LONG roomY = std::max<LONG>(usable.bottom - usable.top - 4 * step, 1);
    const LONG cx = std::clamp<LONG>(size.cx, 1, roomX);
    const LONG cy = std::clamp<LONG>(size.cy, 1, roomY);
    POINT at{usable.left, usable.top};
    if (opener) {
        // Counted in 64 bits: an opener may lie anywhere a placement put it.
        const long long x = static_cast<long long>(opener->left) + step;
        const long long y = static_cast<long long>(opener->top) + step;
        if (x >= usable.left && y >= usable.top && x + cx <= usable.right && y + cy <= usable.bottom)
            at = {static_cast<LONG>(x), static_cast<LONG>(y)};
    }
    return {at.x, at.y, at.x + cx, at.y + cy};
}

bool PlacementDiffers(const WINDOWPLACEMENT& now, const RECT& home) {
    if (IsRectEmpty(&home)) return true;
    return now.showCmd != SW_SHOWNORMAL || !EqualRect(&now.rcNormalPosition, &home);
}

int IconRowHeight(const IconGrid& grid, const std::vector<RECT>& icons) {
    const LONG middle = grid.desktop.top + (grid.desktop.bottom - grid.desktop.top) / 2;
    LONG top = grid.desktop.bottom - std::max(grid.spacing.cy, grid.icon.cy);
    for (const RECT& icon : icons)
        if (icon.top >= middle && icon.top < top) top = icon.top;
    return grid.desktop.bottom - top;
}

void ReopenStartWindows(const char* startFile, WindowOpener open) {
    if (!startFile || !open) return;
    for (const std::string& key : ReadSectionKeys("WindowInfo", startFile)) open(nullptr, key.c_str());
}

// Opening, finding again and refreshing directory windows. A window is known
// by its title: its path, then the volume suffix of its drive.
#include <cstdio>
#include <cstring>
#include <vector>
#include "drives/drives.h"
#include "model/scan.h"
#include "platform/deskicon.h"
#include "platform/dos.h"
#include "resources/dialogs.h"
#include "settings/placement.h"
#include "settings/settings.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

// The title for `path` with the current label of its drive; false when the
// two do not fit a title (a cut title would name another directory).
bool TitleFor(const char* path, char* out, size_t outSize) {
    char suffix[32];
    VolumeSuffix(path, suffix, sizeof suffix);
    const int length = std::snprintf(out, outSize, "%s%s", path, suffix);
    return length > 0 && static_cast<size_t>(length) < outSize;
}

bool HasClass(HWND window, const char* name) {
    char found[32] = "";
    GetClassNameA(window, found, sizeof found);
    return lstrcmpiA(found, name) == 0;
}

bool ShownNormally(HWND window) { return IsWindowVisible(window) && !IsShownAsIcon(window) && !IsZoomed(window); }

// The rectangle a new window cascades from: its opener's when that is a
// directory window shown normally, else the topmost such window (a window
// opened from a drive icon or reopened at start-up follows the others).
bool CascadeOrigin(HWND opener, HWND self, RECT* out) {
    HWND from = nullptr;
    if (opener && IsWindow(opener) && HasClass(opener, kDirClass) && ShownNormally(opener)) {
        from = opener;
    } else {
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT))
            if (w != self && HasClass(w, kDirClass) && ShownNormally(w)) {
                from = w;
                break;
            }
    }
    return from && GetWindowRect(from, out);
}

BOOL CALLBACK CollectIcon(HWND window, LPARAM lParam) {
    if (!IsWindowVisible(window)) return TRUE;
    for (const char* name : {kMainClass, kRemovableClass, kHardClass, kRemoteClass})
        if (HasClass(window, name)) {
            RECT r;
            if (GetWindowRect(window, &r)) reinterpret_cast<std::vector<RECT>*>(lParam)->push_back(r);
            break;
        }
    return TRUE;
}

// A window without a saved placement opens cascaded from its opener, above
// the icon row; the place is remembered as the one it has without a file.
void PlaceNewWindow(HWND window, HWND opener) {
    const IconGrid grid = DesktopIconGrid();
    std::vector<RECT> icons;
    EnumThreadWindows(GetCurrentThreadId(), CollectIcon, reinterpret_cast<LPARAM>(&icons));
    RECT created{};
    GetWindowRect(window, &created);
    RECT origin;
    const bool cascades = CascadeOrigin(opener, window, &origin);
    const RECT place = ChooseWindowPlace(cascades ? &origin : nullptr,
                                         {created.right - created.left, created.bottom - created.top},
                                         GetSystemMetrics(SM_CYCAPTION), grid.desktop, IconRowHeight(grid, icons));
    SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    WINDOWPLACEMENT home{};
    home.length = sizeof home;
    if (!GetWindowPlacement(window, &home)) return;
    SetRecordWord(window, rcHomeLeft, home.rcNormalPosition.left);
    SetRecordWord(window, rcHomeTop, home.rcNormalPosition.top);
    SetRecordWord(window, rcHomeRight, home.rcNormalPosition.right);
    SetRecordWord(window, rcHomeBottom, home.rcNormalPosition.bottom);
}

// The directory window titled exactly `title`: titles hold long paths in
// their case on disk, and two folders may differ only in case, so the
// case-blind FindWindow could answer with the other one.
HWND FindDirectoryWindow(const char* title) {
    struct Search {
        const char* title;
        HWND found;
    } search{title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char className[sizeof kDirClass + 1] = {};
            if (!GetClassNameA(window, className, sizeof className) || lstrcmpiA(className, kDirClass) != 0)
                return TRUE;
            char text[kTitleLength] = {};
            GetWindowTextA(window, text, sizeof text);
            if (std::strcmp(text, s->title) != 0) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

void BringDirectoryWindowForward(HWND window) {
    if (!window || !IsWindow(window)) return;
    ShowAsWindow(window);  // nothing for a window that is no icon
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    BringWindowToTop(window);
    // Raised is not enough: the keys must follow, as they do to a window
    // just opened, and not stay with the icon or window the gesture was on.
    ActivateDirectoryWindow(window);
    PostMessageA(window, DM_ACTIVATE, 0, 0);
}

void ActivateDirectoryWindow(HWND window) {
    if (!window || !IsWindow(window)) return;
    SetForegroundWindow(window);
    SetActiveWindow(window);
    if (GetActiveWindow() == window && !IsChild(window, GetFocus())) SetFocus(window);
}

HWND OpenDirectoryWindow(HWND opener, const char* path) {
    WaitCursor wait;
    // Any spelling (a short alias, another case, "..", a trailing backslash)
    // names the window by the one long form; a path that does not exist
    // opens nothing.
    char longPath[MAX_PATH];
    char title[kTitleLength];
    if (!path || !path[0] || DosLongPath(path, longPath, sizeof longPath) != 0 ||
        !TitleFor(longPath, title, sizeof title)) {
        MessageBeep(MB_ICONHAND);
        return nullptr;
    }

    if (HWND existing = FindDirectoryWindow(title)) {
        BringDirectoryWindowForward(existing);
        SendMessageA(existing, WM_COMMAND, IDM_UPDATE, 0);
        if (!IsWindow(existing)) return nullptr;  // its directory could no longer be read
        SetWindowTextA(existing, title);
        ShowWindow(existing, SW_SHOW);
        return existing;
    }

    // The folder's settings file is looked for once, not for every key.
    SettingsFileLookups lookups;
    HWND window = CreateWindowA(kDirClass, title, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                0, CW_USEDEFAULT, 0, nullptr, nullptr, hInst, nullptr);
    if (!window) return nullptr;
    SetRecordHandle(window, wOrigin, opener);
    SetRecordWord(window, wLink, 0);
    // The directory is read while the window is placed, shown and painted;
    // its entries arrive when the read ends.
    if (!SendMessageA(window, DM_READ, 0, 0)) {
        DestroyWindow(window);
        return nullptr;
    }
    PlaceNewWindow(window, opener);
    RestorePlacement(window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

void RetitleDirectoryWindow(HWND window) {
    char path[kTitleLength];
    WindowTitlePath(window, path, sizeof path);
    char title[kTitleLength];
    if (path[0] && TitleFor(path, title, sizeof title)) SetWindowTextA(window, title);
}

bool MovedDirectory(const char* directory, const char* oldPath, const char* newPath, char* out, size_t outSize) {
    if (!directory || !oldPath || !newPath || !out || outSize == 0) return false;
    size_t length = std::strlen(oldPath);
    // "C:\" ends in its separator already; "C:\old" does not.
    while (length > 0 && oldPath[length - 1] == '\\') --length;
    if (length == 0 || _strnicmp(directory, oldPath, length) != 0) return false;
    const char* rest = directory + length;
    if (*rest != '\0' && *rest != '\\') return false;  // "C:\older" is no part of "C:\old"
    const int written = std::snprintf(out, outSize, "%s%s", newPath, rest);
    return written > 0 && static_cast<size_t>(written) < outSize;
}

void FollowRenamedDirectory(const char* oldPath, const char* newPath) {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            char className[sizeof kDirClass + 1] = {};
            if (GetClassNameA(window, className, sizeof className) && lstrcmpiA(className, kDirClass) == 0)
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        if (!IsWindow(window)) continue;  // closed by an earlier window's rescan
        char directory[kTitleLength];
        WindowTitlePath(window, directory, sizeof directory);
        char moved[kTitleLength];
        char title[kTitleLength];
        if (!MovedDirectory(directory, oldPath, newPath, moved, sizeof moved) ||
            !TitleFor(moved, title, sizeof title)) {
            continue;
        }
        SetWindowTextA(window, title);
        SendMessageA(window, WM_COMMAND, IDM_UPDATE, 0);
    }
}

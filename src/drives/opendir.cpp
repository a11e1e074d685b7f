// Opening, finding again and refreshing directory windows. A window is known
// by its title: its path, then the volume suffix of its drive.
#include <cstdio>
#include <cstring>
#include "drives/drives.h"
#include "model/scan.h"
#include "platform/dos.h"
#include "resources/dialogs.h"
#include "settings/placement.h"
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
        BringWindowToTop(existing);
        SendMessageA(existing, WM_COMMAND, IDM_UPDATE, 0);
        if (!IsWindow(existing)) return nullptr;  // its directory could no longer be read
        SetWindowTextA(existing, title);
        ShowWindow(existing, SW_SHOW);
        return existing;
    }

    HWND window = CreateWindowA(kDirClass, title, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                0, CW_USEDEFAULT, 0, nullptr, nullptr, hInst, nullptr);
    if (!window) return nullptr;
    SetRecordHandle(window, wOrigin, opener);
    SetRecordWord(window, wLink, 0);
    if (!ScanDirectory(window)) {
        DestroyWindow(window);
        return nullptr;
    }
    RestorePlacement(window);
    ShowWindow(window, SW_SHOW);
    return window;
}

HWND RefreshDirectoryWindow(HWND window, const char* text) {
    WaitCursor wait;
    if (!ScanDirectory(window)) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return nullptr;
    }
    char path[kTitleLength];
    TitlePath(text, path, sizeof path);
    char title[kTitleLength];
    if (TitleFor(path, title, sizeof title)) SetWindowTextA(window, title);
    return window;
}

// Opening, finding again and refreshing directory windows. A window is known
// by its title: its path, then the volume suffix of its drive.
#include <cstdio>
#include <cstring>
#include "drives/drives.h"
#include "model/scan.h"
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

}  // namespace

HWND OpenDirectoryWindow(HWND opener, const char* path) {
    WaitCursor wait;
    char title[kTitleLength];
    if (!path || !path[0] || !TitleFor(path, title, sizeof title)) {
        MessageBeep(MB_ICONHAND);
        return nullptr;
    }

    if (HWND existing = FindWindowA(kDirClass, title)) {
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
    TitleWord(text, path, sizeof path);
    char title[kTitleLength];
    if (TitleFor(path, title, sizeof title)) SetWindowTextA(window, title);
    return window;
}

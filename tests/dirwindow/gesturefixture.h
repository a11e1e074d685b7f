// Real directory windows for the gesture and rename tests: opened on a
// temporary directory, painted so that every visible entry has its
// rectangles, and poked with the mouse messages DIRPROC receives.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "dirwindow/statusbar.h"
#include "dirwindows.h"
#include "drives/drives.h"
#include "model/scan.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "tempdir.h"

class GestureWindowTest : public DirectoryWindowTest {
protected:
    // Opens a window, gives it a known size and paints it.
    HWND Open(const std::string& path, HWND opener = nullptr) {
        HWND w = DirectoryWindowTest::Open(path, opener);
        if (!w) return nullptr;
        MoveWindow(w, 10, 10, 500, 400, TRUE);
        SendMessageA(w, DM_RELAYOUT, 0, 0);
        Paint(w);
        return w;
    }
    static void Paint(HWND w) { RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

    static int Find(HWND w, const char* name) {
        const FileList* list = WindowFileList(w);
        if (!list) return -1;
        for (size_t i = 0; i < list->size(); ++i)
            if (std::strcmp((*list)[i].name, name) == 0) return static_cast<int>(i);
        return -1;
    }
    static DirEntry& Entry(HWND w, int index) { return (*WindowFileList(w))[static_cast<size_t>(index)]; }
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    static POINT TextOf(HWND w, const char* name) { return Centre(Entry(w, Find(w, name)).textRect); }
    static POINT PictureOf(HWND w, const char* name) { return Centre(Entry(w, Find(w, name)).iconRect); }
    // Below the last row and above the status bar: no entry there.
    static POINT EmptyArea(HWND w) {
        RECT client;
        GetClientRect(w, &client);
        return POINT{client.right - 20, client.bottom - cyCaptionBar - 10};
    }

    static void Press(HWND w, POINT p, bool control = false) {
        const WPARAM keys = MK_LBUTTON | (control ? MK_CONTROL : 0);
        SendMessageA(w, WM_LBUTTONDOWN, keys, MAKELPARAM(p.x, p.y));
        SendMessageA(w, WM_LBUTTONUP, keys & ~MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    // A double-click arrives after its first press and release.
    static void DoubleClick(HWND w, POINT p) {
        Press(w, p);
        SendMessageA(w, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        // A folder opened, or opened in place, is read on a worker.
        WaitForAllReads();
    }
    static void RightPress(HWND w, POINT p) { SendMessageA(w, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y)); }

    static std::string Marked(HWND w) {
        std::string names;
        for (const DirEntry& e : *WindowFileList(w))
            if (e.marked) names += std::string(names.empty() ? "" : " ") + e.name;
        return names;
    }
};

// The status line starts with `expected`; the free space follows it.
inline ::testing::AssertionResult StatusStartsWith(const char* expected) {
    return ::testing::AssertionResult(std::strncmp(statusText, expected, std::strlen(expected)) == 0)
           << "status line '" << statusText << "'";
}
// The same for the line a window's own bar shows.
inline ::testing::AssertionResult StatusStartsWith(HWND window, const char* expected) {
    char line[kStatusTextSize] = "";
    GetWindowTextA(GetRecordHandle<HWND>(window, hStatusBar), line, sizeof line);
    return ::testing::AssertionResult(std::strncmp(line, expected, std::strlen(expected)) == 0)
           << "status line '" << line << "'";
}

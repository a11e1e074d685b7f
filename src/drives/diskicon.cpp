// Drive icon windows: one minimized window per drive, titled with the drive's
// letter and volume label. Opening one shows a directory window on the
// drive's root instead; files dropped on it are copied into that root.
#include "drives/drives.h"
#include "drives/diskicon.h"
#include "resources/dialogs.h"
#include "shell/shell.h"
#include "shell/record.h"
#include "settings/settings.h"
#include "settings/placement.h"
#include "platform/dos.h"
#include "platform/deskicon.h"
#include "fileops/walk.h"
#include "launch/flashback.h"
#include "shell/title.h"
#include "fileops/dropblock.h"
#include "model/scan.h"
#include <string>
#include <vector>
#include <cstdio>
#include <cstring>

namespace {


LRESULT OnCreate(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!AllocateWindowRecord(window)) return 0;
    return IconDefWindowProc(window, msg, wParam, lParam);
}

void OnRightDoubleClick(HWND window) {
    char first[2] = "";
    GetWindowTextA(window, first, sizeof first);
    CharUpperBuffA(first, 1);
    if (first[0] >= 'A' && first[0] <= 'Z') DosSetDrive(static_cast<unsigned>(first[0] - 64));
    RunUndeleteProgram();
}

void OnClose(HWND window) {
    SavePlacement(window);
    // The list is the scan's: only the scan knows how to give it back.
    ReleaseWindowFileList(window);
    FreeWindowRecord(window);
    DestroyWindow(window);
}

}  // namespace

void FormatDriveTitle(const char* drive, const char* label, TitleMoment moment, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    if (!drive) drive = "";
    if (!label || !label[0])
        snprintf(out, outSize, moment == TitleMoment::StartUp ? "%s" : "%s ", drive);
    else
        snprintf(out, outSize, "%s [%s]", drive, label);
}

const char* DriveIconClass(UINT driveType) {
    switch (driveType) {
    case DRIVE_REMOVABLE: return kRemovableClass;
    case DRIVE_FIXED: return kHardClass;
    case DRIVE_REMOTE: return kRemoteClass;
    // Windows 3.1 knew only the three kinds above: it reported a CD-ROM drive
    // as remote and a RAM disk as fixed, and every drive got its icon.
    case DRIVE_CDROM: return kRemoteClass;
    case DRIVE_RAMDISK: return kHardClass;
    default: return nullptr;
    }
}

namespace {

// One drive's icon window, titled and not yet shown; null for a drive that
// gets none.
HWND CreateDriveIcon(char letter) {
    char root[4] = {letter, ':', '\\', '\0'};
    const char* cls = DriveIconClass(GetDriveTypeA(root));
    if (!cls) return nullptr;

    const char drive[2] = {letter, '\0'};
    char label[16];
    VolumeLabelText(letter, label, sizeof label);
    char title[kTitleLength];
    FormatDriveTitle(drive, label, TitleMoment::StartUp, title, sizeof title);

    // The window is shown as an icon (PlaceStartupIcon); its system menu
    // offers Restore, which opens the drive.
    HWND icon = CreateWindowA(cls, title, WS_OVERLAPPED | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                              hMainWnd, nullptr, hInst, nullptr);
    if (!icon) return nullptr;
    SetRecordWord(icon, wOrigin, letter);
    SetRecordWord(icon, wLink, 0);
    return icon;
}

}  // namespace

void CreateDriveIcons() {
    // Each icon takes a place of its own on the desktop, never the program's
    // icon's nor one an earlier drive took.
    const IconGrid grid = DesktopIconGrid();
    std::vector<RECT> taken;
    WINDOWPLACEMENT main{};
    main.length = sizeof main;
    if (hMainWnd && GetShownPlacement(hMainWnd, &main)) {
        const POINT at = main.ptMinPosition;
        taken.push_back({at.x, at.y, at.x + grid.icon.cx, at.y + grid.icon.cy});
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        HWND icon = CreateDriveIcon(letter);
        if (!icon) continue;
        PlaceStartupIcon(icon, grid, &taken);
    }
}

void OpenDriveIcon(HWND icon, DirectoryOpener open, RunRecorder record) {
    char drive[kTitleLength];
    WindowTitlePath(icon, drive, sizeof drive);
    char label[16];
    VolumeLabelText(drive[0], label, sizeof label);
    char title[kTitleLength];
    FormatDriveTitle(drive, label, TitleMoment::Opening, title, sizeof title);
    SetWindowTextA(icon, title);

    HWND linked = GetRecordHandle<HWND>(icon, wLink);
    if (linked && IsWindow(linked)) {
        BringDirectoryWindowForward(linked);
        SendMessageA(linked, WM_COMMAND, IDM_UPDATE, 0);
        return;
    }

    char path[3] = {static_cast<char>(GetRecordWord(icon, wOrigin)), ':', '\0'};
    HWND opened = open ? open(icon, path) : nullptr;
    if (opened && record) record(path, 0);
    SetRecordHandle(icon, wLink, opened);
}

void CopyDropToDrive(HWND icon, HDROP drop, PathCopier copy) {
    char drive[kTitleLength];
    WindowTitlePath(icon, drive, sizeof drive);
    char root[kTitleLength + 2];
    snprintf(root, sizeof root, "%s:\\", drive);

    WaitCursor wait;
    for (const std::string& name : DroppedFileNames(drop)) {
        size_t slash = name.rfind('\\');
        std::string destination = root + name.substr(slash == std::string::npos ? 0 : slash + 1);
        if (copy(name.c_str(), destination.c_str()) != 0) break;
    }
    DragFinish(drop);
}

LRESULT CALLBACK DISKPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (IconWindowMessage(hwnd, msg, wParam, lParam, &answer)) return answer;
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hwnd, msg, wParam, lParam);
    case WM_QUERYOPEN:
        OpenDriveIcon(hwnd, OpenDirectoryWindow, RecordRun);
        return 0;
    case WM_NCRBUTTONDBLCLK:
        OnRightDoubleClick(hwnd);
        return 0;
    case WM_CONTEXTMENU:
        // The right button is the undelete gesture; a system menu popping up
        // at the first click would swallow the second.
        return 0;
    case WM_DROPFILES:
        CopyDropToDrive(hwnd, reinterpret_cast<HDROP>(wParam), CopyPath);
        return 0;
    case WM_CLOSE:
        OnClose(hwnd);
        return 0;
    }
    return IconDefWindowProc(hwnd, msg, wParam, lParam);
}

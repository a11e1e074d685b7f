#include "dirwindow/dirlife.h"
#include <cstdio>
#include <cstring>
#include "dirwindow/dirwindow.h"
#include "dirwindow/paint.h"
#include "dirwindow/reading.h"
#include "drives/drives.h"
#include "dirwindow/statusbar.h"
#include "menus/menus.h"
#include "model/scan.h"
#include "pictures/faces.h"
#include "platform/dos.h"
#include "resources/dialogs.h"
#include "settings/placement.h"
#include "settings/settings.h"
#include "shell/messages.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

// The title's directory must exist (an empty one will do). Asked of the
// directory itself: a search of its entries would read all of them, which
// costs as much as the scan that follows.
bool DirectoryExists(HWND window) {
    char directory[kTitleLength + 1];
    WindowTitlePath(window, directory, kTitleLength);
    // "C:" alone names the drive's current directory; its root is meant.
    if (directory[0] && directory[1] == ':' && !directory[2]) lstrcatA(directory, "\\");
    if (!directory[0]) return false;
    unsigned attributes = 0;
    const int rc = DosGetFileAttr(directory, &attributes);
    // Only a missing path refuses the window (a file is no directory either);
    // a directory that cannot be read still opens, empty.
    if (rc == 0) return (attributes & DOS_A_SUBDIR) != 0;
    return rc != ENOENT;
}

void AppendSystemMenuItems(HWND window) {
    HMENU system = GetSystemMenu(window, FALSE);
    if (!system) return;
    AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(system, MF_STRING, IDM_SYS_RUN, "Ru&n...");
    AppendMenuA(system, MF_POPUP, reinterpret_cast<UINT_PTR>(GetRecordHandle<HMENU>(window, homenu)), "&Options");
    AppendMenuA(system, MF_POPUP, reinterpret_cast<UINT_PTR>(GetRecordHandle<HMENU>(window, hbkmenu)), "&FlashBack");
}

void CreateStatusBar(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    HWND bar = CreateWindowA(kStatusBarClass, "", WS_CHILD | WS_CLIPSIBLINGS, 0, client.bottom - cyCaptionBar,
                             cxScreen ? cxScreen : GetSystemMetrics(SM_CXSCREEN), cyCaptionBar, window, nullptr, hInst,
                             nullptr);
    SetStatusTextRect(client);
    if (!bar) return;
    ShowWindow(bar, SW_SHOW);
    UpdateWindow(bar);
    SetRecordHandle(window, hStatusBar, bar);
}

// The start-up file lists the windows open at the program's end.
void ListForNextStart(HWND window) {
    char directory[kTitleLength];
    WindowTitlePath(window, directory, sizeof directory);
    if (!directory[0]) return;
    char value[40];
    std::snprintf(value, sizeof value, "%d %d Yarrow ", static_cast<int>(GetRecordWord(window, nTopRow)),
                  static_cast<int>(GetRecordWord(window, nTopFile)));
    WritePrivateProfileStringA("WindowInfo", directory, value, szStartFile);
}

// The opener learns that this window is gone: a drive icon forgets its link,
// a directory window shows the folder this window came from closed again.
void TellOpener(HWND window) {
    HWND opener = GetRecordHandle<HWND>(window, wOrigin);
    if (!opener || !IsWindow(opener)) return;
    HWND openersLink = GetRecordHandle<HWND>(opener, wLink);
    if (openersLink && IsWindow(openersLink)) {
        SetRecordWord(opener, wLink, 0);
        return;
    }
    FileList* list = WindowFileList(opener);
    const RecordWord index = GetRecordWord(window, wLink);
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return;
    DirEntry& entry = (*list)[static_cast<size_t>(index)];
    if (entry.hOpenWindow != window) return;  // the opener has rescanned since
    entry.hOpenWindow = nullptr;
    DrawEntryPicture(opener, entry);
}

// A window keeps its placement in its directory's TaRn.ini only when the
// placement differs from where it opened without one, or when the directory
// has the file anyway: merely looking at a folder leaves nothing behind.
void KeepPlacement(HWND window) {
    char file[MAX_PATH];
    if (!WindowIniFile(window, file)) return;
    WINDOWPLACEMENT now{};
    now.length = sizeof now;
    if (!GetWindowPlacement(window, &now)) return;
    const RECT home{static_cast<LONG>(GetRecordWord(window, rcHomeLeft)),
                    static_cast<LONG>(GetRecordWord(window, rcHomeTop)),
                    static_cast<LONG>(GetRecordWord(window, rcHomeRight)),
                    static_cast<LONG>(GetRecordWord(window, rcHomeBottom))};
    if (GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES || PlacementDiffers(now, home)) SavePlacement(window);
}

void ReleaseFont(HWND window) {
    RecordWord font = GetRecordWord(window, hFont);
    if (!font) return;
    BOOL rc = DeleteObject(reinterpret_cast<HFONT>(font));
    if (!rc) ReportFailedRelease("hFont", "delete font object Failed", font, rc);
    SetRecordWord(window, hFont, 0);
}

}  // namespace

bool OnDirectoryCreate(HWND window) {
    if (!DirectoryExists(window)) {
        MessageBeep(MB_ICONHAND);
        return false;
    }
    if (!AllocateWindowRecord(window)) return false;
    BuildOptionsMenu(window);
    ReadWindowOptions(window);
    SetRecordHandle(window, hFont, CreateWindowFont(nullptr, window));
    CreateFlashBackMenu(window);
    AppendSystemMenuItems(window);
    DragAcceptFiles(window, TRUE);
    CreateStatusBar(window);
    return true;
}

void OnDirectoryClose(HWND window, WPARAM closingCode) {
    if (closingCode == 2 || closingCode == 3) ListForNextStart(window);
    KeepPlacement(window);
    TellOpener(window);
    ReleaseDirectoryWindow(window);
    DestroyWindow(window);
}

void ReleaseDirectoryWindow(HWND window) {
    StopReading(window);
    DestroyWindowPopups(window, "destroy fvmenu Failed");
    ReleaseWindowFileList(window);
    ReleaseFont(window);
    RemovePaintMemory(window);
    FreeWindowRecord(window);
}

void StartUndeleteIn(HWND window) {
    char command[256];
    GetUndeleteCommand(command, sizeof command);
    char directory[kTitleLength];
    WindowTitlePath(window, directory, sizeof directory);
    CharUpperA(directory);
    if (directory[0] && directory[1] == ':') {
        // "C:" alone names the drive's current directory; its root is meant.
        char path[kTitleLength + 2];
        std::snprintf(path, sizeof path, directory[2] ? "%s" : "%s\\", directory);
        DosSetDrive(static_cast<unsigned>(directory[0] - 64));
        DosChDir(path);
    }
    WaitCursor wait;
    WinExec(command, SW_SHOWNORMAL);
}

// Here rather than beside the window procedure: the drops received and the
// window's own commands both refresh through it. At once, not on a worker:
// the operation's result shows as soon as it is done.
void UpdateDirectoryWindow(HWND window) { ReadAgain(window, true); }

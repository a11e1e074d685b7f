// The directory window procedure: each message goes to a named handler; the
// window's creation and closing live in dirlife.cpp, drops in dirdrop.cpp.
#include "dirwindow/dirwindow.h"
#include "dirwindow/dirlife.h"
#include "dirwindow/gesture.h"
#include "dirwindow/gestures.h"
#include "model/layout.h"
#include "dirwindow/paint.h"
#include "dirwindow/reading.h"
#include "dirwindow/rename.h"
#include "dirwindow/statusbar.h"
#include "drives/drives.h"
#include "fileops/delete.h"
#include "fileops/drag.h"
#include "fileops/fileops.h"
#include "fileops/windowhooks.h"
#include "launch/launch.h"
#include "model/scan.h"
#include "menus/menus.h"
#include "platform/dos.h"
#include "platform/deskicon.h"
#include "platform/scopeddc.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "shell/title.h"
#include "shell/whereabouts.h"
#include <windowsx.h>

HWND dragSource = nullptr;

namespace {

// A left press arms a drag; a move that leaves the square of this many
// pixels around the press starts it.
constexpr int kDragSlop = 4;
bool dragArmed = false;
POINT pressPoint{};
// A press on a marked entry keeps the marks until it is known whether a drag
// follows: the window and entry whose release still has to act.
HWND heldWindow = nullptr;
int heldEntry = -1;

void CloseRenameEditor(HWND window) { SendMessageA(window, WM_COMMAND, IDM_ESCAPE, 0); }

bool EditingName(HWND window) { return hRenameEdit && IsWindow(hRenameEdit) && GetParent(hRenameEdit) == window; }

LRESULT OnRelayout(HWND window) {
    // Win32 sizes a window inside CreateWindow, before its first scan: there
    // is nothing to lay out yet. An icon has no rows (a scroll range would
    // give it a scroll bar): it is laid out when it is opened again.
    if (!WindowFileList(window) || IsShownAsIcon(window)) return 0;
    Layout layout;
    {
        WindowDC dc(window);
        layout = ComputeLayout(window, dc.get());
    }
    const long entries = static_cast<long>(GetRecordWord(window, nFiles));
    const int maxTop = MaxTopRow(entries, layout.columns, layout.pageRows);
    if (maxTop > 0) {
        // A position saved for a longer list, or before a resize, would show
        // rows past the end: the last page is as far as the view goes.
        if (GetRecordWord(window, nTopRow) > maxTop) SetRecordWord(window, nTopRow, maxTop);
        SetRecordWord(window, nMaxTopRow, maxTop);
        SetScrollRange(window, SB_VERT, 0, maxTop, FALSE);
        SetScrollPos(window, SB_VERT, static_cast<int>(GetRecordWord(window, nTopRow)), TRUE);
    } else {
        SetRecordWord(window, nTopRow, 0);
        SetRecordWord(window, nMaxTopRow, 0);
        SetScrollRange(window, SB_VERT, 0, 0, TRUE);
    }
    return 0;
}

LRESULT OnSize(HWND window, WPARAM kind, int width, int height) {
    HWND bar = GetRecordHandle<HWND>(window, hStatusBar);
    if (bar && kind != SIZE_MINIMIZED) {
        RECT client{0, 0, width, height};
        SetStatusTextRect(client);
        MoveWindow(bar, 0, height - cyCaptionBar, cxScreen ? cxScreen : GetSystemMetrics(SM_CXSCREEN), cyCaptionBar,
                   TRUE);
    }
    CloseRenameEditor(window);
    return OnRelayout(window);
}

LRESULT OnPaint(HWND window) {
    RECT update;
    if (!GetUpdateRect(window, &update, FALSE)) return 0;
    {
        PaintDC dc(window);
        if (dc.get()) PaintEntries(window, dc.get());
    }
    ShowStatusLine(window);
    return 0;
}

// The thumb's row, from the scroll bar's 32-bit track position.
int ThumbOf(HWND window, unsigned messagePosition) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    const int track = GetScrollInfo(window, SB_VERT, &info) ? info.nTrackPos : -1;
    return ThumbRow(messagePosition, track);
}

LRESULT OnVScroll(HWND window, int code, unsigned position) {
    const int thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION ? ThumbOf(window, position) : 0;
    const int top = static_cast<int>(GetRecordWord(window, nTopRow));
    const int maxTop = static_cast<int>(GetRecordWord(window, nMaxTopRow));
    const int delta = ScrollDelta(code, thumb, top, maxTop, static_cast<int>(GetRecordWord(window, nPageRows)));
    CloseRenameEditor(window);
    if (delta == 0) return 0;
    SetRecordWord(window, nTopRow, top + delta);
    RECT area;
    GetClientRect(window, &area);
    area.bottom -= cyCaptionBar;  // the status bar's strip stays put
    ScrollWindow(window, 0, -delta * static_cast<int>(GetRecordWord(window, cyRow)), &area, &area);
    SetScrollPos(window, SB_VERT, top + delta, TRUE);
    UpdateWindow(window);
    return 0;
}

LRESULT OnKeyDown(HWND window, WPARAM key) {
    int code = -1;
    switch (key) {
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_END: code = SB_BOTTOM; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_LEFT:
    case VK_UP: code = SB_LINEUP; break;
    case VK_RIGHT:
    case VK_DOWN: code = SB_LINEDOWN; break;
    }
    if (code >= 0) SendMessageA(window, WM_VSCROLL, static_cast<WPARAM>(code), 0);
    return 0;
}

// F5, and every other window's "show this again": the window keeps what it
// shows until the new read is handed over.
void OnUpdateWindow(HWND window) {
    CloseRenameEditor(window);
    ReadAgain(window, false);
}

// Commands that act on the listed entries: while the list is being replaced
// they would act on what may no longer be there.
bool ActsOnEntries(WORD command) {
    switch (command) {
    case IDM_COPY:
    case IDM_DELETE:
    case IDM_MARKALL:
    case IDM_UNMARKALL:
    case IDM_DELETEMARKED:
    case IDM_RENAME:
    case IDM_READONLY:
    case IDM_HIDDEN:
    case IDM_SYSTEM:
    case IDM_ARCHIVE: return true;
    default: return false;
    }
}

// Win32 carries the notification code in the high word of wParam and the
// whole editor handle in lParam. Only the open editor is closed: one being
// destroyed already reports its lost focus too.
// A folder renamed through the dialog: the windows open on it or below it
// show the same files under their new path.
void OnRenameDialog(HWND window) {
    std::string from, to;
    if (RunRenameDialog(window, &from, &to)) FollowRenamedDirectory(from.c_str(), to.c_str());
}

void OnRenameNotification(HWND window, WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != EN_KILLFOCUS) return;
    if (reinterpret_cast<HWND>(lParam) == hRenameEdit) CancelInPlaceRename(window);
}

// The command table; false sends the command on to DefWindowProc.
bool OnCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    if (ActsOnEntries(LOWORD(wParam)) && RefuseWhileReading(window)) return true;
    switch (LOWORD(wParam)) {
    case IDM_COPY: RunCopyDialog(window); break;
    case IDM_DELETE: RunDeleteDialog(window); break;
    case IDM_MARKALL: MarkAll(window); break;
    case IDM_UNMARKALL: UnmarkAll(window); break;
    case IDM_DELETEMARKED:
        // The entry under rename is marked by the press that began the
        // double-click; the name is being edited, nothing is deleted.
        if (EditingName(window)) break;
        if (!ConfirmDeleteMarked(window)) break;
        DeleteMarked(window);
        UpdateDirectoryWindow(window);
        break;
    case IDM_UPDATE: OnUpdateWindow(window); break;
    case IDM_NEWDIR: RunNewDirectoryDialog(window); break;
    case IDM_RENAME: OnRenameDialog(window); break;
    case IDM_CLOSERENAME: CloseRenameEditor(window); break;
    case IDM_READONLY: ToggleAttribute(window, DOS_A_RDONLY); break;
    case IDM_HIDDEN: ToggleAttribute(window, DOS_A_HIDDEN); break;
    case IDM_SYSTEM: ToggleAttribute(window, DOS_A_SYSTEM); break;
    case IDM_ARCHIVE: ToggleAttribute(window, DOS_A_ARCH); break;
    case IDM_RUN:
        CloseRenameEditor(window);
        RunRunDialog(window);
        break;
    case IDM_ASSOCIATE: RunAssociateDialog(window); break;
    case IDC_RENAME_EDIT: OnRenameNotification(window, wParam, lParam); break;
    case IDM_COMMITRENAME:
        if (hRenameEdit && IsWindow(hRenameEdit)) CommitInPlaceRename(window);
        break;
    case IDM_ESCAPE: CancelInPlaceRename(window); break;
    default: return false;  // the information lines, F1 and the rest
    }
    return true;
}

void OnLeftPress(HWND window, WPARAM keys, POINT point) {
    dragArmed = true;
    pressPoint = point;
    heldEntry = PressEntry(window, point, keys);
    heldWindow = heldEntry >= 0 ? window : nullptr;
}

void OnMouseMove(HWND window, POINT point) {
    if (!dragArmed) return;
    if (point.x >= pressPoint.x - kDragSlop && point.x <= pressPoint.x + kDragSlop &&
        point.y >= pressPoint.y - kDragSlop && point.y <= pressPoint.y + kDragSlop)
        return;
    dragArmed = false;
    heldWindow = nullptr;  // the press became a drag: the marks go with it
    heldEntry = -1;
    if (!AnyFileMarked(window)) return;
    dragSource = window;
    DragFiles(window, point);
    dragSource = nullptr;
}

void OnLeftRelease(HWND window) {
    dragArmed = false;
    if (heldWindow == window && heldEntry >= 0) {
        const int entry = heldEntry;
        heldWindow = nullptr;
        heldEntry = -1;
        ReleaseHeldPress(window, entry);
    }
    if (lpfnEndMenu) lpfnEndMenu();
    dragSource = nullptr;
}

LRESULT OnMenuSelect(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Win32 reports a closed menu as flags 0xFFFF in wParam and no menu in lParam.
    if (HIWORD(wParam) == 0xFFFF && lParam == 0) {
        OnMenuClosed(window);
        return DefWindowProcA(window, msg, wParam, lParam);
    }
    return 0;
}

POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// Where the entry of the atom's name was last painted, on the screen.
LRESULT OnEntryRect(HWND window, ATOM atom, bool picture) {
    const std::string name = GlobalAtomText(atom);
    const FileList* list = WindowFileList(window);
    if (name.empty() || !list) return 0;
    for (const DirEntry& entry : *list) {
        if (lstrcmpiA(entry.name, name.c_str()) != 0) continue;
        RECT r = picture ? entry.iconRect : entry.textRect;
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return PackScreenRect(r);
    }
    return 0;
}

}  // namespace

// The file commands sit below the windows and reach back through these.
[[maybe_unused]] const bool commandHooksSet = [] {
    directoryWindowHooks.refresh = UpdateDirectoryWindow;
    directoryWindowHooks.freeSpaceChanged = ShowChangedFreeSpace;
    return true;
}();

LRESULT CALLBACK DIRPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == uFontChangedMsg && uFontChangedMsg != 0) {
        OnUpdateWindow(hwnd);
        return 0;
    }
    LRESULT answer = 0;
    if (IconWindowMessage(hwnd, msg, wParam, lParam, &answer)) return answer;
    switch (msg) {
    case WM_CREATE: return OnDirectoryCreate(hwnd) ? DefWindowProcA(hwnd, msg, wParam, lParam) : -1;
    case WM_SIZE: return OnSize(hwnd, wParam, LOWORD(lParam), HIWORD(lParam));
    case DM_RELAYOUT: return OnRelayout(hwnd);
    case DM_ENTRYRECT: return OnEntryRect(hwnd, static_cast<ATOM>(wParam), lParam != 0);
    case DM_ACTIVATE: ActivateDirectoryWindow(hwnd); return 0;
    case DM_READ: return OnRead(hwnd, wParam == kReadNow);
    case DM_READDONE: OnReadDone(hwnd, wParam); return 0;
    case WM_TIMER: OnReadingTick(hwnd, wParam); return 0;
    case WM_PAINT: return OnPaint(hwnd);
    case WM_CLOSE: OnDirectoryClose(hwnd, wParam); return 0;
    case WM_DESTROY: ReleaseDirectoryWindow(hwnd); break;
    case WM_NCRBUTTONDBLCLK: StartUndeleteIn(hwnd); return 0;
    case WM_CONTEXTMENU: return 0;  // the right button belongs to undelete and the entry menus
    case WM_KEYDOWN: return OnKeyDown(hwnd, wParam);
    case WM_COMMAND:
        if (OnCommand(hwnd, wParam, lParam)) return 0;
        break;
    case WM_SYSCOMMAND:
        if (!OnSysCommand(hwnd, static_cast<UINT>(wParam), false)) return 0;
        break;
    case WM_MENUCOMMAND:
        if (!OnMenuCommand(hwnd, reinterpret_cast<HMENU>(lParam), static_cast<UINT>(wParam), false)) return 0;
        break;
    case WM_INITMENUPOPUP:
        if (!OnMenuPopup(hwnd, reinterpret_cast<HMENU>(wParam))) return 0;
        break;
    case WM_MENUSELECT: return OnMenuSelect(hwnd, msg, wParam, lParam);
    case WM_VSCROLL: return OnVScroll(hwnd, LOWORD(wParam), HIWORD(wParam));
    // Pressing, opening or the entry menu wait for a list being replaced.
    case WM_LBUTTONDOWN:
        if (!RefuseWhileReading(hwnd)) OnLeftPress(hwnd, wParam, PointOf(lParam));
        break;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, PointOf(lParam)); break;
    case WM_LBUTTONUP: OnLeftRelease(hwnd); break;
    case WM_LBUTTONDBLCLK:
        if (!RefuseWhileReading(hwnd)) ClickEntry(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), GESTURE_DOUBLECLICK);
        return 0;
    case WM_RBUTTONDOWN:
        if (!RefuseWhileReading(hwnd)) ClickEntry(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), GESTURE_RIGHTPRESS);
        return 0;
    case WM_RBUTTONUP:
        if (lpfnEndMenu) lpfnEndMenu();
        break;
    case WM_DROPFILES:
        // Taken even while the directory is read: where the files go was
        // decided at the release (or is the window's directory), not by the
        // list, and the refresh after them overtakes the read.
        ReceiveDroppedFiles(hwnd, reinterpret_cast<HDROP>(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    }
    return IconDefWindowProc(hwnd, msg, wParam, lParam);
}

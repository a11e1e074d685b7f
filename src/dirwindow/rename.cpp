#include "dirwindow/rename.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "dirwindow/dirwindow.h"
#include "dirwindow/statusbar.h"
#include "drives/drives.h"
#include "fileops/fileops.h"
#include "fileops/prompts.h"
#include "model/scan.h"
#include "model/viewoptions.h"
#include "pictures/gdiguard.h"
#include "platform/dos.h"
#include "platform/scopeddc.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "shell/title.h"

HWND hRenameEdit = nullptr;
BOOL (WINAPI *lpfnRenameBeep)(UINT type) = MessageBeep;

namespace {

int renameIndex = -1;
// Full Display: the path of the entry under rename, whose directory may lie
// below the window's own.
char renameBase[MAX_PATH];
WNDPROC lpfnEditOld = nullptr;

void Beep(UINT type) {
    if (lpfnRenameBeep) lpfnRenameBeep(type);
}

// Cleared before the destruction, so that the editor's own loss of focus,
// reported while it is destroyed, finds nothing left to close.
void DestroyEditor() {
    HWND editor = hRenameEdit;
    hRenameEdit = nullptr;
    if (editor && IsWindow(editor)) DestroyWindow(editor);
}

bool IsFolder(const char* path) {
    unsigned attributes = 0;
    return DosGetFileAttr(path, &attributes) == 0 && (attributes & DOS_A_SUBDIR);
}

bool HasWildcard(const char* text) { return std::strpbrk(text, "*?") != nullptr; }

// The directory of the entry under rename: the window's, or in Full Display
// the one its path names.
void EntryDirectory(HWND window, char* out, size_t outSize) {
    if (GetRecordWord(window, Type) == kFullDisplay && renameBase[0]) {
        lstrcpynA(out, renameBase, static_cast<int>(outSize));
        if (char* cut = std::strrchr(out, '\\')) *cut = '\0';
        return;
    }
    WindowTitlePath(window, out, outSize);
}

// Widens the editor to show all of `shown`: its margins, its border and room
// for the caret around the text, and at least the label's height. It stays
// within the client area, where it scrolls its text instead.
void FitEditor(HWND window, HWND editor, const RECT& label, const char* shown) {
    SIZE extent{0, 0};
    {
        WindowDC dc(editor);
        if (!dc) return;
        Selection font(dc.get(), reinterpret_cast<HFONT>(SendMessageA(editor, WM_GETFONT, 0, 0)));
        GetTextExtentPoint32A(dc.get(), shown, static_cast<int>(std::strlen(shown)), &extent);
    }
    RECT outer, inner;
    GetWindowRect(editor, &outer);
    GetClientRect(editor, &inner);
    const DWORD margins = static_cast<DWORD>(SendMessageA(editor, EM_GETMARGINS, 0, 0));
    const int frameX = (outer.right - outer.left) - inner.right;
    const int frameY = (outer.bottom - outer.top) - inner.bottom;
    // A plain WS_BORDER is drawn by the control inside its client area.
    const int kCaret = 4 + 2 * (GetSystemMetrics(SM_CXBORDER) + 1);
    int width = std::max<int>(label.right - label.left, extent.cx + LOWORD(margins) + HIWORD(margins) + frameX + kCaret);
    const int height = std::max<int>(label.bottom - label.top, extent.cy + frameY);
    RECT client;
    GetClientRect(window, &client);
    if (label.left + width > client.right) width = std::max<int>(client.right - label.left, label.right - label.left);
    SetWindowPos(editor, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TypedCharacter ClassifyTypedCharacter(unsigned code) {
    if (code == 8 || code == '.') return TypedCharacter::Take;
    // Tab, and the characters Enter and Esc leave behind after the editor
    // acted on their keys.
    if (code == 9 || code == 10 || code == 13 || code == 27) return TypedCharacter::Ignore;
    // Characters no Win32 name may hold; '\\' and ':' stay for a full path
    // typed with Full Names on.
    if (code < 128 && std::strchr("*?\"<>|/", static_cast<int>(code))) return TypedCharacter::Refuse;
    if ((code >= 32 && code <= 126) || (code >= 160 && code <= 255)) return TypedCharacter::TakeQuietly;
    return TypedCharacter::Refuse;
}

bool RenameTargetFor(const char* entryDirectory, const char* typed, char* out, size_t outSize) {
    if (!entryDirectory || !typed || !out || outSize == 0) return false;
    out[0] = '\0';
    if (!typed[0] || HasWildcard(typed)) return false;
    const char* slash = std::strrchr(typed, '\\');
    const char* name = slash ? slash + 1 : typed;
    if (!slash && std::strchr(typed, ':')) return false;  // "d:name" names another directory
    if (slash) {
        // A full path: its directory must be the entry's own.
        const size_t length = static_cast<size_t>(slash - typed);
        if (length != std::strlen(entryDirectory) || _strnicmp(typed, entryDirectory, length) != 0) return false;
    }
    if (!DosIsValidName(name)) return false;
    const int written = std::snprintf(out, outSize, "%s\\%s", entryDirectory, name);
    if (written < 0 || static_cast<size_t>(written) >= outSize) {
        out[0] = '\0';
        return false;
    }
    return true;
}

int RenameIndex() { return renameIndex; }

void StartInPlaceRename(HWND window, int index) {
    DestroyEditor();
    // Refused while a file operation runs: the shared paths stay as it found
    // them, and no file changes its name under it.
    if (FileOperationInProgress()) {
        Beep(MB_ICONHAND);
        return;
    }
    FileList* list = WindowFileList(window);
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return;
    const DirEntry& entry = (*list)[static_cast<size_t>(index)];

    WindowTitlePath(window, szDirectoryPath, sizeof szDirectoryPath);
    lstrcpynA(szClickedPath, entry.path, sizeof szClickedPath);
    renameIndex = index;

    const char* text = GetRecordWord(window, SHOWlong) == 1 ? entry.path : entry.name;
    const RECT& r = entry.textRect;
    HWND editor = CreateWindowA("edit", text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_RENAME_EDIT)), hInst, nullptr);
    if (!editor) return;
    SendMessageA(editor, WM_SETFONT, reinterpret_cast<WPARAM>(GetRecordHandle<HFONT>(window, hFont)), TRUE);
    FitEditor(window, editor, r, text);
    hRenameEdit = editor;

    renameBase[0] = '\0';
    if (GetRecordWord(window, Type) == kFullDisplay) lstrcpynA(renameBase, entry.path, sizeof renameBase);

    SetStatusLine("Renaming %s", entry.path);
    RedrawStatusText(GetRecordHandle<HWND>(window, hStatusBar));

    WNDPROC subclass = lpfnAlphaEdit ? lpfnAlphaEdit : ALPHAEDITPROC;
    lpfnEditOld = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass)));

    // The keys go to the name at once: typing replaces it, Del, Enter and Esc
    // act in the editor, and none of them reaches the window's commands.
    SetFocus(editor);
    if (hRenameEdit == editor) SendMessageA(editor, EM_SETSEL, 0, -1);
}

bool RenameEditorTakesKey(const MSG& msg) {
    return hRenameEdit && msg.hwnd == hRenameEdit && (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP);
}

void CommitInPlaceRename(HWND window) {
    if (!hRenameEdit || !IsWindow(hRenameEdit)) return;
    char directory[sizeof renameBase];
    EntryDirectory(window, directory, sizeof directory);
    char typed[kTitleLength] = "";
    GetWindowTextA(hRenameEdit, typed, sizeof typed);

    // The parent entry is never renamed: that would rename the directory above.
    const bool renamable = std::strcmp(DosPathName(szClickedPath), "..") != 0;
    char target[sizeof szDirectoryPath];
    // Copied: the windows retitled below rescan, and may start another rename.
    char from[sizeof szClickedPath];
    lstrcpynA(from, szClickedPath, sizeof from);
    bool renamedFolder = false;
    if (renamable && RenameTargetFor(directory, typed, target, sizeof target)) {
        FileOperation operation;
        if (!operation.admitted()) {
            // An operation began while the editor was open: nothing changes.
            DestroyEditor();
            return;
        }
        lstrcpynA(szDirectoryPath, target, sizeof szDirectoryPath);
        if (DosRename(from, target) != 0)
            Beep(MB_ICONQUESTION);
        else
            renamedFolder = IsFolder(target);
    } else {
        Beep(MB_ICONQUESTION);
    }
    DestroyEditor();

    UpdateDirectoryWindow(window);
    // The windows open on the folder or below it show the same files under
    // their new path.
    if (renamedFolder) FollowRenamedDirectory(from, target);
}

void CancelInPlaceRename(HWND) { DestroyEditor(); }

LRESULT CALLBACK ALPHAEDITPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC old = lpfnEditOld ? lpfnEditOld : DefWindowProcA;
    switch (msg) {
    case WM_CHAR:
        switch (ClassifyTypedCharacter(static_cast<unsigned>(wParam))) {
        case TypedCharacter::Take: return CallWindowProcA(old, hwnd, msg, wParam, lParam);
        case TypedCharacter::TakeQuietly: CallWindowProcA(old, hwnd, msg, wParam, lParam); return 0;
        case TypedCharacter::Ignore: return 0;
        case TypedCharacter::Refuse: Beep(0); return 0;
        }
        return 0;
    case WM_KEYDOWN:
        // Enter and Esc end the editing in the directory window; every other
        // key edits (Del deletes a character).
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            PostMessageA(GetParent(hwnd), WM_COMMAND, wParam == VK_RETURN ? IDM_COMMITRENAME : IDM_ESCAPE, 0);
            return 0;
        }
        return CallWindowProcA(old, hwnd, msg, wParam, lParam);
    case WM_COMMAND:
        // Accelerators that still reach the editor (those of the Alt key):
        // Enter and Esc go on to the directory window, every other command is
        // dropped while typing.
        if (LOWORD(wParam) == IDM_COMMITRENAME || LOWORD(wParam) == IDM_ESCAPE)
            PostMessageA(GetParent(hwnd), WM_COMMAND, LOWORD(wParam), 0);
        return 0;
    default: return CallWindowProcA(old, hwnd, msg, wParam, lParam);
    }
}

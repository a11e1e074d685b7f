// The file commands of a directory window that start with a path dialog,
// and the attribute toggles. Each reports a failure by a beep alone and
// refreshes the window afterwards.
#include "fileops/pathdialogs.h"
#include "fileops/delete.h"
#include "fileops/fileops.h"
#include "fileops/prompts.h"
#include "fileops/walk.h"
#include "fileops/windowhooks.h"
#include "platform/dos.h"
#include "resources/dialogs.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

// The edits are limited to one less than this, so the text and its terminator fit the buffers read
// at OK.
constexpr int kPathLength = MAX_PATH;  // with the terminator

void InitPathDialog(HWND dialog, const PathDialog& data) {
    // The procedure finds the buffers through this pointer. The PathDialog lives in the caller's
    // frame for the whole modal run.
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&data));
    // Some templates have no source edit, so each control is looked up before it is limited.
    for (int id : {IDC_PATH_SOURCE, IDC_PATH_EDIT})
        if (GetDlgItem(dialog, id)) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, kPathLength - 1, 0);
    if (data.sourceText) SetDlgItemTextA(dialog, IDC_PATH_SOURCE, data.sourceText);
    SetDlgItemTextA(dialog, IDC_PATH_EDIT, data.editText ? data.editText : "");
    // The dialog manager would select the whole field: the caret goes to
    // its end instead, where the user goes on typing.
    if (HWND edit = GetDlgItem(dialog, IDC_PATH_EDIT)) {
        SetFocus(edit);
        const LRESULT length = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
        // Start and end both at the text length put the caret after the last character with
        // nothing selected.
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
    }
}

void ReadPathDialog(HWND dialog, const PathDialog& data) {
    // A null output pointer leaves that field unread.
    if (data.sourceOut) GetDlgItemTextA(dialog, IDC_PATH_SOURCE, data.sourceOut, kPathLength);
    if (data.editOut) GetDlgItemTextA(dialog, IDC_PATH_EDIT, data.editOut, kPathLength);
}

// A failure shows no text, only this beep.
void Fail() { fileOpsUi.beep(MB_ICONQUESTION); }

// Falls back to the executable's own handle when hInst is not set.
HINSTANCE Module() { return hInst ? hInst : GetModuleHandleA(nullptr); }

bool IsSlash(char c) { return c == '\\' || c == '/'; }

// Strips spaces and tabs at both ends: "  a b\t" gives "a b", and blanks alone give an empty
// string.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The window's directory as its title names it.
std::string DirectoryOf(HWND window) {
    // Starts empty, so a title that names nothing gives "".
    char word[kTitleLength] = "";
    WindowTitlePath(window, word, sizeof word);
    return word;
}

// The directory with one backslash after it: what the fields start with.
std::string WithBackslash(const std::string& directory) {
    // Either slash counts as the final one, so nothing is doubled.
    if (!directory.empty() && IsSlash(directory.back())) return directory;
    return directory + "\\";
}

// Every dialog starts by asking: while an operation runs, nothing of the
// program's shared paths is read or written.
bool MayStart() {
    // Only a check: the FileOperation taken after the dialog closes can still be refused.
    if (!FileOperationInProgress()) return true;
    fileOpsUi.beep(MB_ICONHAND);
    return false;
}

}  // namespace

// With directory "c:\dos": "a.txt" gives "c:\dos\a.txt", "\win" gives "c:\win", "d:x" and "d:\x"
// stay as typed. A directory without a drive letter keeps a rooted path as typed.
std::string ResolveTypedPath(const std::string& directory, const std::string& typed) {
    const std::string path = Trimmed(typed);
    // Without a directory there is nothing to resolve against, so the trimmed text is returned.
    if (path.empty() || directory.empty()) return path;
    if (path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1])) return path;      // a network path
    if (path.size() >= 3 && path[1] == ':' && IsSlash(path[2])) return path;        // "x:\..."
    if (path.size() >= 2 && path[1] == ':') return path;                            // "x:name": that drive's own
    if (IsSlash(path[0])) return directory.substr(0, directory.size() >= 2 && directory[1] == ':' ? 2 : 0) + path;
    return WithBackslash(directory) + path;
}

// Copying "c:\a\b.txt" to "d:" gives "d:\b.txt", and to an existing "d:\tmp" gives "d:\tmp\b.txt".
// A source "c:\a\*.txt" gives "d:\*.*".
std::string CopyDestinationFor(const std::string& source, const std::string& destination) {
    if (destination.empty()) return destination;
    const DWORD attributes = GetFileAttributesA(destination.c_str());
    // A trailing slash or colon counts as a folder even when no such directory exists.
    const bool folder = IsSlash(destination.back()) || destination.back() == ':' ||
                        (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    if (!folder || source.empty()) return destination;
    // "d:" first becomes "d:\", so WithBackslash adds nothing more.
    const std::string into = WithBackslash(destination.back() == ':' ? destination + "\\" : destination);
    const char last = source.back();
    if (source.find_first_of("*?") != std::string::npos || IsSlash(last) || last == ':') return into + "*.*";
    const DWORD sourceAttributes = GetFileAttributesA(source.c_str());
    if (sourceAttributes != INVALID_FILE_ATTRIBUTES && (sourceAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return destination;  // a directory is neither copied nor moved
    // A colon counts as a separator too, so "a:b.txt" gives "b.txt".
    const size_t slash = source.find_last_of("\\/:");
    return into + (slash == std::string::npos ? source : source.substr(slash + 1));
}

INT_PTR CALLBACK PathDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer; OK is ignored while it is.
    const auto* data = reinterpret_cast<const PathDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        // The pointer comes from lParam here, because DWLP_USER is set only inside InitPathDialog.
        InitPathDialog(dialog, *reinterpret_cast<const PathDialog*>(lParam));
        return FALSE;  // the focus is set
    case WM_COMMAND:
        // The buffers are filled only on OK, and the result 1 is what RunPathDialog reports as
        // true.
        if (LOWORD(wParam) == IDC_OK && data) {
            ReadPathDialog(dialog, *data);
            EndDialog(dialog, 1);
        } else if (LOWORD(wParam) == IDC_EXIT) {
            EndDialog(dialog, 0);
        }
        // Every command, edit notifications included, counts as handled.
        return TRUE;
    case WM_CLOSE:
        // The close box ends the dialog as Exit does, with 0.
        PostMessageA(dialog, WM_COMMAND, IDC_EXIT, 0);
        return TRUE;
    }
    return FALSE;
}

bool RunPathDialog(HWND owner, PathDialog& dialog) {
    // A failed creation returns -1, so it reads as a cancel, like Exit.
    return DialogBoxParamA(Module(), dialog.name, owner, PathDialogProc, reinterpret_cast<LPARAM>(&dialog)) == 1;
}

void RunCopyDialog(HWND window) {
    if (!MayStart()) return;
    // Copies of the clicked path and the title, taken before the dialog runs, so the command never
    // depends on the program-wide buffers changing.
    const std::string clicked = szClickedPath, directory = DirectoryOf(window);
    const std::string start = WithBackslash(directory);
    char source[kPathLength] = "", destination[kPathLength] = "";
    // The source field starts with the clicked path, the destination with the window's directory
    // and a backslash.
    PathDialog dialog{DLG_COPYMENU, clicked.c_str(), start.c_str(), source, destination};
    if (!RunPathDialog(window, dialog)) return;
    const std::string from = ResolveTypedPath(directory, source);
    const std::string to = CopyDestinationFor(from, ResolveTypedPath(directory, destination));
    // A failed copy beeps and leaves the window unrefreshed.
    if (CopyPath(from.c_str(), to.c_str()) != 0) {
        Fail();
        return;
    }
    RefreshWindowOfCommand(window);
}

void RunDeleteDialog(HWND window) {
    if (!MayStart()) return;
    const std::string clicked = szClickedPath, directory = DirectoryOf(window);
    char typed[kPathLength] = "";
    PathDialog dialog{DLG_DELETEMENU, nullptr, clicked.c_str(), nullptr, typed};
    if (!RunPathDialog(window, dialog)) return;
    const std::string path = ResolveTypedPath(directory, typed);
    {
        // A refused operation beeps in the constructor and returns without a refresh.
        FileOperation operation;
        if (!operation.admitted()) return;
        unsigned attributes = 0;
        // A failed read leaves attributes at 0, and the delete still runs.
        DosGetFileAttr(path.c_str(), &attributes);
        const DeleteOutcome outcome = DeleteFileAsked(window, path.c_str(), attributes, CLEAR_READONLY_BIT);
        if (outcome == DELETE_SKIPPED) return;  // Cancel changes nothing, not even the window
        if (outcome == DELETE_FAILED) Fail();
    }
    RefreshWindowOfCommand(window);
}

bool RunRenameDialog(HWND window, std::string* folderFrom, std::string* folderTo) {
    if (!MayStart()) return false;
    const std::string clicked = szClickedPath, directory = DirectoryOf(window);
    char oldName[kPathLength] = "", newName[kPathLength] = "";
    // Both fields start with the clicked path, so the user edits the new name in place.
    PathDialog dialog{DLG_RENAMEMENU, clicked.c_str(), clicked.c_str(), oldName, newName};
    if (!RunPathDialog(window, dialog)) return false;
    const std::string from = ResolveTypedPath(directory, oldName), to = ResolveTypedPath(directory, newName);
    bool renamedFolder = false;
    {
        FileOperation operation;
        if (!operation.admitted()) return false;
        unsigned attributes = 0;
        // The attributes are read under the new name, the only one left after the rename.
        if (DosRename(from.c_str(), to.c_str()) != 0)
            Fail();
        else
            renamedFolder = DosGetFileAttr(to.c_str(), &attributes) == 0 && (attributes & DOS_A_SUBDIR);
    }
    RefreshWindowOfCommand(window);
    // The outputs are written only for a renamed folder; otherwise the caller's strings stay as
    // they were.
    if (renamedFolder) {
        *folderFrom = from;
        *folderTo = to;
    }
    return renamedFolder;
}

void RunNewDirectoryDialog(HWND window) {
    if (!MayStart()) return;
    const std::string directory = DirectoryOf(window), start = WithBackslash(directory);
    char typed[kPathLength] = "";
    PathDialog dialog{DLG_NEWDIRMENU, nullptr, start.c_str(), nullptr, typed};
    if (!RunPathDialog(window, dialog)) return;
    const std::string path = ResolveTypedPath(directory, typed);
    {
        FileOperation operation;
        if (!operation.admitted()) return;
        if (DosMkDir(path.c_str()) != 0) Fail();
    }
    RefreshWindowOfCommand(window);
}

// Has no dialog and calls no MayStart: the FileOperation alone decides whether it runs.
void ToggleAttribute(HWND window, unsigned bit) {
    {
        FileOperation operation;
        if (!operation.admitted()) return;
        const std::string path = szClickedPath;
        unsigned attributes = 0;
        // The XOR flips only the given bit: 0x20 with bit 0x01 becomes 0x21, and again gives 0x20.
        // A failed read skips the write.
        if (DosGetFileAttr(path.c_str(), &attributes) != 0 || DosSetFileAttr(path.c_str(), attributes ^ bit) != 0)
            Fail();
    }
    RefreshWindowOfCommand(window);
}

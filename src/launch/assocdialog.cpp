// The Associate dialog: the association of the clicked file's extension,
// shown, written or deleted.
#include <cstring>
#include <vector>
#include "shell/clicktarget.h"
#include "launch/association.h"
#include "launch/launch.h"
#include "launch/launchdialogs.h"
#include "model/describe.h"
#include "pictures/icons.h"
#include "platform/dos.h"
#include "resources/dialogs.h"
#include "shell/shell.h"

namespace {

// The edit limits leave room for the terminating NUL in the kFieldSize buffers: 255 + 1 = 256.
constexpr int kCommandLength = 255;
// Long names have extensions of any length ("docx", "html"), not three letters.
constexpr int kExtensionLength = 32;
constexpr int kFieldSize = 256;

// Falls back to the executable's own module handle when hInst is still null.
HINSTANCE Module() { return hInst ? hInst : GetModuleHandleA(nullptr); }

// A type's description comes with a blank for a name to follow; the field
// shows it without, or every write would add one more.
void ShowDescription(HWND dialog, char* description) {
    size_t length = std::strlen(description);
    while (length > 0 && description[length - 1] == ' ') description[--length] = '\0';
    SetDlgItemTextA(dialog, IDC_ASSOC_DESC, description);
}

void OnInitAssociateDialog(HWND dialog, const AssociateDialogData* data) {
    // Stored so that OnAssociate can hand the extension back; it points to RunAssociateDialog's
    // local, which outlives the dialog.
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(data));
    SendDlgItemMessageA(dialog, IDC_ASSOC_COMMAND, EM_LIMITTEXT, kCommandLength, 0);
    SendDlgItemMessageA(dialog, IDC_ASSOC_EXT, EM_LIMITTEXT, kExtensionLength, 0);
    const char* path = data && data->clickedPath ? data->clickedPath : "";
    // The extension of the file's own name: a dot of a directory above it is none.
    const char* dot = std::strrchr(DosPathName(path), '.');
    // A name without an extension leaves every field empty.
    if (!dot) return;
    SetDlgItemTextA(dialog, IDC_ASSOC_EXT, dot + 1);
    char command[kFieldSize];
    // The WIN.INI [Extensions] entry for the extension; an empty string when there is none.
    GetProfileStringA("Extensions", dot + 1, "", command, sizeof command);
    SetDlgItemTextA(dialog, IDC_ASSOC_COMMAND, command);
    char description[kFieldSize] = "";
    // Only a TYPE_DESCRIPTION result is shown here, whereas Browse shows anything but
    // NO_DESCRIPTION.
    if (ReadDescription(path, description) == TYPE_DESCRIPTION) ShowDescription(dialog, description);
}

void OnAssociate(HWND dialog) {
    char command[kFieldSize], extension[kFieldSize], description[kFieldSize];
    GetDlgItemTextA(dialog, IDC_ASSOC_COMMAND, command, sizeof command);
    GetDlgItemTextA(dialog, IDC_ASSOC_EXT, extension, sizeof extension);
    GetDlgItemTextA(dialog, IDC_ASSOC_DESC, description, sizeof description);
    AssociateOutcome outcome = ApplyAssociation(dialog, command, extension, description);
    // NoExtension and Kept leave the dialog open so the user can try again.
    if (outcome != AssociateOutcome::Written && outcome != AssociateOutcome::Deleted) return;
    auto* data = reinterpret_cast<AssociateDialogData*>(GetWindowLongPtrA(dialog, DWLP_USER));
    // Copied back for RunAssociateDialog, which refreshes the pictures of this extension;
    // lstrcpynA cuts it to the field's size.
    if (data) lstrcpynA(data->extension, extension, sizeof data->extension);
    EndDialog(dialog, 1);
}

void OnBrowse(HWND dialog) {
    char file[kFieldSize];
    if (!BrowseForProgram(dialog, file, sizeof file)) return;
    SetDlgItemTextA(dialog, IDC_ASSOC_COMMAND, file);
    char description[kFieldSize] = "";
    if (ReadDescription(file, description) != NO_DESCRIPTION) ShowDescription(dialog, description);
}

}  // namespace

void ShowNewPicturesOf(const char* extension) {
    // The old bitmaps are kept until every directory window has read its list again, and only then
    // deleted.
    const std::vector<HBITMAP> old = ForgetExtensionIcon(extension);
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            // One char more than sizeof kDirClass, so a class name that merely begins with
            // kDirClass is read far enough to differ from it.
            char className[sizeof kDirClass + 1] = {};
            DWORD process = 0;
            // Only this process's windows are collected.
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && GetClassNameA(window, className, sizeof className) &&
                lstrcmpiA(className, kDirClass) == 0)
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows)
        // Read again at once, not on a worker: no list may keep showing the
        // pictures deleted below.
        if (IsWindow(window) && !SendMessageA(window, DM_READ, kReadNow, 0)) PostMessageA(window, WM_CLOSE, 0, 0);
    for (HBITMAP picture : old) DeleteObject(picture);
}

INT_PTR CALLBACK ASSOCMENUMSGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        OnInitAssociateDialog(dialog, reinterpret_cast<const AssociateDialogData*>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OK: OnAssociate(dialog); return TRUE;
        case IDC_ASSOC_BROWSE: OnBrowse(dialog); return TRUE;
        case IDC_EXIT: EndDialog(dialog, 0); return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        // Closing goes through the Exit command, so the dialog ends with 0 and no pictures are
        // redrawn.
        PostMessageA(dialog, WM_COMMAND, IDC_EXIT, 0);
        return TRUE;
    }
    return FALSE;
}

void RunAssociateDialog(HWND window) {
    // The dialog works on its own copy, so a change to szClickedPath while it is open does not
    // reach it.
    char clicked[sizeof szClickedPath];
    lstrcpynA(clicked, szClickedPath, sizeof clicked);
    AssociateDialogData data{clicked, ""};
    // Only a result of 1, a written or deleted association, redraws the pictures.
    if (DialogBoxParamA(Module(), DLG_ASSOCMENU, window, ASSOCMENUMSGPROC, reinterpret_cast<LPARAM>(&data)) == 1)
        ShowNewPicturesOf(data.extension);
}

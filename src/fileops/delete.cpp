#include "fileops/delete.h"
#include "fileops/fileops.h"
#include "fileops/prompts.h"
#include "dirwindow/statusbar.h"
#include "model/scan.h"
#include "platform/dos.h"
#include "platform/win31.h"
#include "shell/messages.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "shell/title.h"
#include <cstring>
#include <string>

namespace {

// What Delete Marked works on, copied out of the FileList first: the
// questions let other windows run, and a drop meanwhile rescans the list.
struct MarkedEntry {
    std::string path;
    unsigned attributes;
};

bool IsParentEntry(const char* path) {
    const size_t length = std::strlen(path);
    return length >= 2 && std::strcmp(path + length - 2, "..") == 0;
}

std::vector<MarkedEntry> MarkedEntries(HWND window) {
    std::vector<MarkedEntry> marked;
    const FileList* list = WindowFileList(window);
    if (!list) return marked;
    for (const DirEntry& entry : *list)
        // The parent entry stands for the directory above: never removed from here.
        if (entry.marked && !IsParentEntry(entry.path)) marked.push_back({entry.path, entry.attributes});
    return marked;
}

// True when the directory holds nothing but its own settings file.
bool HoldsOnlySettings(const std::string& directory) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool onlySettings = true;
    do {
        const char* name = found.cFileName;
        if (std::strcmp(name, ".") && std::strcmp(name, "..") && lstrcmpiA(name, "TaRn.ini")) onlySettings = false;
    } while (onlySettings && FindNextFileA(search, &found));
    FindClose(search);
    return onlySettings;
}

// A marked directory: removed when empty, or when it holds only its own
// settings file, which listings hide. One that holds anything else keeps
// everything, its settings file included.
void RemoveMarkedDirectory(HWND window, const char* windowDirectory, const std::string& path) {
    DosChDir(windowDirectory);  // the directory to remove must not be the current one
    if (DosRmDir(path.c_str()) == 0) return;
    if (HoldsOnlySettings(path)) {
        DosDelete((path + "\\TaRn.ini").c_str());
        if (DosRmDir(path.c_str()) == 0) return;
    }
    AskAboutPath(window, MB_ICONASTERISK, kTextUnableToRemove, path.c_str(), kCaptionSorry, MB_ICONINFORMATION | MB_OK);
}

void DeleteMarkedFile(HWND window, const MarkedEntry& entry) {
    if (DeleteFileAsked(window, entry.path.c_str(), entry.attributes, CLEAR_ALL_BITS) != DELETE_FAILED) return;
    AskAboutPath(window, MB_ICONASTERISK, kTextUnableToDelete, entry.path.c_str(), kCaptionSorry,
                 MB_ICONINFORMATION | MB_OK);
}

}  // namespace

DeleteOutcome DeleteFileAsked(HWND owner, const char* path, unsigned attributes, ReadOnlyAnswer answer) {
    if (attributes & DOS_A_RDONLY) {
        const int reply =
            AskAboutPath(owner, MB_ICONQUESTION, kTextReadOnlyDelete, path, kCaptionWarning, MB_ICONQUESTION | MB_OKCANCEL);
        if (reply != IDOK) return DELETE_SKIPPED;
        DosSetFileAttr(path, answer == CLEAR_ALL_BITS ? 0 : (attributes & ~DOS_A_RDONLY & ~DOS_A_SUBDIR));
    }
    return DosDelete(path) == 0 ? DELETE_DONE : DELETE_FAILED;
}

bool ConfirmDeleteMarked(HWND window) {
    return fileOpsUi.ask(window, kTextDeleteMarked, kCaptionConfirm, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

void DeleteMarked(HWND window) {
    FileOperation operation;
    if (!operation.admitted()) return;
    char directory[kTitleLength] = "";
    WindowTitlePath(window, directory, sizeof directory);
    {
        WaitCursor wait;
        for (const MarkedEntry& entry : MarkedEntries(window)) {
            if (entry.attributes & DOS_A_SUBDIR)
                RemoveMarkedDirectory(window, directory, entry.path);
            else
                DeleteMarkedFile(window, entry);
            Win31Yield();
        }
    }
    ForgetFreeSpace();
    if (!IsWindow(window)) return;
    ComposeStatusText(window);
    RedrawStatusText(GetRecordHandle<HWND>(window, hStatusBar));
}

void DeleteDroppedFiles(HWND owner, const std::vector<std::string>& names) {
    FileOperation operation;
    if (!operation.admitted()) return;
    WaitCursor wait;
    for (const std::string& name : names) {
        unsigned attributes = 0;
        if (DosGetFileAttr(name.c_str(), &attributes) != 0) continue;  // gone: nothing to delete
        DeleteFileAsked(owner, name.c_str(), attributes, CLEAR_READONLY_BIT);
        Win31Yield();
    }
}

/*
 * Deletes by moving to the Trash: one file after a read-only question, the marked entries of a
 * directory window, or the names dropped on the main window. Marked entries are copied out of the
 * window's list before any question is asked. ConfirmDeleteMarked asks the one overall question,
 * and DeleteMarked then works through the entries. A failure is reported per entry in a Sorry box,
 * and a skipped entry is not reported.
 */
#include "fileops/delete.h"
#include "fileops/fileops.h"
#include "fileops/prompts.h"
#include "fileops/trash.h"
#include "fileops/windowhooks.h"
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

// True when the path ends in two dots, as "C:\WORK\.." does; a path shorter than two characters
// never matches.
bool IsParentEntry(const char* path) {
    const size_t length = std::strlen(path);
    return length >= 2 && std::strcmp(path + length - 2, "..") == 0;
}

// An empty vector when the window has no list; otherwise the marked entries in list order.
std::vector<MarkedEntry> MarkedEntries(HWND window) {
    std::vector<MarkedEntry> marked;
    const FileList* list = WindowFileList(window);
    if (!list) return marked;
    for (const DirEntry& entry : *list)
        // The parent entry stands for the directory above: never removed from here.
        if (entry.marked && !IsParentEntry(entry.path)) marked.push_back({entry.path, entry.attributes});
    return marked;
}

// A marked folder goes to the Trash whole, its settings file with it.
void TrashMarkedDirectory(HWND window, const std::string& path) {
    // Kept, where the user declined, returns as quietly as Trashed; only Failed gets the Sorry
    // box.
    if (MoveToTrash(window, path.c_str()) != TrashOutcome::Failed) return;
    AskAboutPath(window, MB_ICONASTERISK, kTextUnableToRemove, path.c_str(), kCaptionSorry, MB_ICONINFORMATION | MB_OK);
}

void DeleteMarkedFile(HWND window, const MarkedEntry& entry) {
    // Delete Marked clears every attribute bit after OK at the read-only question; a skipped file
    // is not reported.
    if (DeleteFileAsked(window, entry.path.c_str(), entry.attributes, CLEAR_ALL_BITS) != DELETE_FAILED) return;
    AskAboutPath(window, MB_ICONASTERISK, kTextUnableToDelete, entry.path.c_str(), kCaptionSorry,
                 MB_ICONINFORMATION | MB_OK);
}

// The question before entries go to the Trash, naming them.
bool ConfirmTrash(HWND owner, const std::vector<std::string>& paths, const std::vector<bool>& folders) {
    // No paths asks nothing and counts as No, so a drop whose names have all gone stops here.
    if (paths.empty()) return false;
    const std::string question = TrashQuestion(paths, folders);
    return fileOpsUi.ask(owner, question.c_str(), kCaptionConfirm, MB_ICONQUESTION | MB_YESNO) == IDYES;
}

}  // namespace

// Cancel at the read-only question returns before any attribute is changed.
DeleteOutcome DeleteFileAsked(HWND owner, const char* path, unsigned attributes, ReadOnlyAnswer answer) {
    if (attributes & DOS_A_RDONLY) {
        const int reply =
            AskAboutPath(owner, MB_ICONQUESTION, kTextReadOnlyDelete, path, kCaptionWarning, MB_ICONQUESTION | MB_OKCANCEL);
        if (reply != IDOK) return DELETE_SKIPPED;
        // CLEAR_READONLY_BIT keeps the other bits but drops the read-only and directory bits, so a
        // read-only archived file keeps its archive bit; CLEAR_ALL_BITS sets the attributes to
        // zero.
        DosSetFileAttr(path, answer == CLEAR_ALL_BITS ? 0 : (attributes & ~DOS_A_RDONLY & ~DOS_A_SUBDIR));
    }
    // Trashed is done, Kept (No at the shell's question) is skipped, and anything else has failed.
    switch (MoveToTrash(owner, path)) {
    case TrashOutcome::Trashed: return DELETE_DONE;
    case TrashOutcome::Kept: return DELETE_SKIPPED;
    default: return DELETE_FAILED;
    }
}

bool ConfirmDeleteMarked(HWND window) {
    std::vector<std::string> paths;
    std::vector<bool> folders;
    for (const MarkedEntry& entry : MarkedEntries(window)) {
        paths.push_back(entry.path);
        // The folder flags run parallel to the paths, index for index, for TrashQuestion.
        folders.push_back((entry.attributes & DOS_A_SUBDIR) != 0);
    }
    if (paths.empty()) {
        fileOpsUi.beep(MB_ICONHAND);  // nothing marked: nothing to ask about
        return false;
    }
    return ConfirmTrash(window, paths, folders);
}

void DeleteMarked(HWND window) {
    FileOperation operation;
    if (!operation.admitted()) return;
    char directory[kTitleLength] = "";
    WindowTitlePath(window, directory, sizeof directory);
    {
        WaitCursor wait;
        // The entries are read again here, after the question, because the list may have been
        // rescanned while it was open.
        for (const MarkedEntry& entry : MarkedEntries(window)) {
            DosChDir(directory);  // a folder to be moved must not be the current directory
            if (entry.attributes & DOS_A_SUBDIR)
                TrashMarkedDirectory(window, entry.path);
            else
                DeleteMarkedFile(window, entry);
            // Lets other programs run between the entries of a long run.
            Win31Yield();
        }
    }
    // Runs once, after the loop, whether or not anything was removed.
    FreeSpaceChangedInWindow(window);
}

void DeleteDroppedFiles(HWND owner, const std::vector<std::string>& names) {
    FileOperation operation;
    if (!operation.admitted()) return;
    // What still exists is asked about, by name, before anything moves.
    std::vector<std::string> paths;
    std::vector<bool> folders;
    std::vector<unsigned> attributes;
    for (const std::string& name : names) {
        unsigned found = 0;
        if (DosGetFileAttr(name.c_str(), &found) != 0) continue;  // gone: nothing to delete
        paths.push_back(name);
        folders.push_back((found & DOS_A_SUBDIR) != 0);
        attributes.push_back(found);
    }
    // One question names every name that still exists; No ends the drop before anything moves.
    if (!ConfirmTrash(owner, paths, folders)) return;
    WaitCursor wait;
    for (size_t i = 0; i < paths.size(); ++i) {
        const char* path = paths[i].c_str();
        // A folder goes straight to the Trash, with no read-only question, and Kept counts as
        // done. A file gets the read-only question and, on OK, loses only its read-only bit.
        const DeleteOutcome outcome = folders[i] ? (MoveToTrash(owner, path) == TrashOutcome::Failed ? DELETE_FAILED
                                                                                                     : DELETE_DONE)
                                                 : DeleteFileAsked(owner, path, attributes[i], CLEAR_READONLY_BIT);
        if (outcome == DELETE_FAILED)
            AskAboutPath(owner, MB_ICONASTERISK, folders[i] ? kTextUnableToRemove : kTextUnableToDelete, path,
                         kCaptionSorry, MB_ICONINFORMATION | MB_OK);
        Win31Yield();
    }
}

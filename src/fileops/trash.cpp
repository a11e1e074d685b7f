#include "fileops/trash.h"
#include <shellapi.h>
#include <cstdio>
#include <cstring>

int (WINAPI* lpfnShellFileOperation)(LPSHFILEOPSTRUCTA) = SHFileOperationA;

namespace {

// How many names a question for several entries lists before "and N more".
constexpr size_t kNamesShown = 5;

const char* LastPart(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    return path.c_str() + (cut == std::string::npos ? 0 : cut + 1);
}

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::string TrashQuestion(const std::vector<std::string>& paths, const std::vector<bool>& folders) {
    if (paths.empty()) return "";
    if (paths.size() == 1) return std::string("Move ") + LastPart(paths[0]) + " To The Trash?";
    size_t folderCount = 0;
    for (size_t i = 0; i < paths.size() && i < folders.size(); ++i)
        if (folders[i]) ++folderCount;
    const char* what = folderCount == 0 ? "Files" : folderCount == paths.size() ? "Folders" : "Files And Folders";
    char head[96];
    std::snprintf(head, sizeof head, "Move %zu %s To The Trash?\n", paths.size(), what);
    std::string question = head;
    for (size_t i = 0; i < paths.size() && i < kNamesShown; ++i) question += std::string("\n") + LastPart(paths[i]);
    if (paths.size() > kNamesShown) {
        char more[48];
        std::snprintf(more, sizeof more, "\nand %zu more", paths.size() - kNamesShown);
        question += more;
    }
    return question;
}

TrashOutcome MoveToTrash(HWND owner, const char* path) {
    if (!path || !path[0]) return TrashOutcome::Failed;
    // The shell takes a list of names, each ended by a NUL, the list by another.
    std::string from(path);
    from.push_back('\0');
    SHFILEOPSTRUCTA operation{};
    operation.hwnd = owner;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // Silent, without the shell's own "are you sure" (the program has asked),
    // but with its warning where the file would be destroyed instead of
    // going to the Trash: nothing is deleted for good unasked.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_SILENT | FOF_NOERRORUI;
    const int rc = lpfnShellFileOperation(&operation);
    if (!Exists(path)) return TrashOutcome::Trashed;
    return rc == 0 && operation.fAnyOperationsAborted ? TrashOutcome::Kept : TrashOutcome::Failed;
}

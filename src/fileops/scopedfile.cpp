#include "fileops/scopedfile.h"

bool TemporaryFile::Create(const char* destination) {
    Discard();
    char full[MAX_PATH + 1];
    char* name = nullptr;
    DWORD n = GetFullPathNameA(destination, sizeof full, full, &name);
    if (n == 0 || n >= sizeof full || !name || name == full) return false;
    *name = '\0';  // the directory, with its backslash
    char temporary[MAX_PATH + 1];
    if (!GetTempFileNameA(full, "trn", 0, temporary)) return false;
    path_ = temporary;
    // GetTempFileName made the file empty: it is opened as it is, not
    // truncated, since Linux file systems write back at its close every file
    // that was truncated to nothing, which cost a 200 MB copy a quarter of
    // its time. Anything written into it meanwhile makes it unusable.
    file_.reset(CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file_ || !GetFileSizeEx(file_.get(), &size) || size.QuadPart != 0) {
        Discard();
        return false;
    }
    return true;
}

bool TemporaryFile::Commit(const char* destination, bool replace) {
    file_.reset();
    if (path_.empty()) return false;
    if (!MoveFileExA(path_.c_str(), destination, replace ? MOVEFILE_REPLACE_EXISTING : 0)) {
        Discard();
        return false;
    }
    path_.clear();
    return true;
}

void TemporaryFile::Discard() {
    file_.reset();
    if (path_.empty()) return;
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path_.c_str());
    path_.clear();
}

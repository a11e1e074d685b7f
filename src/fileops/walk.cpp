/*
 * Turns a source path into single-file copies or moves. Dispatch checks the lengths and chooses by
 * the path's form: a pattern, a trailing backslash, slash or colon, a directory or a file.
 * WalkPattern goes through one level of entries with the DOS find calls and hands each file to the
 * single-file function, yielding after each one. CopyPath and MovePath go through Guarded, which
 * takes the FileOperation guard and uses a ProgressWindow as the observer. The ...With variants
 * use the caller's observer and take no guard.
 */
#include "fileops/walk.h"
#include "fileops/copy.h"
#include "fileops/progress.h"
#include "fileops/prompts.h"
#include "platform/dos.h"
#include "platform/win31.h"
#include <cstring>
#include <string>

namespace {

using SingleFile = int (*)(const char*, const char*, CopyObserver&);

constexpr size_t kMaxPath = kDosMaxPath;
// Read-only, hidden, system and directory entries are all asked for, so the find returns every
// entry; directories are then passed over in the loop.
constexpr unsigned kEveryEntry = DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM | DOS_A_SUBDIR;

int CopySingle(const char* source, const char* destination, CopyObserver& observer) {
    return CopyFileWith(source, destination, observer);
}

bool HasWildcards(const char* path) { return std::strpbrk(path, "*?") != nullptr; }

// The path up to and with its last backslash or colon: entry names are
// appended to it.
std::string DirectoryPrefix(const std::string& path) {
    const size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

int WalkPattern(const std::string& pattern, const char* destination, SingleFile single, CopyObserver& observer) {
    const std::string from = DirectoryPrefix(pattern), to = DirectoryPrefix(destination);
    DosFindData found;
    if (pattern.size() > kMaxPath || DosFindFirst(pattern.c_str(), kEveryEntry, &found) != 0) return COPY_NO_SOURCE;
    bool matched = false;
    int rc = COPY_GO_ON;
    do {
        // In a do-while, continue jumps to the loop condition, so rc is still COPY_GO_ON and
        // DosFindNext fetches the next entry.
        if (IsDotEntry(found.name)) continue;
        matched = true;
        // A directory counts as a match, so a pattern that matches only directories gives 0 rather
        // than COPY_NO_SOURCE, yet nothing is copied.
        if (found.attrib & DOS_A_SUBDIR) continue;
        // The long name as on disk: the copy gets the source's own name.
        const std::string name = found.name;
        const std::string source = from + name, target = to + name;
        // A joined name longer than kMaxPath ends the whole walk with COPY_NO_SOURCE instead of
        // skipping the entry.
        if (source.size() > kMaxPath || target.size() > kMaxPath) {
            rc = COPY_NO_SOURCE;
            break;
        }
        rc = single(source.c_str(), target.c_str(), observer);
        Win31Yield();
    } while (rc == COPY_GO_ON && DosFindNext(&found) == 0);
    DosFindClose(&found);
    // "d:\empty\*.*" finds only "." and "..", so matched stays false and the result is
    // COPY_NO_SOURCE.
    return matched ? rc : COPY_NO_SOURCE;
}

int Dispatch(const char* source, const char* destination, SingleFile single, CopyObserver& observer) {
    if (!source || !destination) return COPY_NO_SOURCE;
    // strnlen stops at kMaxPath + 1, so an overlong string is caught without scanning it to its
    // end.
    const size_t length = strnlen(source, kMaxPath + 1);
    if (length == 0 || length > kMaxPath || strnlen(destination, kMaxPath + 1) > kMaxPath) return COPY_NO_SOURCE;
    if (HasWildcards(source)) return WalkPattern(source, destination, single, observer);
    const char last = source[length - 1];
    // "d:\dir\" becomes "d:\dir\*.*".
    if (last == '\\' || last == '/') return WalkPattern(std::string(source) + "*.*", destination, single, observer);
    // "d:" becomes "d:\*.*", the drive's current directory being replaced by its root.
    if (last == ':') return WalkPattern(std::string(source) + "\\*.*", destination, single, observer);
    unsigned attributes = 0;
    if (DosGetFileAttr(source, &attributes) != 0) return COPY_NO_SOURCE;
    // A directory named without a trailing separator is skipped with 0, so the caller goes on.
    if (attributes & DOS_A_SUBDIR) return COPY_GO_ON;
    return single(source, destination, observer);
}

int Guarded(const char* source, const char* destination, SingleFile single) {
    FileOperation operation;
    // The busy check comes before the arguments are checked. The guard is released by its
    // destructor on every return.
    if (!operation.admitted()) return COPY_BUSY;
    if (!source || !destination) return COPY_NO_SOURCE;
    // The operation's own copies, taken before any message is pumped.
    const std::string from = source, to = destination;
    // Locals are destroyed in reverse order, so the progress window goes before the guard is
    // released.
    ProgressWindow progress;
    return Dispatch(from.c_str(), to.c_str(), single, progress);
}

}  // namespace

int CopyPathWith(const char* source, const char* destination, CopyObserver& observer) {
    return Dispatch(source, destination, CopySingle, observer);
}

int MovePathWith(const char* source, const char* destination, CopyObserver& observer) {
    return Dispatch(source, destination, MoveFileWith, observer);
}

int CopyPath(const char* source, const char* destination) { return Guarded(source, destination, CopySingle); }

int MovePath(const char* source, const char* destination) { return Guarded(source, destination, MoveFileWith); }

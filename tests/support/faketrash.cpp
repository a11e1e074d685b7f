/*
 * Stands in for SHFileOperationA. Each call is recorded in `paths` and `flags`. The file is then
 * moved into a temporary folder under a running number, unless `failing` or `declined` names it.
 * Reset clears all four globals between tests.
 */
#include "faketrash.h"
#include <cstdio>
#include "tempdir.h"

namespace FakeTrash {

std::vector<std::string> paths;
std::vector<FILEOP_FLAGS> flags;
std::string failing;
std::string declined;

namespace {

bool EndsWithName(const std::string& path, const std::string& name) {
    // An empty name matches nothing, so cleared `failing` and `declined` never trigger.
    if (name.empty() || path.size() < name.size()) return false;
    const size_t at = path.size() - name.size();
    // Only a whole last component matches, ignoring case: "C:\x\A.TXT" matches "a.txt", but
    // "C:\x\ba.txt" does not.
    return lstrcmpiA(path.c_str() + at, name.c_str()) == 0 && (at == 0 || path[at - 1] == '\\');
}

}  // namespace

void Reset() {
    paths.clear();
    flags.clear();
    failing.clear();
    declined.clear();
}

std::string Folder() {
    static TempDir folder;
    return folder.path();
}

int WINAPI Operation(LPSHFILEOPSTRUCTA operation) {
    if (!operation || operation->wFunc != FO_DELETE || !operation->pFrom) return ERROR_INVALID_PARAMETER;
    // Only the first path of the pFrom list is used.
    const std::string path = operation->pFrom;
    paths.push_back(path);
    flags.push_back(operation->fFlags);
    if (EndsWithName(path, failing)) return ERROR_ACCESS_DENIED;
    if (EndsWithName(path, declined)) {
        operation->fAnyOperationsAborted = TRUE;
        return 0;
    }
    // Never reset, so target names stay distinct across all the tests of the process.
    static int moved = 0;
    char target[MAX_PATH];
    std::snprintf(target, sizeof target, "%s\\%d", Folder().c_str(), ++moved);
    return MoveFileA(path.c_str(), target) ? 0 : static_cast<int>(GetLastError());
}

}  // namespace FakeTrash

// The FlashBack list: what the user launched and opened, most recent first,
// each record with the text and the picture the popup shows.
#include "launch/flashback.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <vector>
#include "model/describe.h"
#include "platform/dos.h"
#include "shell/messages.h"
#include "shell/shell.h"

int FlashBackOrder(const void* a, const void* b) {
    return static_cast<const RunFileRecord*>(a)->stamp < static_cast<const RunFileRecord*>(b)->stamp;
}

namespace {

// Editor back-ups, temporary files and libraries are not what the user chose
// to open, and are never recorded.
constexpr const char* kNeverRecorded[] = {"edtemp.bat", ".bak", ".tmp", ".wpj", ".dll", "}"};

// Temporary files and backups are not worth recalling: the texts above
// anywhere in the name (letter case aside), and a last element that begins
// or ends with "~" ("~$report.doc", "notes.txt~"). A "~" inside a name no
// longer says "temporary alias": names are long names now.
bool IsNeverRecorded(const char* name) {
    std::string lower = name;
    if (!lower.empty()) CharLowerBuffA(&lower[0], static_cast<DWORD>(lower.size()));
    for (const char* filtered : kNeverRecorded)
        if (lower.find(filtered) != std::string::npos) return true;
    const char* last = DosPathName(name);
    const size_t length = std::strlen(last);
    return length > 0 && (last[0] == '~' || last[length - 1] == '~');
}

using RunFileList = std::vector<RunFileRecord>;
std::unique_ptr<RunFileList> runFiles;

void CopyText(char* out, size_t size, const char* text) {
    if (size) std::snprintf(out, size, "%s", text ? text : "");
}

bool IsDriveRoot(const char* path, size_t length) { return length == 3 && path[1] == ':' && path[2] == '\\'; }

// Where a record used at its stamp goes: before every record it is not older
// than, so that among equal stamps the one placed last comes first.
RunFileList::iterator PlaceFor(RunFileList& list, const RunFileRecord& record) {
    return std::find_if(list.begin(), list.end(),
                        [&](const RunFileRecord& other) { return !FlashBackOrder(&record, &other); });
}

void DeletePicture(RunFileRecord& record) {
    if (record.hbitmap && !DeleteObject(record.hbitmap))
        ShowMessage(nullptr, kTextRunPictureNotDeleted, nullptr, MB_OK);
    record.hbitmap = nullptr;
}

void DeletePictures(RunFileList& list) {
    for (RunFileRecord& record : list) DeletePicture(record);
}

int Touch(RunFileList& list, size_t index, int32_t stamp) {
    RunFileRecord record = list[index];
    record.stamp = stamp;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    list.insert(PlaceFor(list, record), record);  // back to its old size: no new memory
    return 1;
}

}  // namespace

bool RunFileName(const char* text, char* out, size_t size) {
    if (!text || !out || size == 0) return false;
    out[0] = '\0';
    const size_t length = std::strlen(text);
    // A cut name would be another file or directory.
    if (length >= size) return false;
    std::memcpy(out, text, length + 1);
    if (IsNeverRecorded(out)) {
        out[0] = '\0';
        return false;
    }
    // Cut before the first ".." element; a long name may hold two dots
    // ("notes..txt") without naming a parent.
    for (char* parent = std::strstr(out, ".."); parent; parent = std::strstr(parent + 1, "..")) {
        const bool starts = parent == out || parent[-1] == '\\' || parent[-1] == ':';
        const bool ends = parent[2] == '\0' || parent[2] == '\\';
        if (!starts || !ends) continue;
        *parent = '\0';
        size_t kept = static_cast<size_t>(parent - out);
        if (kept > 0 && out[kept - 1] == '\\' && !IsDriveRoot(out, kept)) out[kept - 1] = '\0';
        break;
    }
    return out[0] != '\0';
}

void RunFileText(const char* name, char* out, size_t size) {
    if (!bShowLong) {
        CopyText(out, size, name);
        return;
    }
    char description[256] = "";
    if (ReadDescription(name, description) == NO_DESCRIPTION) {
        CopyText(out, size, "");
        return;
    }
    if (const char* blank = std::strchr(name, ' '))
        std::snprintf(out, size, "%s %s", description, blank + 1);
    else
        std::snprintf(out, size, "%s (%s)", description, name);
}

int AddRunFile(const char* name, int kind, int32_t stamp) {
    if (!runFiles) return 0;
    RunFileRecord record{};
    if (!RunFileName(name, record.name, sizeof record.name)) return 0;
    RunFileList& list = *runFiles;
    for (size_t i = 0; i < list.size(); ++i)
        if (lstrcmpiA(list[i].name, record.name) == 0) return Touch(list, i, stamp);

    record.kind = static_cast<int16_t>(kind);
    record.stamp = stamp;
    RunFileText(record.name, record.text, sizeof record.text);
    record.hbitmap = MakeRunFilePicture(record);
    try {
        list.insert(PlaceFor(list, record), record);
    } catch (const std::bad_alloc&) {
        if (record.hbitmap) DeleteObject(record.hbitmap);
        return 0;
    }
    return 1;
}

void RecordRun(const char* name, int kind) { AddRunFile(name, kind, static_cast<int32_t>(std::time(nullptr))); }

void CreateRunFiles() {
    if (runFiles) DeletePictures(*runFiles);
    runFiles = std::make_unique<RunFileList>();
}

void ReleaseRunFiles() {
    if (!runFiles) {
        ShowMessage(nullptr, kTextNoRunFiles, nullptr, MB_OK);
        return;
    }
    DeletePictures(*runFiles);
    runFiles.reset();
}

bool RunFilesExist() { return runFiles != nullptr; }

int RunFileCount() { return runFiles ? static_cast<int>(runFiles->size()) : 0; }

const RunFileRecord* RunFileAt(int position) {
    if (!runFiles || position < 0 || static_cast<size_t>(position) >= runFiles->size()) return nullptr;
    return &(*runFiles)[static_cast<size_t>(position)];
}

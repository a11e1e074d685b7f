// DOS file services on Win32.
//
// Names. A directory search lists every entry under its long name, in its
// case on disk: on a Linux disk that is the file's only real name. Names that
// differ only in case are distinct entries, and Wine opens each exact
// spelling as its own file. A long name is taken as it comes unless no ANSI
// path could reach it: characters the code page lacks (returned as '?'),
// characters Win32 forbids, or a trailing blank or dot, which Win32 strips
// from a path. Such a name is tried as a path once; when that fails the entry
// is listed under its short alias if the alias is its own in the directory
// (no other entry has it as alias or name) and opens a file that looks like
// it. Otherwise it is left out and counted: nothing disappears silently.
//
// Sizes are 64 bits. Times: packed dates hold 1980 to 2107: earlier times
// report 1980-01-01 00:00:00, later ones 2107-12-31 23:59:58.
#include "platform/dos.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Per thread: a directory may be read on a worker while the window's thread
// works on files.
thread_local unsigned lastDosError = 0;

// Win32 error codes below 89 are the DOS codes; later ones are folded onto
// what DOS would have said.
unsigned DosCodeOf(DWORD err) {
    switch (err) {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ERROR_PATH_NOT_FOUND;
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
        return ERROR_ACCESS_DENIED;
    default:
        return err <= 88 ? static_cast<unsigned>(err) : 0xFFFF;
    }
}

int ErrnoOf(DWORD err) {
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NO_MORE_FILES:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
        return ENOENT;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
    case ERROR_FAIL_I24:
    case ERROR_DRIVE_LOCKED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NOT_READY:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    default:
        return EINVAL;
    }
}

int Fail(DWORD err) {
    lastDosError = DosCodeOf(err);
    return ErrnoOf(err);
}

int FailLast() {
    DWORD err = GetLastError();
    return Fail(err ? err : ERROR_INVALID_FUNCTION);
}

// A rejected argument: no DOS call would have been made.
int Invalid(int code) {
    lastDosError = ERROR_INVALID_FUNCTION;
    return code;
}

bool TooLong(const char* path) { return strnlen(path, kDosMaxPath + 1) > kDosMaxPath; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Upper case as the ANSI character set has it. Names are nearly always plain
// ASCII, which is raised here without a call to the system for each one.
std::string Upper(std::string s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) {
            CharUpperBuffA(&s[i], static_cast<DWORD>(s.size() - i));
            break;
        }
        s[i] = UpperAscii(s[i]);
    }
    return s;
}

// Volume labels only (entries match by Win32's own patterns): an 8.3 name or
// pattern spread over the eleven blank-padded characters of a
// directory entry, the way DOS compares them: "*" fills the rest of its field
// with "?", and whatever follows a "*" in that field is ignored.
void ToFcb(const std::string& text, char fcb[11]) {
    std::memset(fcb, ' ', 11);
    if (text == "." || text == "..") {
        std::memcpy(fcb, text.data(), text.size());
        return;
    }
    size_t dot = text.find('.');
    std::string fields[2] = {text.substr(0, dot), dot == std::string::npos ? "" : text.substr(dot + 1)};
    const int widths[2] = {8, 3};
    char* out = fcb;
    for (int f = 0; f < 2; ++f) {
        int n = 0;
        for (char c : fields[f]) {
            if (n >= widths[f]) break;
            if (c == '*') {
                while (n < widths[f]) out[n++] = '?';
                break;
            }
            out[n++] = UpperAscii(c);
        }
        out += widths[f];
    }
}

// A search pattern, spread over the directory entry's fields once per search.
class NamePattern {
public:
    explicit NamePattern(const std::string& pattern) { ToFcb(Upper(pattern), fcb_); }
    bool Matches(const std::string& name) const {
        char n[11];
        ToFcb(name, n);
        for (int i = 0; i < 11; ++i)
            if (fcb_[i] != '?' && fcb_[i] != n[i]) return false;
        return true;
    }

private:
    char fcb_[11];
};

bool MatchesPattern(const std::string& pattern, const std::string& name) { return NamePattern(pattern).Matches(name); }

// The time zone, read once per search rather than once per entry: asking
// the system for it costs more than the rest of a directory walk.
thread_local TIME_ZONE_INFORMATION timeZone;
thread_local bool timeZoneKnown = false;

// The local time's offset from UTC for each quarter hour seen in a search:
// files of one directory share few of them, and converting each time
// through the time zone rules costs more than reading the entry. Every
// daylight saving change falls on a quarter hour. Kept per thread in plain
// slots (a quarter hour goes to one slot, a newer one takes it over): a
// thread-local object with a destructor crashes a detached worker's exit
// under this run time.
struct OffsetSlot {
    long long quarter;
    long long offset;
    unsigned search;  // the search that filled it; 0 for none
};
constexpr size_t kOffsetSlots = 1024;
thread_local OffsetSlot localOffsets[kOffsetSlots];
thread_local unsigned searchSerial = 0;
constexpr long long kTicksPerQuarterHour = 15LL * 60 * 10000000;

void RefreshTimeZone() {
    timeZoneKnown = GetTimeZoneInformation(&timeZone) != TIME_ZONE_ID_INVALID;
    if (++searchSerial == 0) {
        std::memset(localOffsets, 0, sizeof localOffsets);
        searchSerial = 1;
    }
}

long long TicksOf(const FILETIME& ft) {
    return static_cast<long long>((static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

FILETIME FileTimeOf(long long ticks) {
    const auto value = static_cast<unsigned long long>(ticks);
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

// UTC to local time through the offset of its quarter hour.
bool ToLocal(const FILETIME& utc, SYSTEMTIME* local) {
    const long long ticks = TicksOf(utc);
    if (ticks < 0) return false;
    const long long quarter = ticks / kTicksPerQuarterHour;
    OffsetSlot& known = localOffsets[static_cast<unsigned long long>(quarter) % kOffsetSlots];
    if (searchSerial == 0 || known.search != searchSerial || known.quarter != quarter) {
        SYSTEMTIME st, lt;
        FILETIME start = FileTimeOf(quarter * kTicksPerQuarterHour), localStart;
        if (!FileTimeToSystemTime(&start, &st) ||
            !SystemTimeToTzSpecificLocalTime(timeZoneKnown ? &timeZone : nullptr, &st, &lt) ||
            !SystemTimeToFileTime(&lt, &localStart))
            return false;
        known = OffsetSlot{quarter, TicksOf(localStart) - quarter * kTicksPerQuarterHour, searchSerial};
    }
    const long long localTicks = ticks + known.offset;
    if (localTicks < 0) return false;
    const FILETIME localTime = FileTimeOf(localTicks);
    return FileTimeToSystemTime(&localTime, local) != 0;
}

void ToDosTime(const FILETIME& utc, uint16_t* date, uint16_t* time) {
    SYSTEMTIME local;
    WORD d = 0, t = 0;
    if (ToLocal(utc, &local)) {
        if (local.wYear < 1980) {
            d = (1 << 5) | 1;
        } else if (local.wYear > 2107) {
            d = (127 << 9) | (12 << 5) | 31;
            t = (23 << 11) | (59 << 5) | 29;
        } else {
            d = static_cast<WORD>(((local.wYear - 1980) << 9) | (local.wMonth << 5) | local.wDay);
            t = static_cast<WORD>((local.wHour << 11) | (local.wMinute << 5) | (local.wSecond / 2));
        }
    } else {
        d = (1 << 5) | 1;
    }
    *date = d;
    *time = t;
}

struct Found {
    std::string name;
    unsigned char attrib;
    uint16_t date, time;
    int64_t size;
};

struct Walk {
    std::vector<Found> entries;
    size_t next = 0;
    unsigned leftOut = 0;
};

Found FoundOf(const WIN32_FIND_DATAA& fd, std::string name) {
    Found f;
    f.name = std::move(name);
    f.attrib = static_cast<unsigned char>(fd.dwFileAttributes & (DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM | DOS_A_SUBDIR | DOS_A_ARCH));
    ToDosTime(fd.ftLastWriteTime, &f.date, &f.time);
    f.size = (f.attrib & DOS_A_SUBDIR)
                 ? 0
                 : static_cast<int64_t>((static_cast<uint64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow);
    return f;
}

bool MaskAdmits(unsigned mask, unsigned attrib) {
    return (attrib & (DOS_A_HIDDEN | DOS_A_SYSTEM | DOS_A_SUBDIR) & ~mask) == 0;
}

bool IsForbiddenChar(unsigned char c) { return c < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr; }

// A long name an ANSI path reaches as it stands: nearly every name, decided
// without a call to the system.
bool PlainName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (IsForbiddenChar(c)) return false;
    return name.back() != ' ' && name.back() != '.';
}

// Identity of the file a path opens: volume serial and file index.
struct FileId {
    unsigned long long index = 0;
    DWORD volume = 0;
    bool operator==(const FileId& other) const { return index == other.index && volume == other.volume; }
};

bool IdentityOf(const std::string& path, FileId* id) {
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    bool ok = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    if (!ok) return false;
    id->index = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    id->volume = info.dwVolumeSerialNumber;
    return true;
}

// Whether two paths open the same file.
bool SameEntry(const std::string& a, const std::string& b) {
    FileId idA, idB;
    return IdentityOf(a, &idA) && IdentityOf(b, &idB) && idA == idB;
}

// Whether `path` opens a file with the listed entry's kind, size and time:
// the entry itself cannot be opened to compare identities.
bool LooksLike(const std::string& path, const WIN32_FIND_DATAA& fd) {
    if (path.find_first_of("*?") != std::string::npos) return false;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    return ((data.dwFileAttributes ^ fd.dwFileAttributes) & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           data.nFileSizeHigh == fd.nFileSizeHigh && data.nFileSizeLow == fd.nFileSizeLow &&
           CompareFileTime(&data.ftLastWriteTime, &fd.ftLastWriteTime) == 0;
}

// The names a walk saw, for deciding the few entries whose long names no path
// reaches: every long name and every alias, in upper case.
class NamesSeen {
public:
    void Add(const WIN32_FIND_DATAA& fd) {
        ++count_[Upper(fd.cFileName)];
        if (fd.cAlternateFileName[0]) ++count_[Upper(fd.cAlternateFileName)];
    }
    // True when `alias` is this entry's alone: no other entry's alias or name.
    bool OwnAlias(const std::string& alias) const {
        auto found = count_.find(Upper(alias));
        return found != count_.end() && found->second == 1;
    }

private:
    std::unordered_map<std::string, int> count_;
};

// The name under which entry `fd` of `dir` is listed, or an empty text when
// no ANSI name reaches exactly it.
std::string ReachableName(const std::string& dir, const WIN32_FIND_DATAA& fd, const NamesSeen* seen) {
    std::string name = fd.cFileName;
    if (PlainName(name)) return name;
    // A separator, a colon or a wildcard would make the path name another
    // file (or a stream), and Win32 strips a trailing blank or dot: only
    // names with other doubtful characters (a control character, '"', '<',
    // '>', '|') are tried as they are.
    const bool tryable = name.find_first_of("\\/:*?") == std::string::npos && name.back() != ' ' && name.back() != '.';
    if (tryable && LooksLike(dir + name, fd)) return name;
    std::string alias = fd.cAlternateFileName;
    if (PlainName(alias) && seen && seen->OwnAlias(alias) && LooksLike(dir + alias, fd)) return alias;
    return std::string();
}

bool HasWildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// The full path of a directory part ("" for the current directory).
std::string FullPathOf(const std::string& dir) {
    char full[MAX_PATH + 1];
    DWORD n = GetFullPathNameA(dir.empty() ? "." : dir.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof full) return std::string();
    return full;
}

bool IsDriveRoot(const std::string& full) {
    return full.size() == 3 && std::isalpha(static_cast<unsigned char>(full[0])) && full[1] == ':' && full[2] == '\\';
}

// Wine keeps a drive's label in the file ".windows-label" of its root, and
// GetVolumeInformation caches it for the life of the process: a disk relabelled
// while the program runs would keep showing its old name. Read the file itself
// when it is there; elsewhere the volume information answers.
bool ReadWineLabelFile(const std::string& root, char* label, size_t size) {
    std::string file = root + ".windows-label";
    HANDLE h = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    char text[64] = {};
    DWORD got = 0;
    BOOL ok = ReadFile(h, text, sizeof text - 1, &got, nullptr);
    CloseHandle(h);
    if (!ok) return false;
    text[got] = 0;
    size_t end = strcspn(text, "\r\n");
    while (end > 0 && text[end - 1] == ' ') --end;
    text[end] = 0;
    lstrcpynA(label, text, static_cast<int>(size));
    return true;
}

int FindLabel(const std::string& dir, const std::string& namePattern, Walk* walk) {
    std::string full = FullPathOf(dir);
    if (!IsDriveRoot(full)) return Fail(ERROR_NO_MORE_FILES);
    char label[MAX_PATH + 1] = {};
    if (!ReadWineLabelFile(full, label, sizeof label) &&
        !GetVolumeInformationA(full.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0))
        return FailLast();
    char name[13];
    DosFormatLabel(label, name);
    if (!name[0] || !MatchesPattern(namePattern, name)) return Fail(ERROR_NO_MORE_FILES);
    Found f{};
    f.name = name;
    f.attrib = DOS_A_VOLID;
    f.date = (1 << 5) | 1;
    walk->entries.push_back(f);
    return 0;
}

bool IsDotName(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

int FindEntries(const std::string& dir, const std::string& namePattern, unsigned mask, Walk* walk,
                const DosFindWatch& watch) {
    WIN32_FIND_DATAA fd;
    if (!HasWildcards(namePattern)) {
        // One name: ask for it directly. The spelling asked for reached it,
        // so it is listed under its name on disk when that is reachable too,
        // else under the spelling asked for.
        HANDLE h = FindFirstFileA((dir + namePattern).c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return FailLast();
        FindClose(h);
        if (!MaskAdmits(mask, fd.dwFileAttributes)) return Fail(ERROR_FILE_NOT_FOUND);
        std::string name = PlainName(fd.cFileName) ? std::string(fd.cFileName) : namePattern;
        walk->entries.push_back(FoundOf(fd, name));
        return 0;
    }
    HANDLE h = FindFirstFileA((dir + namePattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD err = GetLastError();
        return Fail(err == ERROR_NO_MORE_FILES ? ERROR_FILE_NOT_FOUND : err);
    }
    bool root = IsDriveRoot(FullPathOf(dir));
    // Entries whose long names need a closer look wait until the whole
    // directory has been seen: whether an alias is an entry's own depends on
    // every other entry.
    std::vector<WIN32_FIND_DATAA> doubtful;
    size_t seen = 0;
    do {
        // Told now and then, not for every entry: the watcher may be a
        // window's count, read from another thread.
        if (watch && (++seen & 0xFF) == 0 && !watch(walk->entries.size())) {
            FindClose(h);
            return Fail(ERROR_OPERATION_ABORTED);
        }
        if (IsDotName(fd.cFileName)) {
            if (!root && MaskAdmits(mask, fd.dwFileAttributes)) walk->entries.push_back(FoundOf(fd, fd.cFileName));
            continue;
        }
        if (!MaskAdmits(mask, fd.dwFileAttributes)) continue;
        if (PlainName(fd.cFileName))
            walk->entries.push_back(FoundOf(fd, fd.cFileName));
        else
            doubtful.push_back(fd);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    if (!doubtful.empty()) {
        // Rare: the names of the whole directory, whatever the pattern, are
        // gathered only when a doubtful name appeared.
        NamesSeen all;
        HANDLE again = FindFirstFileA((dir + "*").c_str(), &fd);
        if (again != INVALID_HANDLE_VALUE) {
            do {
                if (!IsDotName(fd.cFileName)) all.Add(fd);
            } while (FindNextFileA(again, &fd));
            FindClose(again);
        }
        for (const WIN32_FIND_DATAA& entry : doubtful) {
            std::string name = ReachableName(dir, entry, &all);
            if (name.empty())
                ++walk->leftOut;
            else
                walk->entries.push_back(FoundOf(entry, name));
        }
    }
    if (walk->entries.empty()) return Fail(HasWildcards(namePattern) ? ERROR_NO_MORE_FILES : ERROR_FILE_NOT_FOUND);
    return 0;
}

// Hands the next entry of the walk to the caller, or ends the walk.
int Deliver(DosFindData* data) {
    Walk* walk = static_cast<Walk*>(data->state);
    if (!walk || walk->next >= walk->entries.size()) {
        DosFindClose(data);
        return Fail(ERROR_NO_MORE_FILES);
    }
    const Found& f = walk->entries[walk->next++];
    data->attrib = f.attrib;
    data->wr_date = f.date;
    data->wr_time = f.time;
    data->size = f.size;
    data->left_out = walk->leftOut;
    size_t n = f.name.size() < sizeof data->name - 1 ? f.name.size() : sizeof data->name - 1;
    std::memcpy(data->name, f.name.data(), n);
    data->name[n] = '\0';
    return 0;
}

bool IsDirectory(const char* path) {
    DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

char CurrentDriveLetter() {
    char cwd[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
    if (n == 0 || n >= sizeof cwd || cwd[1] != ':') return 0;
    return UpperAscii(cwd[0]);
}

}  // namespace

unsigned DosLastError() { return lastDosError; }

void DosFormatLabel(const char* label, char out[13]) {
    out[0] = '\0';
    if (!label) return;
    std::string text = Upper(std::string(label, strnlen(label, 11)));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.size() > 8) text = text.substr(0, 8) + "." + text.substr(8);
    std::memcpy(out, text.c_str(), text.size() + 1);
}

const char* DosPathName(const char* path) {
    if (!path) return "";
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (IsSeparator(*c) || *c == ':') name = c + 1;
    return name;
}

bool DosIsValidName(const char* name) {
    if (!name || !*name || IsDotName(name) || TooLong(name)) return false;
    return PlainName(name);
}

namespace {

bool UnderWine() {
    static const bool wine = [] {
        HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

}  // namespace

bool DosTakenByOtherCase(const char* path) {
    if (!path || !*path || TooLong(path) || HasWildcards(path)) return false;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(path, &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    const char* asked = DosPathName(path);
    if (std::strcmp(fd.cFileName, asked) == 0 || lstrcmpiA(fd.cFileName, asked) != 0) return false;
    // On a disk that compares names without regard to case (Windows' own)
    // the other spelling is the same name, not another file. Wine's drives
    // are Linux directories, which tell case apart whatever the volume
    // flags say (Wine does not report FILE_CASE_SENSITIVE_SEARCH).
    if (!UnderWine() && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
        const char root[4] = {path[0], ':', '\\', '\0'};
        DWORD flags = 0;
        if (GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
            !(flags & FILE_CASE_SENSITIVE_SEARCH))
            return false;
    }
    return true;
}

int DosLongPath(const char* path, char* out, size_t outSize) {
    if (!out || outSize == 0) return Invalid(EINVAL);
    out[0] = '\0';
    if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
    if (TooLong(path)) return Fail(ERROR_FILENAME_EXCED_RANGE);
    if (HasWildcards(path)) return Fail(ERROR_INVALID_NAME);
    // "X:" alone is the drive's root here, as the program's paths use it, not
    // the drive's current directory.
    const bool bareDrive = std::strlen(path) == 2 && path[1] == ':';
    std::string full = bareDrive ? std::string(path) + "\\" : FullPathOf(path);
    if (full.empty()) return Fail(ERROR_PATH_NOT_FOUND);
    for (char& c : full)
        if (c == '/') c = '\\';
    // The root: "X:\" or "\\server\share\".
    size_t rootEnd = 0;
    std::string result;
    if (full.size() >= 3 && full[1] == ':' && full[2] == '\\') {
        rootEnd = 3;
        result = std::string(1, UpperAscii(full[0])) + ":";
    } else if (full.size() > 2 && full[0] == '\\' && full[1] == '\\') {
        size_t server = full.find('\\', 2);
        size_t share = server == std::string::npos ? std::string::npos : full.find('\\', server + 1);
        if (server == std::string::npos || server == 2 || share == server + 1) return Fail(ERROR_BAD_PATHNAME);
        rootEnd = share == std::string::npos ? full.size() : share + 1;
        result = full.substr(0, share == std::string::npos ? full.size() : share);
    } else {
        return Fail(ERROR_BAD_PATHNAME);
    }
    DWORD rootAttributes = GetFileAttributesA((result + "\\").c_str());
    if (rootAttributes == INVALID_FILE_ATTRIBUTES) return FailLast();
    if (!(rootAttributes & FILE_ATTRIBUTE_DIRECTORY)) return Fail(ERROR_PATH_NOT_FOUND);
    // Each element as the disk names it: a search for one name answers with
    // the exact spelling's own entry, else the entry of another case or of a
    // short alias. A name no ANSI path reaches keeps the spelling given,
    // which did reach it.
    size_t at = rootEnd;
    while (at < full.size()) {
        size_t end = full.find('\\', at);
        if (end == std::string::npos) end = full.size();
        const std::string element = full.substr(at, end - at);
        at = end + 1;
        if (element.empty()) continue;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((result + "\\" + element).c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) {
            DWORD err = GetLastError();
            return Fail(err == ERROR_FILE_NOT_FOUND && at < full.size() ? ERROR_PATH_NOT_FOUND : err);
        }
        FindClose(h);
        result += "\\";
        result += PlainName(fd.cFileName) ? std::string(fd.cFileName) : element;
    }
    if (result.size() > kDosMaxPath || result.size() >= outSize) return Fail(ERROR_FILENAME_EXCED_RANGE);
    std::memcpy(out, result.c_str(), result.size() + 1);
    return 0;
}

int DosFindFirst(const char* pattern, unsigned attrib, DosFindData* data) {
    return DosFindFirstWatched(pattern, attrib, data, nullptr);
}

int DosFindFirstWatched(const char* pattern, unsigned attrib, DosFindData* data, const DosFindWatch& watch) {
    if (!data) return Invalid(EINVAL);
    DosFindClose(data);
    if (!pattern) return Invalid(EINVAL);
    if (TooLong(pattern)) return Fail(ERROR_PATH_NOT_FOUND);
    RefreshTimeZone();
    std::string text = pattern;
    size_t cut = text.find_last_of("\\/:");
    std::string dir = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
    std::string name = cut == std::string::npos ? text : text.substr(cut + 1);
    if (name.empty()) return Fail(ERROR_FILE_NOT_FOUND);

    Walk* walk = new Walk;
    int rc = (attrib & DOS_A_VOLID) ? FindLabel(dir, name, walk) : FindEntries(dir, name, attrib, walk, watch);
    data->left_out = walk->leftOut;  // also when nothing could be listed
    if (rc != 0) {
        delete walk;
        return rc;
    }
    data->state = walk;
    return Deliver(data);
}

int DosFindNext(DosFindData* data) {
    if (!data) return Invalid(EINVAL);
    return Deliver(data);
}

size_t DosFindRemaining(const DosFindData* data) {
    const Walk* walk = data ? static_cast<const Walk*>(data->state) : nullptr;
    return walk && walk->next < walk->entries.size() ? walk->entries.size() - walk->next : 0;
}

void DosFindClose(DosFindData* data) {
    if (!data) return;
    delete static_cast<Walk*>(data->state);
    data->state = nullptr;
}

int DosGetFileAttr(const char* path, unsigned* attrib) {
    if (!path || !attrib) return Invalid(EINVAL);
    if (TooLong(path)) return Fail(ERROR_FILENAME_EXCED_RANGE);
    if (HasWildcards(path)) return Fail(ERROR_INVALID_NAME);
    DWORD a = GetFileAttributesA(path);
    if (a == INVALID_FILE_ATTRIBUTES) return FailLast();
    *attrib = a & (DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM | DOS_A_SUBDIR | DOS_A_ARCH);
    return 0;
}

int DosSetFileAttr(const char* path, unsigned attrib) {
    if (!path) return Invalid(EINVAL);
    if (TooLong(path)) return Fail(ERROR_FILENAME_EXCED_RANGE);
    if (HasWildcards(path)) return Fail(ERROR_INVALID_NAME);
    DWORD now = GetFileAttributesA(path);
    if (now == INVALID_FILE_ATTRIBUTES) return FailLast();
    // As DOS: the directory bit may only restate what the entry is, and the
    // volume bit can never be set.
    bool isDir = (now & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if ((attrib & DOS_A_VOLID) || ((attrib & DOS_A_SUBDIR) && !isDir) || (attrib & ~0x3Fu))
        return Fail(ERROR_ACCESS_DENIED);
    DWORD bits = attrib & (DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM | DOS_A_ARCH);
    if (bits == 0) bits = isDir ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    if (!SetFileAttributesA(path, bits)) return FailLast();
    return 0;
}

int DosGetFTime(HANDLE file, uint16_t* date, uint16_t* time) {
    if (!date || !time) return Invalid(EINVAL);
    if (file == nullptr || file == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
    FILETIME written;
    if (!GetFileTime(file, nullptr, nullptr, &written)) return FailLast();
    RefreshTimeZone();
    ToDosTime(written, date, time);
    return 0;
}

int DosSetFTime(HANDLE file, uint16_t date, uint16_t time) {
    if (file == nullptr || file == INVALID_HANDLE_VALUE) return Fail(ERROR_INVALID_HANDLE);
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(1980 + (date >> 9));
    local.wMonth = (date >> 5) & 0x0F;
    local.wDay = date & 0x1F;
    local.wHour = time >> 11;
    local.wMinute = (time >> 5) & 0x3F;
    local.wSecond = static_cast<WORD>((time & 0x1F) * 2);
    SYSTEMTIME utc;
    FILETIME ft;
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &ft))
        return Fail(ERROR_INVALID_DATA);
    if (!SetFileTime(file, nullptr, nullptr, &ft)) return FailLast();
    return 0;
}

int DosDelete(const char* path) {
    if (!path) return Invalid(EINVAL);
    if (TooLong(path)) return Fail(ERROR_FILENAME_EXCED_RANGE);
    if (HasWildcards(path)) return Fail(ERROR_INVALID_NAME);
    // DOS deletes files only; Win32 would name a directory's failure differently.
    if (IsDirectory(path)) return Fail(ERROR_ACCESS_DENIED);
    if (!DeleteFileA(path)) return FailLast();
    return 0;
}

int DosRename(const char* from, const char* to) {
    if (!from || !to) return Invalid(EINVAL);
    if (TooLong(from) || TooLong(to)) return Fail(ERROR_FILENAME_EXCED_RANGE);
    if (HasWildcards(from) || HasWildcards(to)) return Fail(ERROR_INVALID_NAME);
    // DOS renames within a drive only; Win32 would copy across drives, and
    // under Wine two drives can even share one Linux file system.
    std::string a = FullPathOf(from), b = FullPathOf(to);
    if (a.empty() || b.empty()) return Fail(ERROR_PATH_NOT_FOUND);
    if (a.size() < 2 || b.size() < 2 || a[1] != ':' || b[1] != ':' || UpperAscii(a[0]) != UpperAscii(b[0]))
        return Fail(ERROR_NOT_SAME_DEVICE);
    // A new spelling of the same name (readme.txt to README.TXT) reaches the
    // entry itself: Win32 would call the target taken, or keep the old
    // spelling. Go through a free temporary name. A twin that the new
    // spelling opens exactly is another file and is never replaced.
    if (lstrcmpiA(DosPathName(from), DosPathName(to)) == 0 && std::strcmp(DosPathName(from), DosPathName(to)) != 0 &&
        SameEntry(from, to)) {
        const std::string base = std::string(from, DosPathName(from)) ;
        for (int attempt = 0; attempt < 100; ++attempt) {
            char name[32];
            snprintf(name, sizeof name, "~tarn%04lx.%02d", GetCurrentProcessId() & 0xFFFF, attempt);
            const std::string temporary = base + name;
            if (GetFileAttributesA(temporary.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
            if (!MoveFileExA(from, temporary.c_str(), 0)) return FailLast();
            if (MoveFileExA(temporary.c_str(), to, 0)) return 0;
            const DWORD err = GetLastError();
            MoveFileExA(temporary.c_str(), from, 0);  // back under its old name
            return Fail(err ? err : ERROR_ACCESS_DENIED);
        }
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (!MoveFileExA(from, to, 0)) return FailLast();
    return 0;
}

int DosMkDir(const char* path) {
    if (!path) return Invalid(EINVAL);
    if (TooLong(path)) return Fail(ERROR_FILENAME_EXCED_RANGE);
    if (HasWildcards(path)) return Fail(ERROR_INVALID_NAME);
    if (!CreateDirectoryA(path, nullptr)) return FailLast();
    return 0;
}

int DosRmDir(const char* path) {
    if (!path) return Invalid(EINVAL);
    if (TooLong(path)) return Fail(ERROR_FILENAME_EXCED_RANGE);
    if (HasWildcards(path)) return Fail(ERROR_INVALID_NAME);
    // DOS refuses to remove the current directory; Linux would let Wine do it.
    // Compared as files, so a trailing backslash or a short alias is no way round.
    char cwd[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
    if (n > 0 && n < sizeof cwd && SameEntry(path, cwd)) return Fail(ERROR_CURRENT_DIRECTORY);
    if (!RemoveDirectoryA(path)) return FailLast();
    return 0;
}

int DosChDir(const char* path) {
    if (!path) return Invalid(EINVAL);
    if (TooLong(path)) return Fail(ERROR_FILENAME_EXCED_RANGE);
    if (HasWildcards(path)) return Fail(ERROR_INVALID_NAME);
    std::string full = FullPathOf(path);
    if (full.empty()) return Fail(ERROR_PATH_NOT_FOUND);
    DWORD a = GetFileAttributesA(full.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return FailLast();
    if (!(a & FILE_ATTRIBUTE_DIRECTORY)) return Fail(ERROR_PATH_NOT_FOUND);
    char drive = full[1] == ':' ? UpperAscii(full[0]) : 0;
    if (drive && drive != CurrentDriveLetter()) {
        // Another drive: only remember its directory, in the same "=X:"
        // variable that Win32 uses for drive-relative paths.
        char var[4] = {'=', drive, ':', '\0'};
        if (!SetEnvironmentVariableA(var, full.c_str())) return FailLast();
        return 0;
    }
    if (!SetCurrentDirectoryA(full.c_str())) return FailLast();
    return 0;
}

int DosSetDrive(unsigned drive) {
    if (drive < 1 || drive > 26 || !(GetLogicalDrives() & (1u << (drive - 1)))) return Fail(ERROR_INVALID_DRIVE);
    char letter = static_cast<char>('A' + drive - 1);
    char cwd[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
    if (n > 0 && n < sizeof cwd && cwd[1] == ':') {
        if (UpperAscii(cwd[0]) == letter) return 0;
        char var[4] = {'=', UpperAscii(cwd[0]), ':', '\0'};
        SetEnvironmentVariableA(var, cwd);
    }
    char var[4] = {'=', letter, ':', '\0'};
    char target[MAX_PATH + 1];
    DWORD m = GetEnvironmentVariableA(var, target, sizeof target);
    if (m == 0 || m >= sizeof target || !IsDirectory(target)) {
        target[0] = letter;
        std::memcpy(target + 1, ":\\", 3);
    }
    if (!SetCurrentDirectoryA(target)) return FailLast();
    return 0;
}

unsigned DosGetDrive() {
    char letter = CurrentDriveLetter();
    return letter >= 'A' && letter <= 'Z' ? static_cast<unsigned>(letter - 'A' + 1) : 0;
}

int DosGetDiskFree(unsigned drive, DosDiskFree* out) {
    if (!out) return Invalid(EINVAL);
    if (drive == 0) drive = DosGetDrive();
    if (drive < 1 || drive > 26) return Fail(ERROR_INVALID_DRIVE);
    char root[4] = {static_cast<char>('A' + drive - 1), ':', '\\', '\0'};
    DWORD spc = 0, bps = 0, avail = 0, total = 0;
    if (!GetDiskFreeSpaceA(root, &spc, &bps, &avail, &total)) return FailLast();
    out->total_clusters = total;
    out->avail_clusters = avail;
    out->sectors_per_cluster = spc;
    out->bytes_per_sector = bps;
    return 0;
}

long long DosTime() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    const unsigned long long kEpochTicks = 116444736000000000ULL;  // 1601 to 1970, in 100 ns
    return static_cast<long long>((ticks - kEpochTicks) / 10000000ULL);
}

void DosSearchEnv(const char* file, const char* envVar, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    out[0] = '\0';
    if (!file || !*file || TooLong(file)) return;

    auto tryPath = [&](const std::string& candidate) {
        if (candidate.size() > kDosMaxPath) return false;
        DWORD a = GetFileAttributesA(candidate.c_str());
        if (a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY)) return false;
        std::string full = FullPathOf(candidate);
        if (full.empty() || full.size() >= outSize) return false;
        std::memcpy(out, full.c_str(), full.size() + 1);
        return true;
    };

    if (tryPath(file)) return;
    if (!envVar) return;
    DWORD need = GetEnvironmentVariableA(envVar, nullptr, 0);
    if (need == 0) return;
    std::string list(need, '\0');
    DWORD got = GetEnvironmentVariableA(envVar, &list[0], need);
    if (got == 0 || got >= need) return;
    list.resize(got);

    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        std::string dir = list.substr(start, end - start);
        start = end + 1;
        if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"') dir = dir.substr(1, dir.size() - 2);
        if (dir.empty()) continue;
        if (!IsSeparator(dir.back()) && dir.back() != ':') dir += '\\';
        if (tryPath(dir + file)) return;
    }
}

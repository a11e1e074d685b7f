#include "model/scan.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include "model/describe.h"
#include "model/dirread.h"
#include "model/entrytext.h"
#include "model/sort.h"
#include "model/viewoptions.h"
#include "pictures/icons.h"
#include "platform/dos.h"
#include "platform/win31.h"
#include "resources/dialogs.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

// Every text of an entry holds at most 255 characters and a terminating zero.
constexpr size_t kTextMax = sizeof(DirEntry::path);
// Room for a path, a backslash and "*.*", or a path and a volume suffix.
constexpr size_t kPatternMax = kTextMax + 32;

void Beep(int times) {
    for (int i = 0; i < times; ++i) MessageBeep(MB_ICONHAND);
}

// Icon Display asks only for ordinary files and directories; the others also
// for hidden, system and read-only ones.
unsigned SearchMask(RecordWord type) {
    return type == kIconDisplay ? DOS_A_SUBDIR : DOS_A_SUBDIR | DOS_A_SYSTEM | DOS_A_HIDDEN | DOS_A_RDONLY;
}

// The pattern that lists `directory`; `prefix` gets it with a backslash.
std::string SearchPattern(const char* directory, char (&prefix)[kPatternMax]) {
    std::snprintf(prefix, sizeof prefix, "%s\\", directory);
    return std::string(prefix) + "*.*";
}

// Whether the name's extension (the text after its last dot) is `extension`,
// a lower-case ASCII text, in any case. Asked several times for every entry
// of a scan, so compared here rather than through the system.
bool HasExtension(const char* name, const char* extension) {
    const char* dot = std::strrchr(name, '.');
    if (!dot) return false;
    const char* c = dot + 1;
    for (; *c && *extension; ++c, ++extension) {
        const char lower = (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
        if (lower != *extension) return false;
    }
    return *c == '\0' && *extension == '\0';
}

void WindowTitle(HWND hwnd, char* out, size_t outSize) {
    out[0] = '\0';
    GetWindowTextA(hwnd, out, static_cast<int>(outSize));
}

void StoreList(HWND hwnd, FileList* list) {
    SetRecordWord(hwnd, hFileList, reinterpret_cast<RecordWord>(list));
    SetRecordWord(hwnd, nFiles, list ? static_cast<RecordWord>(list->size()) : 0);
}

// Lower case as the ANSI character set has it; plain ASCII names, nearly all
// of them, are lowered here without a call to the system. Not called
// AnsiLower: windows.h defines that name as CharLowerA, which this would then
// hide and call in place of the system's for the first non-ASCII character.
void LowerInPlace(char* text) {
    for (char* c = text; *c; ++c) {
        if (static_cast<unsigned char>(*c) >= 0x80) {
            CharLowerA(c);
            return;
        }
        if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
    }
}

// Program files: ResolveIcon answers them with their own icon or FILEE, never
// with FILE, so the association filter cannot leave them out.
bool IsProgramPath(const char* lower) { return IsBatchPath(lower) || IsIconProgramPath(lower); }

bool IsBuiltinFileeBitmap(HBITMAP bitmap) {
    for (int size = 0; size < PICTURE_SIZES; ++size)
        if (bitmap == hBuiltinBitmap[size][ICON_FILEE]) return true;
    return false;
}

// Appends every entry of the read that passes the filters that need no
// window: the dot entries, the parent entry where asked, the settings file,
// Inc. DLL's, paths too long to hold. `prefix` is the directory and a
// backslash. Touches nothing but its arguments: the worker that read the
// directory runs it. Returns the entries the view left out; an entry no
// memory could be had for stops it with its name in `unallocated`.
long AppendFound(FileList& list, const DirectoryRead& read, const char* prefix, const ViewOptions& options,
                 bool skipParent, std::string* unallocated) {
    const size_t prefixLength = std::strlen(prefix);
    list.leftOut += read.leftOut;
    // Room for the whole read at once: growing a list of large records by
    // doubling would copy each of them twice on average.
    // Subdirectories opened in place append to a list that has room already:
    // that room still grows by half, so many of them copy the list rarely.
    const size_t wanted = list.size() + read.entries.size();
    if (wanted > list.capacity()) {
        try {
            list.reserve(std::max(wanted, list.capacity() + list.capacity() / 2));
        } catch (const std::bad_alloc&) {
            // Growing one record at a time may still succeed.
        }
    }
    // Counted for the status line, which says what the view leaves out.
    long hiddenByView = 0;
    for (const FoundEntry& found : read.entries) {
        const char* name = found.name.c_str();
        if (std::strcmp(name, ".") == 0) continue;
        if (skipParent && std::strcmp(name, "..") == 0) continue;
        if (_stricmp(name, "tarn.ini") == 0) continue;
        if (!options.showDll) {
            if ((found.attributes & (DOS_A_HIDDEN | DOS_A_SYSTEM)) || HasExtension(name, "dll") ||
                HasExtension(name, "cpl") || HasExtension(name, "386")) {
                ++hiddenByView;
                continue;
            }
        }
        // An entry whose path would not fit its text cannot be shown or opened.
        // Counted, as entries no name reaches are: nothing is left out silently.
        if (prefixLength + found.name.size() >= kTextMax) {
            ++list.leftOut;
            continue;
        }

        try {
            list.emplace_back();  // value-initialised: every field not set below reads 0
        } catch (const std::bad_alloc&) {
            *unallocated = found.name;
            return hiddenByView;
        }
        DirEntry& entry = list.back();
        // Names as on disk: the long name in its own case reaches exactly this
        // entry, even beside a twin that differs only in case.
        // Copied by hand: three system calls per entry showed in big folders.
        // Both fit: prefix and name were checked against kTextMax above.
        const size_t nameLength = found.name.size();
        std::memcpy(entry.name, name, nameLength + 1);
        std::memcpy(entry.displayText, name, nameLength + 1);
        std::memcpy(entry.path, prefix, prefixLength);
        std::memcpy(entry.path + prefixLength, name, nameLength + 1);
        entry.attributes = found.attributes;
        entry.size = found.size;
        entry.writeTime = found.writeTime;
        entry.writeDate = found.writeDate;
        entry.depth = static_cast<int16_t>(std::count(entry.path, entry.path + std::strlen(entry.path), '\\'));
    }
    return hiddenByView;
}

// Without Inc. Un-Assoc: takes the files that have no association out of
// entries [first, end), keeping the order of the others; returns how many.
// Asks the icon cache, so on the windows' thread only.
long LeaveOutUnassociated(FileList& list, size_t first) {
    const auto unassociated = [](const DirEntry& entry) {
        if (entry.attributes & DOS_A_SUBDIR) return false;
        char lowered[kTextMax];
        lstrcpynA(lowered, entry.path, sizeof lowered);
        LowerInPlace(lowered);
        // Asking about a program would extract its icon (milliseconds per
        // file, every scan) only to hear that it is no unassociated file.
        return !IsProgramPath(lowered) && ResolveIcon(entry.path, entry.attributes) == hBuiltinIcon[ICON_FILE];
    };
    const auto kept = std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(), unassociated);
    const long left = static_cast<long>(list.end() - kept);
    list.erase(kept, list.end());
    return left;
}

// Tells that no memory could be had for the entry of `name`.
void ReportUnallocated(HWND hwnd, const std::string& name) {
    Beep(1);
    MessageBoxA(hwnd, "Unable To Allocate Memory For Directory Entry", name.c_str(), MB_OK | MB_ICONSTOP);
}

// Opens in place every directory among entries [first, last) that the
// window's FullDisplay file names, each followed by its own contents.
void ExpandOpenSubdirectories(HWND hwnd, const char* iniFile, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
        FileList* list = FileListOf(GetRecordWord(hwnd, hFileList));
        if (!list || i >= list->size()) return;
        DirEntry& entry = (*list)[i];
        entry.expanded = 0;
        if (!(entry.attributes & DOS_A_SUBDIR) || std::strcmp(entry.name, "..") == 0) continue;
        if (!IsOpenInPlace(iniFile, entry.path)) continue;
        entry.expanded = 1;
        char path[kTextMax];
        lstrcpynA(path, entry.path, sizeof path);  // the list may move while it grows
        ExpandSubdirectory(hwnd, path);
    }
}

// The window's device context with its font and MM_TEXT selected, all put
// back on every exit.
class MeasuringDC {
public:
    MeasuringDC(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
        if (!dc_) return;
        if (font) oldFont_ = SelectObject(dc_, font);
        oldMapMode_ = SetMapMode(dc_, MM_TEXT);
    }
    ~MeasuringDC() {
        if (!dc_) return;
        if (oldMapMode_) SetMapMode(dc_, oldMapMode_);
        if (oldFont_) SelectObject(dc_, oldFont_);
        ReleaseDC(hwnd_, dc_);
    }
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;

    SIZE Extent(const char* text) const {
        SIZE extent{0, 0};
        if (dc_ && text[0]) GetTextExtentPoint32A(dc_, text, static_cast<int>(std::strlen(text)), &extent);
        return extent;
    }
    // The extent of an entry's name. Asking the system for each of 10,000
    // names costs more than the rest of the measuring; when the font's
    // extents are the sums of its characters' widths (checked on a sample
    // of every kind of character), they are summed here instead.
    SIZE NameExtent(const char* text) {
        if (!widthsKnown_) LearnWidths();
        if (!summable_ || !text[0]) return Extent(text);
        long width = offset_;
        for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) width += widths_[*c];
        return SIZE{width, height_};
    }
    int InternalLeading() const {
        TEXTMETRICA metrics{};
        return dc_ && GetTextMetricsA(dc_, &metrics) ? metrics.tmInternalLeading : 0;
    }
    int AverageCharWidth() const {
        TEXTMETRICA metrics{};
        return dc_ && GetTextMetricsA(dc_, &metrics) ? metrics.tmAveCharWidth : 0;
    }

private:
    void LearnWidths() {
        widthsKnown_ = true;
        if (!dc_ || !GetCharWidth32A(dc_, 0, 255, widths_)) return;
        const SIZE one = Extent("A");
        offset_ = one.cx - widths_['A'];
        height_ = one.cy;
        static const char* const kSamples[] = {
            "file00001.txt", "Meeting Notes 2024.final.txt", "WWW iii ...,,, ~_-!()[]{}",
            "caf\xE9 na\xEFve \xC9T\xC9 \xDF\xFF\xA9", "AVATAR Wave To.fi ffl"};
        for (const char* sample : kSamples) {
            long sum = offset_;
            for (const unsigned char* c = reinterpret_cast<const unsigned char*>(sample); *c; ++c) sum += widths_[*c];
            const SIZE measured = Extent(sample);
            if (measured.cx != sum || measured.cy != height_) return;
        }
        summable_ = true;
    }

    HWND hwnd_;
    HDC dc_;
    HGDIOBJ oldFont_ = nullptr;
    int oldMapMode_ = 0;
    bool widthsKnown_ = false, summable_ = false;
    INT widths_[256] = {};
    long offset_ = 0, height_ = 0;
};

// Widths of the three column texts, each distinct value formatted and
// measured once per scan: neighbouring entries share dates and attributes,
// and often sizes.
class ColumnWidths {
public:
    explicit ColumnWidths(const MeasuringDC& dc) : dc_(dc) { std::fill(std::begin(attributes_), std::end(attributes_), -1); }

    int Size(unsigned attributes, int64_t size) {
        if (attributes & DOS_A_SUBDIR) return 0;  // an empty text
        return Cached(sizes_, size, [&](char* text) { EntrySizeText(attributes, size, text, kEntryTextSize); });
    }
    int Date(uint16_t date, uint16_t time) {
        // The text shows hours and minutes only.
        const uint32_t key = (static_cast<uint32_t>(date) << 16) | (time & 0xFFE0u);
        return Cached(dates_, key, [&](char* text) { EntryDateText(date, time, text, kEntryTextSize); });
    }
    int Attributes(unsigned attributes) {
        int& width = attributes_[attributes & 0xFF];
        if (width < 0) {
            char text[kEntryTextSize];
            EntryAttributeText(attributes, text, sizeof text);
            width = dc_.Extent(text).cx;
        }
        return width;
    }

private:
    template <typename Key, typename Format>
    int Cached(std::unordered_map<Key, int>& widths, Key key, Format format) {
        auto known = widths.find(key);
        if (known != widths.end()) return known->second;
        char text[kEntryTextSize];
        format(text);
        int width = dc_.Extent(text).cx;
        widths.emplace(key, width);
        return width;
    }

    const MeasuringDC& dc_;
    std::unordered_map<int64_t, int> sizes_;
    std::unordered_map<uint32_t, int> dates_;
    int attributes_[256];
};

// The directory windows open at the start of the measuring pass, by title
// (exactly: titles hold long paths in their case on disk, and two folders
// may differ only in case): one walk over the top-level windows instead of
// one per subdirectory listed.
class OpenDirectoryWindows {
public:
    HWND Find(const char* title) {
        if (!taken_) Take();
        auto found = byTitle_.find(title);
        return found == byTitle_.end() ? nullptr : found->second;
    }

private:
    void Take() {
        taken_ = true;
        EnumWindows(
            [](HWND window, LPARAM self) -> BOOL {
                char className[sizeof kDirClass + 1] = {};
                if (!GetClassNameA(window, className, sizeof className) || lstrcmpiA(className, kDirClass) != 0)
                    return TRUE;
                char title[kPatternMax] = {};
                GetWindowTextA(window, title, sizeof title);
                // The first in Z order wins, as with FindWindow.
                reinterpret_cast<OpenDirectoryWindows*>(self)->byTitle_.emplace(title, window);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
    }

    bool taken_ = false;
    std::unordered_map<std::string, HWND> byTitle_;
};

void ShowDescription(DirEntry& entry) {
    char description[kTextMax] = {};
    if (ReadDescription(entry.path, description)) {
        std::snprintf(entry.displayText, sizeof entry.displayText, "%s (%s)", description, entry.name);
    } else {
        lstrcpynA(entry.displayText, entry.name, sizeof entry.displayText);
    }
}

RecordOrder OrderFor(RecordWord showBy, RecordWord type) {
    switch (showBy) {
    case 1: return type == kFullDisplay ? NameOrderTree : NameOrderDirsFirst;
    case 2: return ExtensionOrder;
    case 3: return DateOrder;
    case 4: return SizeOrder;
    default: return nullptr;
    }
}

}  // namespace

bool TitleDirectory(const char* title, char* out, size_t outSize) {
    if (!out || outSize == 0) return false;
    out[0] = '\0';
    // A leading blank leaves no text before the first blank.
    if (!title || title[0] == '\0' || title[0] == ' ') return false;
    TitlePath(title, out, outSize);
    return out[0] != '\0';
}

void VolumeSuffix(const char* title, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    lstrcpynA(out, " ", static_cast<int>(outSize));
    const char* colon = title ? std::strchr(title, ':') : nullptr;
    if (!colon || colon - title != 1) return;  // no drive named
    char label[16];
    VolumeLabelText(title[0], label, sizeof label);
    if (label[0]) std::snprintf(out, outSize, " [%s]", label);
}

void FullDisplayFile(const char* directory, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    if (directory && std::strchr(directory, ':')) {
        std::snprintf(out, outSize, "%s\\%s.ini", directory, "TaRn");
    } else {
        char windows[MAX_PATH] = {};
        GetWindowsDirectoryA(windows, sizeof windows);
        std::snprintf(out, outSize, "%s\\%s.ini", windows, "TaRn");
    }
}

bool IsOpenInPlace(const char* iniFile, const char* path) {
    char value[3];
    GetPrivateProfileStringA("FullDisplay", path, "x", value, sizeof value, iniFile);
    return value[0] != 'x';
}

bool OwnsOwnPicture(const char* path, unsigned attributes) {
    if (attributes & DOS_A_SUBDIR) return false;
    // GetIconBitmap decides on the lower-case name; deciding here on the
    // name as written would leak the picture of a program spelled in capitals.
    char lower[kTextMax];
    lstrcpynA(lower, path, sizeof lower);
    LowerInPlace(lower);
    return !IsBatchPath(lower) && IsIconProgramPath(lower);
}

int KindClassifier::KindOf(const char* path, unsigned attributes) {
    if (attributes & DOS_A_SUBDIR) return KIND_DIRECTORY;
    const char* name = DosPathName(path);
    for (const char* program : {"com", "exe", "dll", "386", "cpl", "bat"})
        if (HasExtension(name, program)) return KIND_PROGRAM;
    const char* dot = std::strrchr(name, '.');
    if (!dot || !dot[1]) return KIND_UNASSOCIATED;
    std::string key(dot + 1);
    CharLowerBuffA(&key[0], static_cast<DWORD>(key.size()));
    auto known = documentKinds_.find(key);
    if (known != documentKinds_.end()) return known->second;
    char value[256];
    GetProfileStringA("extensions", key.c_str(), "*", value, sizeof value);
    int kind = value[0] == '*' ? KIND_UNASSOCIATED : KIND_ASSOCIATED;
    documentKinds_.emplace(std::move(key), kind);
    return kind;
}

unsigned long scanCount = 0;

namespace {

// A read under way for a window: the one whose generation comes back with
// DM_READDONE is handed over, any other is stale. Touched on the windows'
// thread only; the worker sees nothing but its progress.
struct PendingRead {
    unsigned generation = 0;
    std::shared_ptr<ReadProgress> progress;
    std::string prefix;  // the directory read and a backslash
};
std::unordered_map<HWND, PendingRead> pendingReads;
unsigned lastGeneration = 0;

// The directory a window's title names, with a backslash, in `prefix`, and
// its search pattern; false (and a beep) when the title names none.
bool PatternOf(HWND hwnd, char (&prefix)[kPatternMax], std::string* pattern) {
    char title[kTextMax];
    WindowTitle(hwnd, title, sizeof title);
    char directory[kTextMax];
    if (!TitleDirectory(title, directory, sizeof directory)) {
        Beep(1);
        return false;
    }
    *pattern = SearchPattern(directory, prefix);
    return true;
}

// The part of a list that needs no window: the entries through the filters
// that need none, in order (but in Full Display, whose folders opened in
// place are listed and ordered later). The worker that read the directory
// runs it; the entries are given back once in the list.
void PrepareRead(DirectoryRead& read, const std::string& prefix, const ViewOptions& options) {
    try {
        auto list = std::make_unique<FileList>();
        read.hiddenByView = AppendFound(*list, read, prefix.c_str(), options, options.type == kFullDisplay,
                                        &read.unallocated);
        RecordOrder order = OrderFor(options.showBy, options.type);
        if (read.unallocated.empty() && options.type != kFullDisplay) {
            if (order) SortEntries(list->data(), static_cast<long>(list->size()), sizeof(DirEntry), order);
            read.sorted = true;
        }
        read.list = std::move(list);
        std::vector<FoundEntry>().swap(read.entries);
    } catch (const std::bad_alloc&) {
        read.list.reset();  // the window's thread tries again, and says so
    }
}

// Builds the window's list from a read of the directory `prefix` names. A
// failed read (other than a directory that is gone, which lists nothing)
// leaves the window's list as it was.
int ListRead(HWND hwnd, DirectoryRead* read, const char* prefix) {
    const ViewOptions options = ReadViewOptions(hwnd);
    WaitCursor hourglass;

    if (!read || (read->result != 0 && read->result != ENOENT)) {
        Beep(1);
        return 0;
    }
    if (!read->list) PrepareRead(*read, prefix, options);
    if (!read->list) {
        Beep(2);
        return 0;
    }
    if (!read->unallocated.empty()) {
        ReportUnallocated(hwnd, read->unallocated);
        return 0;
    }

    if (RecordWord old = GetRecordWord(hwnd, hFileList)) {
        ReleaseFileList(old, GetRecordWord(hwnd, nFiles));
        StoreList(hwnd, nullptr);
    }
    char title[kTextMax];
    WindowTitle(hwnd, title, sizeof title);
    char suffix[32];
    VolumeSuffix(title, suffix, sizeof suffix);
    FileList* list = read->list.release();
    long hidden = read->hiddenByView;
    if (!options.showAssoc) hidden += LeaveOutUnassociated(*list, 0);
    SetRecordWord(hwnd, nHiddenByView, hidden);
    if (options.type == kFullDisplay) {
        StoreList(hwnd, list);  // the expansions append to the stored list
        char windowDirectory[kTextMax];
        if (!TitleDirectory(title, windowDirectory, sizeof windowDirectory)) {
            Beep(3);
            return 0;
        }
        char iniFile[kPatternMax];
        FullDisplayFile(windowDirectory, iniFile, sizeof iniFile);
        ExpandOpenSubdirectories(hwnd, iniFile, 0, list->size());
    }

    int cxDate = 0, cxSize = 0, cxAttrib = 0, cxName = 0, cyName = 0;
    {
        MeasuringDC dc(hwnd, GetRecordHandle<HFONT>(hwnd, hFont));
        KindClassifier kinds;
        ColumnWidths columns(dc);
        OpenDirectoryWindows openWindows;
        const PictureSize pictureSize = PictureSizeOf(options.icon);
        // Icon Display measures a name no wider than its cell may show it.
        const int nameCap = options.type == kIconDisplay && dc.AverageCharWidth() > 0
                                ? kIconNameMaxChars * dc.AverageCharWidth()
                                : INT_MAX;
        char windowTitle[kPatternMax];
        for (DirEntry& entry : *list) {
            entry.kind = static_cast<int16_t>(kinds.KindOf(entry.path, entry.attributes));
            if (options.showLongExe == 1) ShowDescription(entry);
            if (options.type != kIconDisplay) {
                cxSize = std::max(cxSize, columns.Size(entry.attributes, entry.size));
                cxDate = std::max(cxDate, columns.Date(entry.writeDate, entry.writeTime));
                cxAttrib = std::max(cxAttrib, columns.Attributes(entry.attributes));
            }
            entry.textExtent = dc.NameExtent(options.showLong == 1 ? entry.path : entry.displayText);
            entry.textExtent.cx = std::min<LONG>(entry.textExtent.cx, nameCap);
            cxName = std::max<int>(cxName, entry.textExtent.cx);
            cyName = std::max<int>(cyName, entry.textExtent.cy);

            const bool isDirectory = entry.attributes & DOS_A_SUBDIR;
            if (isDirectory) {
                std::snprintf(windowTitle, sizeof windowTitle, "%s%s", entry.path, suffix);
                entry.hOpenWindow = openWindows.Find(windowTitle);
            }
            if (options.icon != 0) {
                if (isDirectory)
                    entry.hBitmap =
                        hBuiltinBitmap[pictureSize][std::strcmp(entry.name, "..") == 0 ? ICON_PFOLDER : ICON_FOLDER];
                else
                    entry.hBitmap = GetIconBitmap(pictureSize, entry.path, entry.attributes);
            }
        }
        cyName += dc.InternalLeading();
    }
    Win31Yield();

    // Full Display's folders opened in place are in the list only now.
    if (RecordOrder order = OrderFor(options.showBy, options.type); order && !read->sorted)
        SortEntries(list->data(), static_cast<long>(list->size()), sizeof(DirEntry), order);
    // Filters may have left much of the room made for the walk unused: give
    // it back, but not at the price of copying the list for a few records.
    if (list->capacity() - list->size() > list->size() / 8) list->shrink_to_fit();

    StoreList(hwnd, list);
    SetRecordWord(hwnd, cxDateColumn, cxDate);
    SetRecordWord(hwnd, cxSizeColumn, cxSize);
    SetRecordWord(hwnd, cxAttribColumn, cxAttrib);
    SetRecordWord(hwnd, cxNameMax, cxName);
    SetRecordWord(hwnd, cyNameMax, cyName);
    ++scanCount;  // the free space may have changed with the directory
    return 1;
}

}  // namespace

int ScanDirectory(HWND hwnd) {
    // A read under way on a worker is overtaken: its list would be older.
    CancelDirectoryScan(hwnd);
    char prefix[kPatternMax];
    std::string pattern;
    if (!PatternOf(hwnd, prefix, &pattern)) return 0;
    std::unique_ptr<DirectoryRead> read;
    {
        WaitCursor hourglass;
        read = ReadDirectory(pattern.c_str(), SearchMask(ReadViewOptions(hwnd).type), 0, nullptr);
    }
    return ListRead(hwnd, read.get(), prefix);
}

bool StartDirectoryScan(HWND hwnd) {
    CancelDirectoryScan(hwnd);
    char prefix[kPatternMax];
    std::string pattern;
    if (!PatternOf(hwnd, prefix, &pattern)) return false;
    // Generations are counted for the whole program: a window made with the
    // handle of a closed one cannot take that one's read.
    if (++lastGeneration == 0) ++lastGeneration;
    const ViewOptions options = ReadViewOptions(hwnd);
    std::shared_ptr<ReadProgress> progress =
        StartDirectoryRead(hwnd, DM_READDONE, lastGeneration, pattern.c_str(), SearchMask(options.type),
                           [prefix = std::string(prefix), options](DirectoryRead& read) {
                               PrepareRead(read, prefix, options);
                           });
    if (!progress) return false;
    pendingReads[hwnd] = PendingRead{lastGeneration, std::move(progress), prefix};
    return true;
}

ReadHandOver FinishDirectoryScan(HWND hwnd, unsigned generation) {
    auto pending = pendingReads.find(hwnd);
    if (pending == pendingReads.end() || pending->second.generation != generation) return ReadHandOver::Stale;
    const PendingRead taken = std::move(pending->second);
    pendingReads.erase(pending);
    std::unique_ptr<DirectoryRead> read = taken.progress->Take();
    return ListRead(hwnd, read.get(), taken.prefix.c_str()) ? ReadHandOver::Listed : ReadHandOver::Failed;
}

bool DirectoryScanUnderWay(HWND hwnd) { return pendingReads.count(hwnd) != 0; }

size_t EntriesReadSoFar(HWND hwnd) {
    auto pending = pendingReads.find(hwnd);
    return pending == pendingReads.end() ? 0 : pending->second.progress->count.load(std::memory_order_relaxed);
}

void CancelDirectoryScan(HWND hwnd) {
    auto pending = pendingReads.find(hwnd);
    if (pending == pendingReads.end()) return;
    // The worker stops at its next entry; whatever it gathered goes with the
    // last hold on the progress.
    pending->second.progress->cancelled.store(true);
    pendingReads.erase(pending);
}

int ExpandSubdirectory(HWND hwnd, const char* path) {
    ViewOptions options = ReadViewOptions(hwnd);
    FileList* list = FileListOf(GetRecordWord(hwnd, hFileList));
    size_t countAtEntry = 0;
    {
        WaitCursor hourglass;
        char prefix[kPatternMax];
        const std::unique_ptr<DirectoryRead> read =
            ReadDirectory(SearchPattern(path, prefix).c_str(), SearchMask(options.type), 0, nullptr);
        if (!read || (read->result != 0 && read->result != ENOENT)) {
            Beep(1);
            return 0;
        }
        if (!list) {
            Beep(2);
            return 0;
        }
        countAtEntry = list->size();
        std::string unallocated;
        long hidden = AppendFound(*list, *read, prefix, options, true, &unallocated);
        if (!options.showAssoc) hidden += LeaveOutUnassociated(*list, countAtEntry);
        SetRecordWord(hwnd, nHiddenByView, GetRecordWord(hwnd, nHiddenByView) + hidden);
        StoreList(hwnd, list);
        if (!unallocated.empty()) {
            ReportUnallocated(hwnd, unallocated);
            return 0;
        }
    }

    if (options.type == kFullDisplay) {
        char title[kTextMax], windowDirectory[kTextMax];
        WindowTitle(hwnd, title, sizeof title);
        if (!TitleDirectory(title, windowDirectory, sizeof windowDirectory)) {
            Beep(3);
            return 0;
        }
        char iniFile[kPatternMax];
        FullDisplayFile(windowDirectory, iniFile, sizeof iniFile);
        ExpandOpenSubdirectories(hwnd, iniFile, countAtEntry, list->size());
    }
    StoreList(hwnd, list);
    return 1;
}

void ReleaseFileList(RecordWord handle, RecordWord count) {
    FileList* list = FileListOf(handle);
    if (!list) return;
    const size_t visit = std::min(list->size(), static_cast<size_t>(std::max<RecordWord>(count, 0)));
    for (size_t i = 0; i < visit; ++i) {
        const DirEntry& entry = (*list)[i];
        if (!entry.hBitmap || !OwnsOwnPicture(entry.path, entry.attributes) || IsBuiltinFileeBitmap(entry.hBitmap))
            continue;
        if (!DeleteObject(entry.hBitmap)) MessageBoxA(nullptr, "free file list icons", entry.path, MB_OK);
    }
    delete list;
}

void ReleaseWindowFileList(HWND window) {
    RecordWord list = GetRecordWord(window, hFileList);
    if (!list) return;
    ReleaseFileList(list, GetRecordWord(window, nFiles));
    SetRecordWord(window, hFileList, 0);
    SetRecordWord(window, nFiles, 0);
}

// ExtractIcon and FindExecutable as Windows 3.1 answered them. Executables are
// read through a read-only view and parsed with every offset checked against
// the view's size, so a garbage or truncated file gives an answer, not a fault.
#include "platform/shellsvc.h"
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- reading a file safely ----

class FileView {
public:
    // Any failure leaves size_ at 0, which callers take as an unreadable file. An empty file is
    // refused before mapping, and a size above SIZE_MAX is refused so the cast at the end cannot
    // truncate.
    explicit FileView(const char* path) {
        // FILE_SHARE_WRITE lets the file be read while another process holds it open for writing.
        file_ = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == INVALID_HANDLE_VALUE) return;
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file_, &size) || size.QuadPart <= 0) return;
        if (static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX) return;
        mapping_ = CreateFileMappingA(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (!mapping_) return;
        data_ = static_cast<const uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0));
        // size_ is set only once the view exists, so Has refuses every read when any step failed.
        if (data_) size_ = static_cast<size_t>(size.QuadPart);
    }
    // Each handle is released only if it was obtained, in the reverse order of acquisition.
    ~FileView() {
        if (data_) UnmapViewOfFile(data_);
        if (mapping_) CloseHandle(mapping_);
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    size_t size() const { return size_; }
    bool Has(uint64_t offset, uint64_t length) const {
        // Written as a subtraction, not offset + length, so huge values cannot wrap; offset is
        // tested first so the subtraction cannot underflow. Example: size 100, offset 98, length 4
        // gives 4 <= 2, false.
        return offset <= size_ && length <= size_ - offset;
    }
    // Unchecked: callers call Has for the whole range first, so the pointer stays inside the view.
    const uint8_t* At(uint64_t offset) const { return data_ + offset; }
    // Little-endian reads; false when out of the file.
    bool U16(uint64_t offset, uint32_t* out) const {
        if (!Has(offset, 2)) return false;
        *out = data_[offset] | (data_[offset + 1] << 8);
        return true;
    }
    bool U32(uint64_t offset, uint32_t* out) const {
        if (!Has(offset, 4)) return false;
        *out = static_cast<uint32_t>(data_[offset]) | (static_cast<uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<uint32_t>(data_[offset + 2]) << 16) | (static_cast<uint32_t>(data_[offset + 3]) << 24);
        return true;
    }

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
    HANDLE mapping_ = nullptr;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// A span borrowed from the view or from madeGroup; null data marks a resource whose bytes were not
// in the file.
struct Blob {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// The icon resources of one file: the icon directories (RT_GROUP_ICON data,
// in the order EnumResourceNames would give them) and the images by number.
struct IconResources {
    // Position in this list is the index that ExtractIcon is given.
    std::vector<Blob> groups;
    // Image number paired with its bytes; group directories refer to images by these numbers.
    std::vector<std::pair<uint32_t, Blob>> images;
    // An .ico file's entry in groups points into this vector, so it must outlive the lookup and
    // stay unchanged.
    std::vector<uint8_t> madeGroup;  // storage for an .ico file's directory
};

// NotProgram becomes kNotIconSource; Program covers both a file with icons and one without.
enum class Kind { NotProgram, Program };

// The resource type numbers of RT_ICON and RT_GROUP_ICON.
constexpr uint32_t kTypeIcon = 3, kTypeGroupIcon = 14;

// ---- PE ----

struct Section {
    uint32_t virtualAddress, virtualSize, rawSize, rawOffset;
};

// An address belongs to the first section whose span, the larger of virtual and raw size, holds
// it. Example: a section at 0x1000 with raw size 0x200 at file offset 0x400 and virtual size 0x400
// maps rva 0x1010 to 0x410, but rva 0x1300 falls past the raw data and gives false.
bool RvaToOffset(const std::vector<Section>& sections, uint32_t rva, uint64_t* offset) {
    for (const Section& s : sections) {
        uint32_t span = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
        if (rva >= s.virtualAddress && rva - s.virtualAddress < span) {
            if (rva - s.virtualAddress >= s.rawSize) return false;  // not backed by the file
            *offset = static_cast<uint64_t>(s.rawOffset) + (rva - s.virtualAddress);
            return true;
        }
    }
    return false;
}

// One level of a resource directory: calls visit(id, isName, entryValue) for
// each entry it can read.
template <typename Visit>
void ForEachEntry(const FileView& f, uint64_t dir, Visit visit) {
    // The counts of named and numbered entries sit at 12 and 14; 8-byte entries follow at 16. Both
    // counts are 16 bits, and the walk stops at the first entry past the file's end.
    uint32_t named = 0, ids = 0;
    if (!f.U16(dir + 12, &named) || !f.U16(dir + 14, &ids)) return;
    for (uint32_t i = 0; i < named + ids; ++i) {
        uint32_t name = 0, value = 0;
        uint64_t entry = dir + 16 + 8ull * i;
        if (!f.U32(entry, &name) || !f.U32(entry + 4, &value)) return;
        // The name's high bit marks a string name; the value is passed whole, so its high bit
        // still tells a subdirectory from a data entry.
        visit(name & 0x7FFFFFFFu, (name & 0x80000000u) != 0, value);
    }
}

// The data of the first language of a name entry's subtree.
bool FirstLanguageData(const FileView& f, const std::vector<Section>& sections, uint64_t root, uint32_t value,
                       Blob* out) {
    if (!(value & 0x80000000u)) return false;  // a name level must lead to a language level
    // Offsets inside the resource tree are counted from the tree's root, not from the image.
    uint64_t langDir = root + (value & 0x7FFFFFFFu);
    uint32_t named = 0, ids = 0, dataEntry = 0;
    if (!f.U16(langDir + 12, &named) || !f.U16(langDir + 14, &ids) || named + ids == 0) return false;
    // Only the first language entry is read: its value sits 4 bytes into the first entry at 16.
    if (!f.U32(langDir + 16 + 4, &dataEntry) || (dataEntry & 0x80000000u)) return false;
    uint32_t rva = 0, size = 0;
    // The data entry's rva is relative to the image, unlike tree offsets, so it goes through the
    // section table.
    uint64_t entry = root + dataEntry;
    if (!f.U32(entry, &rva) || !f.U32(entry + 4, &size)) return false;
    uint64_t offset = 0;
    if (!RvaToOffset(sections, rva, &offset) || !f.Has(offset, size)) return false;
    out->data = f.At(offset);
    out->size = size;
    return true;
}

// pe is the offset of the signature. The file header follows 4 bytes later, so the section count
// is at pe+6, the optional header's size at pe+20 and the optional header at pe+24. Once the
// signature matched, damaged resource data still answers Program.
Kind ReadPe(const FileView& f, uint64_t pe, IconResources* res) {
    uint32_t sectionCount = 0, optionalSize = 0, magic = 0;
    if (!f.U16(pe + 6, &sectionCount) || !f.U16(pe + 20, &optionalSize)) return Kind::NotProgram;
    uint64_t optional = pe + 24;
    if (!f.U16(optional, &magic)) return Kind::NotProgram;
    uint64_t countAt, dirsAt;
    // 0x10B is the 32-bit optional header and 0x20B the 64-bit one, whose wider fields push the
    // data directories 16 bytes further.
    if (magic == 0x10B) {
        countAt = optional + 92;
        dirsAt = optional + 96;
    } else if (magic == 0x20B) {
        countAt = optional + 108;
        dirsAt = optional + 112;
    } else {
        return Kind::NotProgram;
    }
    uint32_t dirCount = 0, resourceRva = 0;
    // The resource directory is data directory 2, 8 bytes each, hence dirsAt+16. Both the
    // directory count and the declared optional header size must reach it, otherwise the file has
    // no resources.
    if (!f.U32(countAt, &dirCount) || dirCount <= 2 || dirsAt + 24 > optional + optionalSize ||
        !f.U32(dirsAt + 16, &resourceRva) || resourceRva == 0)
        return Kind::Program;

    std::vector<Section> sections;
    // The section table starts after the optional header's declared size, not the size the magic
    // implies.
    uint64_t table = optional + optionalSize;
    for (uint32_t i = 0; i < sectionCount; ++i) {
        Section s{};
        // 40-byte section headers. A truncated table keeps the sections read so far.
        uint64_t at = table + 40ull * i;
        if (!f.U32(at + 8, &s.virtualSize) || !f.U32(at + 12, &s.virtualAddress) || !f.U32(at + 16, &s.rawSize) ||
            !f.U32(at + 20, &s.rawOffset))
            break;
        sections.push_back(s);
    }
    uint64_t root = 0;
    if (!RvaToOffset(sections, resourceRva, &root)) return Kind::Program;

    // Only the first entry of each type counts: a directory that lists a type
    // again (or leads back to itself) would otherwise be read over and over.
    bool seenIcons = false, seenGroups = false;
    ForEachEntry(f, root, [&](uint32_t type, bool typeIsName, uint32_t typeValue) {
        // Only numbered types 3 and 14 that lead to a subdirectory are walked.
        if (typeIsName || (type != kTypeIcon && type != kTypeGroupIcon) || !(typeValue & 0x80000000u)) return;
        bool& seen = type == kTypeIcon ? seenIcons : seenGroups;
        if (seen) return;
        seen = true;
        uint64_t names = root + (typeValue & 0x7FFFFFFFu);
        ForEachEntry(f, names, [&](uint32_t id, bool isName, uint32_t value) {
            Blob blob;
            // Every group entry, named or numbered, takes a place in directory order, so the index
            // matches position. Images are kept only when numbered, because groups refer to them
            // by number.
            if (type == kTypeGroupIcon) {
                // An unreadable directory still takes its place, so numbering stays put.
                FirstLanguageData(f, sections, root, value, &blob);
                res->groups.push_back(blob);
            } else if (!isName && FirstLanguageData(f, sections, root, value, &blob)) {
                res->images.emplace_back(id, blob);
            }
        });
    });
    return Kind::Program;
}

// ---- NE ----

Kind ReadNe(const FileView& f, uint64_t ne, IconResources* res) {
    // ne is the NE header's offset. Both table offsets are relative to it, and the resource table
    // ends where the resident-name table begins.
    uint32_t tableOffset = 0, residentOffset = 0;
    if (!f.U16(ne + 0x24, &tableOffset) || !f.U16(ne + 0x26, &residentOffset)) return Kind::NotProgram;
    if (tableOffset == residentOffset) return Kind::Program;  // no resources
    uint64_t at = ne + tableOffset, end = ne + residentOffset;
    // With the tables out of order the end is unknown, so the walk is bounded by the file and by a
    // zero type.
    if (end < at) end = f.size();
    uint32_t shift = 0;
    // Offsets and lengths count units of 1 << shift bytes; the cap keeps a 16-bit value within 40
    // bits. Example: shift 4 and offset 0x20 give byte 0x200.
    if (!f.U16(at, &shift) || shift > 24) return Kind::Program;
    at += 2;
    while (at < end) {
        uint32_t type = 0, count = 0;
        if (!f.U16(at, &type) || type == 0 || !f.U16(at + 2, &count)) break;
        // Each type block is a type word, a count word and 4 more bytes, followed by count entries
        // of 12 bytes.
        at += 8;
        for (uint32_t i = 0; i < count; ++i, at += 12) {
            uint32_t offset = 0, length = 0, id = 0;
            if (!f.U16(at, &offset) || !f.U16(at + 2, &length) || !f.U16(at + 6, &id)) return Kind::Program;
            uint64_t start = static_cast<uint64_t>(offset) << shift, size = static_cast<uint64_t>(length) << shift;
            Blob blob;
            // A resource outside the file leaves blob null: a group still takes its place, while
            // an image is dropped.
            if (f.Has(start, size)) blob = Blob{f.At(start), static_cast<size_t>(size)};
            // The high bit marks a numbered type, so 0x800E is a group icon and 0x8003 an icon.
            if (type == (0x8000 | kTypeGroupIcon)) {
                res->groups.push_back(blob);
            } else if (type == (0x8000 | kTypeIcon) && (id & 0x8000) && blob.data) {
                // Stored without the high bit so the number matches the one in a group directory.
                res->images.emplace_back(id & 0x7FFF, blob);
            }
        }
    }
    return Kind::Program;
}

// ---- .ico ----

// An icon file's directory differs from a resource directory only in its
// entries' last field (file offset instead of image number): build the
// resource form so both go through the same lookup.
Kind ReadIco(const FileView& f, IconResources* res) {
    uint32_t count = 0;
    // A file too short to hold the count keeps 0 and answers as a source without icons.
    f.U16(4, &count);
    if (count == 0) return Kind::Program;
    // The 6-byte header and all 16-byte entries are in the file, so the unchecked reads below
    // cannot fail.
    if (!f.Has(6, 16ull * count)) return Kind::NotProgram;
    std::vector<uint8_t>& dir = res->madeGroup;
    // Header copied unchanged: reserved word, type and count.
    dir.assign(f.At(0), f.At(6));
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t entry = 6 + 16ull * i;
        uint32_t size = 0, offset = 0;
        f.U32(entry + 8, &size);
        f.U32(entry + 12, &offset);
        if (!f.Has(offset, size)) return Kind::NotProgram;
        // The first 12 bytes match a resource entry. The 4-byte offset is replaced by a 2-byte
        // number, giving 14-byte entries as IconFromGroup expects; 2 images make 6 + 28 = 34
        // bytes.
        dir.insert(dir.end(), f.At(entry), f.At(entry + 12));
        // Numbering from 1, since IconFromGroup takes an id of 0 or less as failure.
        uint16_t id = static_cast<uint16_t>(i + 1);
        dir.push_back(static_cast<uint8_t>(id & 0xFF));
        dir.push_back(static_cast<uint8_t>(id >> 8));
        res->images.emplace_back(id, Blob{f.At(offset), size});
    }
    // Taken only after the loop: inserts may reallocate, and an earlier data() could dangle.
    res->groups.push_back(Blob{dir.data(), dir.size()});
    return Kind::Program;
}

Kind ReadIconResources(const FileView& f, IconResources* res) {
    uint32_t first = 0, second = 0;
    if (!f.U16(0, &first)) return Kind::NotProgram;
    if (first == 0x5A4D) {  // "MZ"
        uint32_t newHeader = 0;
        // The offset of the new header sits at 0x3C of the DOS header.
        if (!f.U32(0x3C, &newHeader)) return Kind::NotProgram;
        uint32_t signature = 0;
        if (f.U32(newHeader, &signature) && signature == 0x00004550) return ReadPe(f, newHeader, res);  // "PE\0\0"
        if (f.U16(newHeader, &signature) && signature == 0x454E) return ReadNe(f, newHeader, res);      // "NE"
        return Kind::Program;  // a DOS program: no icons
    }
    // An icon file opens with a reserved 0 and type 1.
    if (first == 0 && f.U16(2, &second) && second == 1) return ReadIco(f, res);
    return Kind::NotProgram;
}

// No bounds checks: ImageFits confirms the header's size before reading.
uint32_t Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Whether an icon image holds all that its header promises: header, colour
// table, colour rows and mask rows, summed in 64 bits. The system trusts the
// header's figures when it draws, so an image that lies about them would be
// read beyond its end. A PNG image is decoded within the size it is given.
bool ImageFits(const Blob& image) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!image.data) return false;
    if (image.size >= sizeof kPng && memcmp(image.data, kPng, sizeof kPng) == 0) return true;
    // The 12-byte core header is the smallest form; the larger branch reads up to byte 36 only
    // after headerSize >= 40 fits in the image.
    if (image.size < sizeof(BITMAPCOREHEADER)) return false;
    const uint8_t* p = image.data;
    uint32_t headerSize = Le32(p);
    int64_t width, height;
    uint32_t bits, colours = 0, compression = BI_RGB, entrySize;
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        width = Le16(p + 4);
        height = Le16(p + 6);
        bits = Le16(p + 10);
        entrySize = 3;
    } else if (headerSize >= sizeof(BITMAPINFOHEADER) && headerSize <= image.size) {
        width = static_cast<int32_t>(Le32(p + 4));
        height = static_cast<int32_t>(Le32(p + 8));
        bits = Le16(p + 14);
        compression = Le32(p + 16);
        colours = Le32(p + 32);
        entrySize = 4;
    } else {
        return false;
    }
    // Icons are bottom-up, colour rows over mask rows; no icon is anywhere
    // near this wide.
    constexpr int64_t kLargestSide = 1024;
    // The height counts colour and mask rows together. Example: 32 wide and 64 high gives 32 rows;
    // a negative, top-down height fails below.
    int64_t rows = height / 2;
    if (width <= 0 || width > kLargestSide || rows <= 0 || rows > kLargestSide) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    uint64_t table;
    if (compression == BI_BITFIELDS && (bits == 16 || bits == 32))
        table = headerSize == sizeof(BITMAPINFOHEADER) ? 3 * 4 : 0;
    else if (compression != BI_RGB)
        return false;
    else if (bits <= 8)
        table = static_cast<uint64_t>(colours ? colours : 1u << bits) * entrySize;
    else
        table = static_cast<uint64_t>(colours) * entrySize;
    // Rows pad to 32 bits. Example: 32 wide at 4 bits needs 16 colour bytes and 4 mask bytes per
    // row, so need = 40 + 64 + 20 × 32 = 744.
    uint64_t colourRow = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    uint64_t maskRow = ((static_cast<uint64_t>(width) + 31) / 32) * 4;
    uint64_t need = headerSize + table + (colourRow + maskRow) * static_cast<uint64_t>(rows);
    return need <= image.size;
}

// The group's size is checked before LookupIconIdFromDirectoryEx reads it. The first image that
// carries the chosen number decides: if it fails ImageFits the answer is nullptr, and no other
// image is tried.
HICON IconFromGroup(const IconResources& res, const Blob& group) {
    uint32_t count = 0;
    if (!group.data || group.size < 6) return nullptr;
    count = group.data[4] | (group.data[5] << 8);
    if (count == 0 || group.size < 6 + 14ull * count) return nullptr;
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    int id = LookupIconIdFromDirectoryEx(const_cast<PBYTE>(group.data), TRUE, cx, cy, LR_DEFAULTCOLOR);
    if (id <= 0) return nullptr;
    for (const auto& image : res.images) {
        if (image.first != static_cast<uint32_t>(id)) continue;
        if (!ImageFits(image.second)) return nullptr;
        // TRUE asks for an icon rather than a cursor; 0x00030000 is the format version the call
        // requires.
        return CreateIconFromResourceEx(const_cast<PBYTE>(image.second.data), static_cast<DWORD>(image.second.size),
                                        TRUE, 0x00030000, cx, cy, LR_DEFAULTCOLOR);
    }
    return nullptr;
}

// ---- FindExecutable ----

bool HasExtensionIn(const std::string& list, const std::string& ext) {
    // Words are split on blanks and tabs, and lengths are compared before a case-blind comparison
    // in the invariant locale. Example: "EXE" matches the second word of "com exe bat pif".
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && (list[i] == ' ' || list[i] == '\t')) ++i;
        size_t j = i;
        while (j < list.size() && list[j] != ' ' && list[j] != '\t') ++j;
        if (j > i && j - i == ext.size() && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, list.c_str() + i,
                                                           static_cast<int>(j - i), ext.c_str(),
                                                           static_cast<int>(ext.size())) == CSTR_EQUAL)
            return true;
        i = j;
    }
    return false;
}

}  // namespace

bool Win31IsProgramExtension(const std::string& ext) {
    char list[256];
    // The default applies when WIN.INI has no Programs key; longer lists are cut to 255
    // characters.
    GetProfileStringA("windows", "Programs", "com exe bat pif", list, sizeof list);
    return !ext.empty() && HasExtensionIn(list, ext);
}

std::string Win31RegisteredCommand(const std::string& ext, const char* verb) {
    if (ext.empty() || !verb || !*verb) return {};
    char cls[256] = {};
    LONG size = sizeof cls;
    // Reads the default value of .ext, which names the class.
    if (RegQueryValueA(HKEY_CLASSES_ROOT, ("." + ext).c_str(), cls, &size) != ERROR_SUCCESS || !cls[0]) return {};
    // Forces a terminator whatever the registry stored.
    cls[sizeof cls - 1] = 0;
    std::string subkey = std::string(cls) + "\\shell\\" + verb + "\\command";
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subkey.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return {};
    // Closes the key on every return below.
    struct KeyCloser {
        HKEY key;
        ~KeyCloser() { RegCloseKey(key); }
    } closer{opened};
    char value[1024] = {};
    // The read leaves the last byte free, so the forced terminator never cuts stored text.
    DWORD type = 0, bytes = sizeof value - 1;
    LONG rc = RegQueryValueExA(opened, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
    value[sizeof value - 1] = 0;
    if (type == REG_EXPAND_SZ) {
        char expanded[1024];
        DWORD n = ExpandEnvironmentStringsA(value, expanded, sizeof expanded);
        // The result counts the terminator; a count above the buffer means the text was cut, which
        // is treated as no command.
        if (n == 0 || n > sizeof expanded) return {};
        return expanded;
    }
    return value;
}

namespace {

// The program of a command: the quoted path, or the text before the first blank.
std::string ProgramOf(const std::string& command) {
    // An unclosed quote gives the rest of the text. Example: "\"my ed.exe\" %1" gives my ed.exe,
    // and "notepad.exe %1" gives notepad.exe.
    size_t i = command.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    if (command[i] == '"') {
        size_t close = command.find('"', i + 1);
        return command.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
    }
    size_t end = command.find_first_of(" \t", i);
    return command.substr(i, end == std::string::npos ? std::string::npos : end - i);
}

}  // namespace

HICON Win31ExtractIcon(HINSTANCE, const char* file, UINT index) {
    if (!file || !*file) return kNotIconSource;
    FileView view(file);
    // Size 0 covers a missing, unreadable or empty file.
    if (view.size() == 0) return kNotIconSource;
    IconResources res;
    if (ReadIconResources(view, &res) == Kind::NotProgram) return kNotIconSource;
    // A program with fewer groups answers nullptr, not kNotIconSource; the blobs point into view,
    // which stays open for the lookup.
    if (index >= res.groups.size()) return nullptr;
    return IconFromGroup(res, res.groups[index]);
}

int Win31FindExecutable(const char* file, const char* directory, char* result, size_t resultSize) {
    // Cleared first so every error answer leaves an empty result.
    if (result && resultSize) result[0] = 0;
    if (!file || !*file || !result || resultSize == 0) return FINDEXE_FILE_NOT_FOUND;

    std::string path = file;
    // A leading separator or a drive letter counts as absolute, so "C:name" is not joined to the
    // directory.
    bool absolute = path[0] == '\\' || path[0] == '/' || (path.size() > 1 && path[1] == ':');
    if (!absolute && directory && *directory) {
        std::string dir = directory;
        if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
        path = dir + path;
    }
    if (path.size() >= MAX_PATH) return FINDEXE_FILE_NOT_FOUND;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_PATH_NOT_FOUND ? FINDEXE_PATH_NOT_FOUND : FINDEXE_FILE_NOT_FOUND;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FINDEXE_NO_ASSOCIATION;

    size_t slash = path.find_last_of("\\/:");
    size_t dot = path.rfind('.');
    // The dot must follow the last separator: "a.d\\name" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FINDEXE_NO_ASSOCIATION;
    std::string ext = path.substr(dot + 1);
    if (ext.empty()) return FINDEXE_NO_ASSOCIATION;

    std::string program;
    char buffer[256];
    if (Win31IsProgramExtension(ext)) {
        program = path;
    } else {
        program = ProgramOf(Win31RegisteredCommand(ext, "open"));
        if (program.empty()) {
            GetProfileStringA("Extensions", ext.c_str(), "", buffer, sizeof buffer);
            // The default "" leaves program empty, which answers no association.
            if (buffer[0] != '*') program = ProgramOf(buffer);
        }
    }
    // The result needs room for the terminator as well.
    if (program.empty() || program.size() >= resultSize) return FINDEXE_NO_ASSOCIATION;
    memcpy(result, program.c_str(), program.size() + 1);
    return FINDEXE_FOUND;
}

/*
 * Builds test inputs for the picture tests: executable images in PE, NE and plain MZ form, .ico
 * bytes from this program's own icons, made icons, and Windows helpers. The PE builders share
 * PeHeaders, which lays out 64-bit headers with at most one section, padded to 0x200 bytes, and
 * two of them fill the section with resources taken from this program's loaded image. The
 * association helpers write a win.ini extension or a HKEY_CLASSES_ROOT class in their constructors
 * and remove it in their destructors. MessageBoxCatcher installs a CBT hook and a timer for its
 * lifetime; both record each dialog's caption and static text in file-level state and post IDOK to
 * close it.
 */
#include "fixtures.h"
#include <gtest/gtest.h>
#include <cstring>
#include <set>

// The buffer starts zeroed, so a failed GetModuleFileNameA returns an empty string.
std::string ThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

namespace {

// Header size and file alignment in one: the section's raw data always starts here and is padded
// to a multiple of it.
constexpr uint32_t kHeaderBytes = 0x200;

// The NT headers follow the DOS header at once, since e_lfanew is sizeof dos; then comes the
// optional section header, and zeros pad the block to kHeaderBytes.
std::string PeHeaders(const IMAGE_SECTION_HEADER* section, uint32_t resourceRva, uint32_t resourceSize) {
    IMAGE_DOS_HEADER dos{};
    dos.e_magic = IMAGE_DOS_SIGNATURE;
    dos.e_lfanew = sizeof dos;
    IMAGE_NT_HEADERS64 nt{};
    nt.Signature = IMAGE_NT_SIGNATURE;
    nt.FileHeader.Machine = IMAGE_FILE_MACHINE_AMD64;
    nt.FileHeader.NumberOfSections = section ? 1 : 0;
    nt.FileHeader.SizeOfOptionalHeader = sizeof(IMAGE_OPTIONAL_HEADER64);
    nt.FileHeader.Characteristics = IMAGE_FILE_EXECUTABLE_IMAGE | IMAGE_FILE_LARGE_ADDRESS_AWARE;
    IMAGE_OPTIONAL_HEADER64& opt = nt.OptionalHeader;
    opt.Magic = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
    opt.ImageBase = 0x140000000ull;
    opt.SectionAlignment = 0x1000;
    opt.FileAlignment = kHeaderBytes;
    opt.MajorOperatingSystemVersion = opt.MajorSubsystemVersion = 4;
    opt.SizeOfHeaders = kHeaderBytes;
    // The image size rounds the section's virtual size up to 0x1000: a section at 0x1000 holding
    // 0x1234 bytes gives 0x1000 + 0x2000 = 0x3000.
    opt.SizeOfImage = section ? section->VirtualAddress + ((section->Misc.VirtualSize + 0xFFF) & ~0xFFFu) : 0x1000;
    opt.Subsystem = IMAGE_SUBSYSTEM_WINDOWS_GUI;
    opt.NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES;
    opt.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE] = {resourceRva, resourceSize};
    std::string bytes(reinterpret_cast<const char*>(&dos), sizeof dos);
    bytes.append(reinterpret_cast<const char*>(&nt), sizeof nt);
    if (section) bytes.append(reinterpret_cast<const char*>(section), sizeof *section);
    // Padding to kHeaderBytes puts the section's raw data exactly at its PointerToRawData.
    bytes.resize(kHeaderBytes, '\0');
    return bytes;
}

// Reads this program's loaded headers through the DOS header's e_lfanew, cast as a 64-bit image.
const IMAGE_NT_HEADERS64* OwnHeaders() {
    auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS64*>(base + dos->e_lfanew);
}

}  // namespace

// Headers with no section at all, but with a resource directory entry of the given address and
// size.
std::string MinimalPe(uint32_t resourceRva, uint32_t resourceSize) {
    return PeHeaders(nullptr, resourceRva, resourceSize);
}

std::string PeWithOwnIcons() {
    auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    const IMAGE_NT_HEADERS64* nt = OwnHeaders();
    const IMAGE_DATA_DIRECTORY& rsrc = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE];
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
        const IMAGE_SECTION_HEADER& s = sections[i];
        // Skips each section whose virtual range does not contain the resource directory's
        // address.
        if (rsrc.VirtualAddress < s.VirtualAddress || rsrc.VirtualAddress >= s.VirtualAddress + s.Misc.VirtualSize)
            continue;
        // Keeping the section's address keeps every address inside it valid.
        IMAGE_SECTION_HEADER copy = s;
        uint32_t length = s.Misc.VirtualSize;
        // The raw size rounds up to a multiple of 0x200: 0x1234 bytes become 0x1400.
        copy.SizeOfRawData = (length + kHeaderBytes - 1) & ~(kHeaderBytes - 1);
        copy.PointerToRawData = kHeaderBytes;
        std::string bytes = PeHeaders(&copy, rsrc.VirtualAddress, rsrc.Size);
        // The bytes come from the loaded image, where each section sits at its virtual address
        // past the module base.
        bytes.append(reinterpret_cast<const char*>(base + s.VirtualAddress), length);
        bytes.resize(kHeaderBytes + copy.SizeOfRawData, '\0');
        return bytes;
    }
    // No section holds the resource directory: the test fails and the result is empty.
    ADD_FAILURE() << "this program has no resource section";
    return {};
}

// Wraps resource bytes made by the caller in a .rsrc section at kPeResourceRva; the directory
// entry covers exactly those bytes.
std::string PeWithResourceSection(const std::string& resources) {
    IMAGE_SECTION_HEADER section{};
    // The name field is 8 bytes; the value-initialised header leaves the rest zero.
    memcpy(section.Name, ".rsrc", 5);
    section.VirtualAddress = kPeResourceRva;
    section.Misc.VirtualSize = static_cast<DWORD>(resources.size());
    section.SizeOfRawData = static_cast<DWORD>((resources.size() + kHeaderBytes - 1) & ~size_t(kHeaderBytes - 1));
    section.PointerToRawData = kHeaderBytes;
    section.Characteristics = IMAGE_SCN_CNT_INITIALIZED_DATA | IMAGE_SCN_MEM_READ;
    std::string bytes = PeHeaders(&section, kPeResourceRva, static_cast<uint32_t>(resources.size()));
    bytes += resources;
    bytes.resize(kHeaderBytes + section.SizeOfRawData, '\0');
    return bytes;
}

// Group icon entries are 14 bytes ending in a resource id, while .ico entries are 16 bytes ending
// in a size and a file offset, so each entry keeps its first 8 bytes and gets the last 8
// rewritten.
std::string IcoFromOwnIcon(const char* name) {
    HMODULE self = GetModuleHandleA(nullptr);
    HRSRC group = FindResourceA(self, name, MAKEINTRESOURCEA(14));
    if (!group) {
        ADD_FAILURE() << "no icon group " << name;
        return {};
    }
    auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(self, group)));
    // The image count is the little-endian word after the 6-byte header's first two words.
    uint16_t count = dir[4] | (dir[5] << 8);
    std::string header(reinterpret_cast<const char*>(dir), 6), images;
    // The images start after the header and 16 bytes per entry: with 2 images the first begins at
    // 6 + 32 = 38.
    uint32_t offset = 6 + 16 * count;
    for (uint16_t i = 0; i < count; ++i) {
        const BYTE* entry = dir + 6 + 14 * i;
        uint16_t id = entry[12] | (entry[13] << 8);
        HRSRC image = FindResourceA(self, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
        DWORD size = SizeofResource(self, image);
        header.append(reinterpret_cast<const char*>(entry), 8);
        header.append(reinterpret_cast<const char*>(&size), 4);
        // Each image's offset is the start of the image area plus the bytes already appended.
        uint32_t at = offset + static_cast<uint32_t>(images.size());
        header.append(reinterpret_cast<const char*>(&at), 4);
        images.append(static_cast<const char*>(LockResource(LoadResource(self, image))), size);
    }
    return header + images;
}

namespace {

// Writes a little-endian word, growing the string with zeros when the word lies past its end.
void PutWord(std::string& bytes, size_t at, uint16_t value) {
    if (bytes.size() < at + 2) bytes.resize(at + 2, '\0');
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

// Builds an NE program: an MZ header pointing at an NE header at 0x40, a resource table at 0x80, a
// resident-names table, and the icon data it names. Without a name, the two tables share an
// offset, so there are no resources.
std::string NeProgram(const char* name) {
    constexpr size_t kNe = 0x40, kTable = kNe + 0x40, kShift = 4;
    std::string bytes(kTable, '\0');
    PutWord(bytes, 0, IMAGE_DOS_SIGNATURE);
    PutWord(bytes, 0x3C, kNe);
    bytes[kNe] = 'N';
    bytes[kNe + 1] = 'E';
    PutWord(bytes, kNe + 0x24, kTable - kNe);  // resource table
    if (!name) {
        PutWord(bytes, kNe + 0x26, kTable - kNe);  // resident names follow at once: no resources
        // The resident-names table is one length-prefixed name followed by zero bytes.
        bytes += std::string("\4TEST\0\0", 8);
        return bytes;
    }
    // One icon directory naming icon 1, and icon 1 itself.
    HMODULE self = GetModuleHandleA(nullptr);
    auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(self, FindResourceA(self, name, MAKEINTRESOURCEA(14)))));
    // The group is rebuilt with a count of 1: its first 4 bytes, count 1, the first 12 bytes of
    // its first entry, and resource id 1.
    std::string group(reinterpret_cast<const char*>(dir), 4);
    group += std::string("\1\0", 2);
    group.append(reinterpret_cast<const char*>(dir + 6), 12);
    group += std::string("\1\0", 2);
    // Id of the first entry's image, read from the entry's last two bytes.
    uint16_t id = dir[6 + 12] | (dir[6 + 13] << 8);
    HRSRC imageInfo = FindResourceA(self, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
    std::string image(static_cast<const char*>(LockResource(LoadResource(self, imageInfo))), SizeofResource(self, imageInfo));

    // The table is a shift word, two type blocks of 8 bytes each followed by one 12-byte entry,
    // and a closing zero word: 2 + 2*20 + 2 = 44 bytes.
    const size_t tableSize = 2 + 2 * (8 + 12) + 2, resident = kTable + tableSize;
    // Offsets and lengths are stored shifted right by kShift, so group and image start on 16-byte
    // boundaries; the group leaves room for the 8-byte names table.
    const size_t groupAt = (resident + 8 + 15) & ~size_t(15), imageAt = (groupAt + group.size() + 15) & ~size_t(15);
    PutWord(bytes, kNe + 0x26, resident - kNe);
    size_t at = kTable;
    PutWord(bytes, at, kShift);
    at += 2;
    const struct {
        uint16_t type;
        size_t offset, size;
    } resources[] = {{0x800E, groupAt, group.size()}, {0x8003, imageAt, image.size()}};
    for (const auto& r : resources) {
        PutWord(bytes, at, r.type);
        PutWord(bytes, at + 2, 1);
        at += 8;
        PutWord(bytes, at, static_cast<uint16_t>(r.offset >> kShift));
        // Lengths round up to whole 16-byte units: 22 bytes are stored as 2.
        PutWord(bytes, at + 2, static_cast<uint16_t>((r.size + 15) >> kShift));
        PutWord(bytes, at + 4, 0x30);
        PutWord(bytes, at + 6, 0x8001);
        at += 12;
    }
    PutWord(bytes, at, 0);
    bytes.resize(resident, '\0');
    bytes += std::string("\4TEST\0\0", 8);
    bytes.resize(groupAt, '\0');
    bytes += group;
    bytes.resize(imageAt, '\0');
    bytes += image;
    // Pads the whole program to a multiple of 16, so the last shifted length covers real bytes.
    bytes.resize((bytes.size() + 15) & ~size_t(15), '\0');
    return bytes;
}

// An MZ header alone: one page with 0x40 bytes used in it, a 4-paragraph (64-byte) header, and no
// new header after it.
std::string DosProgram() {
    IMAGE_DOS_HEADER dos{};
    dos.e_magic = IMAGE_DOS_SIGNATURE;
    dos.e_cblp = 0x40;
    dos.e_cp = 1;
    dos.e_cparhdr = 4;
    dos.e_lfanew = 0;  // no new header: the MZ header itself
    return std::string(reinterpret_cast<const char*>(&dos), sizeof dos);
}

// Builds an icon at the system icon size from a function per pixel: a top-down 32-bit colour DIB
// and a 1-bit mask whose set bits mark transparent pixels.
HICON MakeIcon(const std::function<IconPixel(int x, int y)>& pixel) {
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Mask rows are padded to 16 bits as CreateBitmap expects: a 32-pixel icon has 4-byte rows.
    int maskStride = ((cx + 15) / 16) * 2;
    std::vector<BYTE> maskBits(maskStride * cy, 0);
    auto* colourBits = static_cast<DWORD*>(bits);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            IconPixel p = pixel(x, y);
            if (p.transparent) {
                maskBits[y * maskStride + x / 8] |= 0x80 >> (x % 8);
                // A set mask bit with black colour leaves the screen unchanged under the icon.
                colourBits[y * cx + x] = 0;
            } else {
                // COLORREF keeps red in the low byte while the DIB pixel wants blue there, so the
                // channels are rearranged into 0x00RRGGBB.
                colourBits[y * cx + x] = (GetRValue(p.colour) << 16) | (GetGValue(p.colour) << 8) | GetBValue(p.colour);
            }
        }
    HBITMAP mask = CreateBitmap(cx, cy, 1, 1, maskBits.data());
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmColor = colour;
    ii.hbmMask = mask;
    HICON icon = CreateIconIndirect(&ii);
    // CreateIconIndirect makes its own copies of both bitmaps, so they are deleted here.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

SIZE BitmapExtent(HBITMAP bitmap) {
    BITMAP bm{};
    // A handle that is not a bitmap gives a zero size instead of failing.
    if (!GetObjectA(bitmap, sizeof bm, &bm)) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// The bitmap is selected into a memory DC for reading; the destructor selects the old object back
// before deleting the DC.
PixelReader::PixelReader(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)), previous_(SelectObject(dc_, bitmap)) {}
PixelReader::~PixelReader() {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
}

// Writes the extension's entry in win.ini's Extensions section; writing null in the destructor
// deletes it.
WinIniAssociation::WinIniAssociation(std::string ext, const std::string& value) : ext_(std::move(ext)) {
    EXPECT_TRUE(WriteProfileStringA("Extensions", ext_.c_str(), value.c_str()));
}
WinIniAssociation::~WinIniAssociation() { WriteProfileStringA("Extensions", ext_.c_str(), nullptr); }

RegistryAssociation::RegistryAssociation(std::string ext, const std::string& command, DWORD type)
    : ext_(std::move(ext)) {
    // The extension key points to a class named after the extension, whose open command holds the
    // command with the given value type.
    std::string cls = "tarntest." + ext_;
    EXPECT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, ("." + ext_).c_str(), REG_SZ, cls.c_str(), 0), ERROR_SUCCESS);
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExA(HKEY_CLASSES_ROOT, (cls + "\\shell\\open\\command").c_str(), 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr);
    EXPECT_EQ(rc, ERROR_SUCCESS);
    // When the command key cannot be made, no value is written.
    if (rc != ERROR_SUCCESS) return;
    EXPECT_EQ(RegSetValueExA(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(command.c_str()),
                             static_cast<DWORD>(command.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}
// Deletes each key's subtree and then the key itself, extension first, then class.
RegistryAssociation::~RegistryAssociation() {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ("." + ext_).c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, ("." + ext_).c_str());
    std::string cls = "tarntest." + ext_;
    RegDeleteTreeA(HKEY_CLASSES_ROOT, cls.c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, cls.c_str());
}

namespace {

// File-level state shared by the hook, the timer and MessageBoxCatcher.
HHOOK hook;
UINT_PTR timer;
std::vector<CaughtBox> caught;
// Boxes already recorded, so a box seen by both the hook and the timer is counted once.
std::set<HWND> answered;

bool IsDialog(HWND window) {
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    // "#32770" is the class of system dialogs, message boxes among them.
    return strcmp(cls, "#32770") == 0;
}

BOOL CALLBACK CollectText(HWND child, LPARAM out) {
    char cls[16] = {}, text[512] = {};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    // Keeps the text of the last non-empty Static child, the text a message box shows.
    if (lstrcmpiA(cls, "Static") == 0 && text[0]) *reinterpret_cast<std::string*>(out) = text;
    return TRUE;
}

void Answer(HWND box) {
    if (!answered.insert(box).second) return;
    CaughtBox seen;
    char caption[512] = {};
    GetWindowTextA(box, caption, sizeof caption);
    seen.caption = caption;
    EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&seen.text));
    caught.push_back(seen);
    // Posting rather than sending lets the box close when its modal loop next runs.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
    // HCBT_ACTIVATE arrives as a window is about to be activated, with its handle in wParam.
    if (code == HCBT_ACTIVATE && IsDialog(reinterpret_cast<HWND>(wParam))) Answer(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(hook, code, wParam, lParam);
}

BOOL CALLBACK AnswerOpenBox(HWND window, LPARAM) {
    if (IsDialog(window) && IsWindowVisible(window)) Answer(window);
    return TRUE;
}

// Should a box never be activated, the modal loop still runs this timer.
void CALLBACK Sweep(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerOpenBox, 0); }

}  // namespace

// Clears what earlier catchers recorded, then hooks only the current thread and starts a 500 ms
// timer that runs Sweep.
MessageBoxCatcher::MessageBoxCatcher() {
    caught.clear();
    answered.clear();
    hook = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    timer = SetTimer(nullptr, 0, 500, Sweep);
}
MessageBoxCatcher::~MessageBoxCatcher() {
    KillTimer(nullptr, timer);
    UnhookWindowsHookEx(hook);
}
// Boxes in the order they were answered, each with its caption and text.
const std::vector<CaughtBox>& MessageBoxCatcher::boxes() const { return caught; }

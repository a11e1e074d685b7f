// Which icon a file gets, and the IconList: the program-wide cache of the
// icons and pictures of documents, one record per extension.
#include "pictures/icons.h"
#include "platform/dos.h"
#include "platform/shellsvc.h"
#include "platform/win31.h"
#include "shell/shell.h"
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct IconRecord {
    char extension[6];  // at most 5 characters, as first met, without the dot
    HICON hIcon;
    HBITMAP hNormalBitmap;
    HBITMAP hSmallBitmap;
    HBITMAP hLargeBitmap;
};
constexpr size_t kKeyLength = sizeof(IconRecord::extension) - 1;

HGLOBAL hIconList;
int iconCount;

// The list locked for one access.
class LockedList {
public:
    LockedList() : records_(hIconList ? static_cast<IconRecord*>(GlobalLock(hIconList)) : nullptr) {}
    ~LockedList() { if (records_) GlobalUnlock(hIconList); }
    LockedList(const LockedList&) = delete;
    LockedList& operator=(const LockedList&) = delete;
    IconRecord* get() const { return records_; }
private:
    IconRecord* records_;
};

HBITMAP IconRecord::*PictureField(PictureSize size) {
    switch (size) {
    case PICTURE_SMALL: return &IconRecord::hSmallBitmap;
    case PICTURE_LARGE: return &IconRecord::hLargeBitmap;
    default: return &IconRecord::hNormalBitmap;
    }
}

bool ValidSize(PictureSize size) { return size >= PICTURE_NORMAL && size < PICTURE_SIZES; }

// The kind tests are substring tests on lower-case text.
std::string Lowered(const char* path) {
    std::string s = path;
    if (!s.empty()) CharLowerBuffA(&s[0], static_cast<DWORD>(s.size()));
    return s;
}

// The text after the last "." of the file's own name, or false when its name
// has none (a "." of a directory above it does not count).
bool Extension(const char* path, std::string* ext) {
    const char* dot = strrchr(DosPathName(path), '.');
    if (!dot) return false;
    *ext = dot + 1;
    return true;
}

// The record key: the extension cut to what a record holds. Both ResolveIcon
// and GetIconBitmap use this one key, so a long extension finds its own
// record again and never lands in a shorter extension's.
std::string KeyOf(const std::string& ext) { return ext.substr(0, kKeyLength); }

bool SameKey(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char ca = (*a >= 'a' && *a <= 'z') ? *a - 'a' + 'A' : *a;
        char cb = (*b >= 'a' && *b <= 'z') ? *b - 'a' + 'A' : *b;
        if (ca != cb) return false;
        if (!ca) return true;
    }
}

int FindRecord(const std::string& key) {
    LockedList list;
    if (!list.get()) return -1;
    for (int i = 0; i < iconCount; ++i)
        if (SameKey(list.get()[i].extension, key.c_str())) return i;
    return -1;
}

// Grows the list by one zero-filled record (not yet counted) holding `key`.
bool AddRecord(const std::string& key) {
    if (!hIconList) return false;
    HGLOBAL grown = GlobalReAlloc(hIconList, (iconCount + 1) * sizeof(IconRecord), GMEM_MOVEABLE | GMEM_ZEROINIT);
    if (!grown) return false;
    hIconList = grown;
    LockedList list;
    if (!list.get()) return false;
    IconRecord& record = list.get()[iconCount];
    memset(&record, 0, sizeof record);
    memcpy(record.extension, key.c_str(), key.size() + 1);
    return true;
}

// Fills the record added last and counts it.
void CountRecord(HICON icon, PictureSize size, HBITMAP picture) {
    LockedList list;
    if (!list.get()) return;
    IconRecord& record = list.get()[iconCount];
    record.hIcon = icon;
    if (picture) record.*PictureField(size) = picture;
    ++iconCount;
}

bool IsIcon(HICON icon) { return icon && icon != kNotIconSource; }

// A program named without a directory is looked for in the current directory, then along PATH.
std::string LocateProgram(const std::string& program) {
    if (program.find('\\') != std::string::npos) return program;
    char found[MAX_PATH] = {};
    DosSearchEnv(program.c_str(), "PATH", found, sizeof found);
    return found;
}

// The icon of the program associated with a document: its first icon, or a
// built-in icon when it has none. With FindExecutable's answer, a "program"
// that is not one means FILE and one without icons FILEA; with only WIN.INI's
// answer it is the other way round.
HICON AssociatedIcon(const char* path, const std::string& ext) {
    char found[MAX_PATH] = {};
    std::string program;
    HICON notProgram, noIcon;
    if (Win31FindExecutable(path, "\\", found, sizeof found) > 32) {
        Win31Yield();
        program = LocateProgram(found);
        if (!program.empty()) CharUpperBuffA(&program[0], static_cast<DWORD>(program.size()));
        if (!strchr(DosPathName(program.c_str()), '.')) program += ".EXE";
        notProgram = hBuiltinIcon[ICON_FILE];
        noIcon = hBuiltinIcon[ICON_FILEA];
    } else {
        Win31Yield();
        char value[256] = "*";
        if (!ext.empty()) GetProfileStringA("extensions", ext.c_str(), "*", value, sizeof value);
        if (value[0] == '*') return hBuiltinIcon[ICON_FILE];
        std::string command = value;
        Win31Yield();
        program = LocateProgram(command.substr(0, command.find(' ')));
        notProgram = hBuiltinIcon[ICON_FILEA];
        noIcon = hBuiltinIcon[ICON_FILE];
    }
    Win31Yield();
    HICON icon = Win31ExtractIcon(hInst, program.c_str(), 0);
    if (icon == kNotIconSource) return notProgram;
    if (!icon) return noIcon;
    return icon;
}

}  // namespace

namespace {

// Whether the file's own name ends in one of `kinds` (each ".ext", lower case):
// its extension is the text after its last dot.
bool HasExtension(const char* lowerPath, std::initializer_list<const char*> kinds) {
    const char* dot = strrchr(DosPathName(lowerPath), '.');
    if (!dot) return false;
    for (const char* kind : kinds)
        if (strcmp(dot, kind) == 0) return true;
    return false;
}

}  // namespace

bool IsBatchPath(const char* lowerPath) { return HasExtension(lowerPath, {".com", ".bat"}); }

bool IsIconProgramPath(const char* lowerPath) {
    return HasExtension(lowerPath, {".dll", ".exe", ".drv", ".cpl", ".386"});
}

void CreateIconList() {
    if (hIconList) return;
    hIconList = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
    iconCount = 0;
}

void ReleaseIconList() {
    if (!hIconList) return;
    static const struct {
        HBITMAP IconRecord::*field;
        const char* text;
    } kPictures[] = {
        {&IconRecord::hNormalBitmap, "lpIconList->hNormalBitmap"},
        {&IconRecord::hSmallBitmap, "lpIconList->hSmallBitmap"},
        {&IconRecord::hLargeBitmap, "lpIconList->hLargeBitmap"},
    };
    {
        LockedList list;
        for (int i = 0; list.get() && i < iconCount; ++i) {
            IconRecord& record = list.get()[i];
            for (const auto& picture : kPictures) {
                HBITMAP bitmap = record.*picture.field;
                if (bitmap && !DeleteObject(bitmap)) {
                    char caption[sizeof record.extension];
                    memcpy(caption, record.extension, sizeof caption);
                    caption[sizeof caption - 1] = 0;
                    MessageBoxA(nullptr, picture.text, caption, MB_OK);
                }
                record.*picture.field = nullptr;
            }
        }
    }
    // The records' icons go with the program: several records may share one.
    GlobalFree(hIconList);
    hIconList = nullptr;
    iconCount = 0;
}

std::vector<HBITMAP> ForgetExtensionIcon(const char* extension) {
    std::vector<HBITMAP> pictures;
    if (!extension || !extension[0]) return pictures;
    const int index = FindRecord(KeyOf(extension));
    if (index < 0) return pictures;
    LockedList list;
    if (!list.get()) return pictures;
    IconRecord* records = list.get();
    for (HBITMAP IconRecord::*field : {&IconRecord::hNormalBitmap, &IconRecord::hSmallBitmap, &IconRecord::hLargeBitmap})
        if (records[index].*field) pictures.push_back(records[index].*field);
    // The record's icon is not destroyed: a copy's progress window may be
    // showing it. The last record takes the freed place.
    records[index] = records[iconCount - 1];
    memset(&records[iconCount - 1], 0, sizeof(IconRecord));
    --iconCount;
    return pictures;
}

bool IconListExists() { return hIconList != nullptr; }

int IconListCount() { return iconCount; }

HICON ResolveIcon(const char* path, unsigned attributes) {
    if (!path) return hBuiltinIcon[ICON_FILE];
    if (attributes & DOS_A_SUBDIR)
        return strcmp(DosPathName(path), "..") == 0 ? hBuiltinIcon[ICON_PFOLDER] : hBuiltinIcon[ICON_FOLDER];
    std::string lower = Lowered(path);
    if (IsBatchPath(lower.c_str())) return hBuiltinIcon[ICON_FILEE];
    if (IsIconProgramPath(lower.c_str())) {
        HICON icon = Win31ExtractIcon(hInst, path, 0);
        return IsIcon(icon) ? icon : hBuiltinIcon[ICON_FILEE];
    }
    std::string ext;
    if (!Extension(path, &ext)) return hBuiltinIcon[ICON_FILE];
    std::string key = KeyOf(ext);
    int index = FindRecord(key);
    if (index >= 0) {
        LockedList list;
        return list.get() ? list.get()[index].hIcon : hBuiltinIcon[ICON_FILE];
    }
    Win31Yield();
    if (!AddRecord(key)) return hBuiltinIcon[ICON_FILE];
    HICON icon = AssociatedIcon(path, ext);
    CountRecord(icon, PICTURE_NORMAL, nullptr);
    return icon;
}

HBITMAP GetIconBitmap(PictureSize size, const char* path, unsigned attributes) {
    if (!ValidSize(size)) size = PICTURE_NORMAL;
    HBITMAP* builtin = hBuiltinBitmap[size];
    if (!path) return builtin[ICON_FILE];
    // A directory never gives its name's extension a record: its picture
    // would otherwise stand for every document with that extension.
    if (attributes & DOS_A_SUBDIR) return strcmp(DosPathName(path), "..") == 0 ? builtin[ICON_PFOLDER] : builtin[ICON_FOLDER];
    std::string lower = Lowered(path);
    if (IsBatchPath(lower.c_str())) return builtin[ICON_FILEE];
    if (IsIconProgramPath(lower.c_str())) {
        // The icon is only the source of the caller's picture.
        HICON icon = Win31ExtractIcon(hInst, path, 0);
        if (!IsIcon(icon)) return builtin[ICON_FILEE];
        HBITMAP picture = MakeIconBitmap(size, icon);
        DestroyIcon(icon);
        return picture;
    }
    std::string ext;
    if (!Extension(path, &ext)) return builtin[ICON_FILE];
    ResolveIcon(path, attributes);
    std::string key = KeyOf(ext);
    int index = FindRecord(key);
    if (index >= 0) {
        HICON icon;
        {
            LockedList list;
            if (!list.get()) return builtin[ICON_FILE];
            HBITMAP kept = list.get()[index].*PictureField(size);
            if (kept) return kept;
            icon = list.get()[index].hIcon;
        }
        HBITMAP picture = MakeIconBitmap(size, icon);
        LockedList list;
        if (list.get()) list.get()[index].*PictureField(size) = picture;
        return picture;
    }
    // ResolveIcon could not grow the list: one more try, filling the record here.
    Win31Yield();
    if (!AddRecord(key)) return builtin[ICON_FILE];
    HICON icon = AssociatedIcon(path, ext);
    HBITMAP picture = MakeIconBitmap(size, icon);
    CountRecord(icon, size, picture);
    return picture;
}

#include "model/describe.h"
#include "platform/dos.h"
#include <windows.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr size_t kOutSize = 256;
constexpr size_t kShownLength = 28;

// The registered type's description, or its class name when the class has no
// key of its own, followed by one blank. Returns false when the extension is
// not registered, so that the file is read instead.
bool DescribeType(const std::string& extension, char* out, int* result) {
    HKEY root = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &root) != ERROR_SUCCESS) return false;

    char className[kOutSize] = {};
    LONG length = sizeof className;
    if (RegQueryValueA(root, ("." + extension).c_str(), className, &length) != ERROR_SUCCESS) {
        RegCloseKey(root);
        return false;
    }
    className[kOutSize - 1] = 0;

    char description[kOutSize] = {};
    lstrcpynA(description, extension.c_str(), sizeof description);
    length = sizeof description;
    const char* text;
    if (RegQueryValueA(root, className, description, &length) == ERROR_SUCCESS) {
        description[kOutSize - 1] = 0;
        text = description;
        *result = description[0] ? TYPE_DESCRIPTION : NO_DESCRIPTION;
    } else {
        text = className;
        *result = extension.empty() ? NO_DESCRIPTION : TYPE_DESCRIPTION;
    }
    RegCloseKey(root);

    // A text that fills out on its own gives up its last character to the
    // blank, which callers rely on to separate the name they append.
    size_t kept = strnlen(text, kOutSize - 2);
    std::memcpy(out, text, kept);
    out[kept] = ' ';
    out[kept + 1] = 0;
    return true;
}

// Reads exactly `size` bytes at `offset`; a short read is a failure, so
// offsets and lengths that point past the end of the file read nothing.
bool ReadAt(HANDLE file, uint64_t offset, void* buffer, DWORD size) {
    LARGE_INTEGER to;
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file, to, nullptr, FILE_BEGIN)) return false;
    DWORD got = 0;
    return ReadFile(file, buffer, size, &got, nullptr) && got == size;
}

// The first entry of the non-resident name table of the NE header.
bool ReadModuleDescription(HANDLE file, char* out) {
    char magic[2];
    if (!ReadAt(file, 0, magic, 2) || magic[0] != 'M' || magic[1] != 'Z') return false;
    uint8_t word[2];
    if (!ReadAt(file, 0x18, word, 2) || (word[0] | word[1] << 8) != 0x40) return false;

    // Offsets are unsigned 32-bit; adding to them in 64 bits keeps a huge
    // header offset from wrapping round to the start of the file.
    auto read32 = [&](uint64_t offset, uint64_t* value) {
        uint8_t b[4];
        if (!ReadAt(file, offset, b, 4)) return false;
        *value = uint64_t(b[0]) | uint64_t(b[1]) << 8 | uint64_t(b[2]) << 16 | uint64_t(b[3]) << 24;
        return true;
    };
    uint64_t header = 0, names = 0;
    if (!read32(0x3C, &header) || !read32(header + 0x2C, &names)) return false;

    uint8_t length = 0;
    if (!ReadAt(file, names, &length, 1)) return false;
    if (length && !ReadAt(file, names + 1, out, length)) return false;
    out[length] = 0;
    return true;
}

}  // namespace

int ReadDescription(const char* path, char* out) {
    if (!path || !out) return NO_DESCRIPTION;
    std::string file(path);
    file.erase(std::min(file.find(' '), file.size()));

    // The file's own name decides, never a directory above it.
    const char* name = DosPathName(file.c_str());
    if (*name && !std::strstr(name, ".exe")) {
        const char* dot = std::strrchr(name, '.');
        int result = NO_DESCRIPTION;
        if (dot && DescribeType(dot + 1, out, &result)) return result;
    }

    HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return NO_DESCRIPTION;
    bool read = ReadModuleDescription(handle, out);
    CloseHandle(handle);
    if (!read) return NO_DESCRIPTION;

    // Other formats that happen to pass the header checks read as garbage;
    // only printable ASCII is taken for a description.
    for (const char* c = out; *c; ++c) {
        unsigned char code = static_cast<unsigned char>(*c);
        if (code < 0x20 || code >= 0x80) return NO_DESCRIPTION;
    }
    if (std::strlen(out) > kShownLength) out[kShownLength] = 0;
    if (char* blank = std::strrchr(out, ' ')) blank[1] = 0;
    return PROGRAM_DESCRIPTION;
}

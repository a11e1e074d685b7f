/*
 * Builds and reads the DROPFILES blocks that carry file names with WM_DROPFILES. MakeDropBlock
 * lays out the header, then each ANSI name with its zero, then one more zero. NewDropBlock starts
 * an empty block that AddDropFile grows one name at a time, finding the list's end by walking the
 * names. DroppedFileNames reads the names back out of a received block.
 */
#include "fileops/dropblock.h"
#include <shlobj.h>
#include <cstring>
#include <shellapi.h>

std::vector<std::string> DroppedFileNames(HDROP drop, size_t maxLength) {
    std::vector<std::string> names;
    POINT point;
    DragQueryPoint(drop, &point);
    // The index 0xFFFFFFFF asks for the count of names.
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length excludes the terminating zero, which is why the buffer passed below is one
        // longer.
        UINT length = DragQueryFileA(drop, i, nullptr, 0);
        if (length == 0 || length > maxLength) continue;
        std::string name(length, '\0');
        if (DragQueryFileA(drop, i, &name[0], length + 1) != length) continue;
        char longForm[kDosMaxPath + 1];
        // The long form is taken only when DosLongPath succeeds and the result holds a backslash;
        // otherwise the name stays as it came.
        if (DosLongPath(name.c_str(), longForm, sizeof longForm) == 0 && std::strchr(longForm, '\\')) name = longForm;
        names.push_back(std::move(name));
    }
    return names;
}

HGLOBAL MakeDropBlock(const std::vector<std::string>& files, POINT point, bool inClient) {
    // Starts at 1 for the list's final zero: {"A:\X", "B"} needs 1 + 5 + 2 = 8 bytes after the
    // header. The zeroed allocation supplies that final zero.
    size_t names = 1;
    for (const std::string& file : files) names += file.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, sizeof(DROPFILES) + names);
    if (!block) return nullptr;
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    if (!header) {
        GlobalFree(block);
        return nullptr;
    }
    header->pFiles = sizeof(DROPFILES);
    header->pt = point;
    header->fNC = inClient ? FALSE : TRUE;
    header->fWide = FALSE;
    char* text = reinterpret_cast<char*>(header + 1);
    for (const std::string& file : files) {
        memcpy(text, file.c_str(), file.size() + 1);
        text += file.size() + 1;
    }
    GlobalUnlock(block);
    return block;
}

// Turns nonClient back into MakeDropBlock's inClient; the empty list is a single zero byte.
HGLOBAL NewDropBlock(POINT point, bool nonClient) { return MakeDropBlock({}, point, !nonClient); }

namespace {

// The offset of the empty name that ends a block's list, or 0 when the list
// runs past the block (not a block of ours).
size_t EndOfList(const char* block, size_t size) {
    // Each pass jumps past the next zero; a zero where a name would start ends the list. With
    // names "AB" at offset H the result is H+3. A list with no zero before the block's end gives
    // 0.
    size_t at = reinterpret_cast<const DROPFILES*>(block)->pFiles;
    while (at < size && block[at] != '\0') {
        const void* end = memchr(block + at, '\0', size - at);
        if (!end) return 0;
        at = static_cast<size_t>(static_cast<const char*>(end) - block) + 1;
    }
    return at < size ? at : 0;
}

}  // namespace

HGLOBAL AddDropFile(HGLOBAL block, const char* path) {
    if (!block || !path) return nullptr;
    const size_t length = strlen(path);
    if (length == 0) return block;  // an empty name would end the list
    size_t end = 0;
    if (const char* text = static_cast<const char*>(GlobalLock(block))) {
        const size_t size = GlobalSize(block);
        // A block smaller than its header has no list, and gets a null result below.
        if (size >= sizeof(DROPFILES)) end = EndOfList(text, size);
        GlobalUnlock(block);
    }
    if (end == 0) return nullptr;
    // The path, its NUL and the NUL that ends the list.
    HGLOBAL grown = GlobalReAlloc(block, end + length + 2, GMEM_MOVEABLE | GMEM_ZEROINIT);
    // A failed GlobalReAlloc leaves the original block as it was, still the caller's.
    if (!grown) return nullptr;
    char* text = static_cast<char*>(GlobalLock(grown));
    if (!text) return nullptr;
    memcpy(text + end, path, length);
    text[end + length] = '\0';
    text[end + length + 1] = '\0';
    GlobalUnlock(grown);
    return grown;
}

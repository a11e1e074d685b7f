#include "fileops/dropblock.h"
#include <shlobj.h>
#include <cstring>
#include <shellapi.h>

std::vector<std::string> DroppedFileNames(HDROP drop, size_t maxLength) {
    std::vector<std::string> names;
    POINT point;
    DragQueryPoint(drop, &point);
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = DragQueryFileA(drop, i, nullptr, 0);
        if (length == 0 || length > maxLength) continue;
        std::string name(length, '\0');
        if (DragQueryFileA(drop, i, &name[0], length + 1) != length) continue;
        names.push_back(std::move(name));
    }
    return names;
}

HGLOBAL MakeDropBlock(const std::vector<std::string>& files, POINT point, bool inClient) {
    size_t names = 1;
    for (const std::string& file : files) names += file.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names);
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

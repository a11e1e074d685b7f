#include "fileops/dropblock.h"
#include <shlobj.h>
#include <cstring>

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

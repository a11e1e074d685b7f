// One entry of a directory window, and the window's list of them.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

enum EntryKind : int16_t { KIND_DIRECTORY = 0, KIND_ASSOCIATED = 1, KIND_UNASSOCIATED = 2, KIND_PROGRAM = 3 };

struct DirEntry {
    RECT iconRect;        // picture, as last laid out (client coordinates)
    RECT textRect;        // text, as last laid out
    uint16_t attributes;  // DOS attribute byte
    int16_t kind;         // EntryKind
    int16_t marked;
    int16_t depth;        // backslashes in path
    int16_t dropTarget;
    int16_t dropMove;
    int16_t expanded;     // Full Display: contents listed below it
    uint16_t writeDate;   // packed DOS date
    uint16_t writeTime;   // packed DOS time
    int32_t size;
    HWND hOpenWindow;     // directory: the window already showing it
    char displayText[256];
    SIZE textExtent;
    char path[256];
    HBITMAP hBitmap;      // picture at the window's size; 0 with Internal small
    char name[256];
};

// The window's FileList: a growable array of zero-filled records, owned by the
// window through its record's hFileList field (a FileList*).
using FileList = std::vector<DirEntry>;




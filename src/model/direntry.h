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
    int64_t size;         // bytes; 64 bits, as files of 2 GB and more exist
    HWND hOpenWindow;     // directory: the window already showing it
    char displayText[MAX_PATH];
    SIZE textExtent;
    char path[MAX_PATH];  // built from long names, in their case on disk
    HBITMAP hBitmap;      // picture at the window's size; 0 with Internal small
    char name[MAX_PATH];  // the name on disk (see DosFindData::name)
};

// The window's FileList: a growable array of zero-filled records, owned by the
// window through its record's hFileList field (a FileList*).
// leftOut counts the entries of the listed directories that no name could
// reach, so the status line can say so.
struct FileList : std::vector<DirEntry> {
    using std::vector<DirEntry>::vector;
    unsigned leftOut = 0;
};




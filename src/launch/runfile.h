// One record of the FlashBack list (RunFiles): a file launched or a directory
// opened, with the time of its last use and its picture.
#pragma once
#include <windows.h>
#include <cstdint>

struct RunFileRecord {
    char name[512];   // as written: the command text or the directory path; the list's key
    int16_t kind;     // 0 directory opened, 1 file launched, others only from an edited file
    int32_t stamp;    // last use, seconds since 1 January 1970
    HBITMAP hbitmap;  // picture of the entry, 0 if none
    char text[512];   // display text: description line, copy of name, or empty
};

// Record order of the list: nonzero when a was used before b (most recent first).
int FlashBackOrder(const void* a, const void* b);

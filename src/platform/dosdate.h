// The packed DOS date and time of a directory entry, taken apart and written
// as the program shows them. Every date the program writes goes through here.
#pragma once
#include <cstddef>
#include <cstdint>

// The fields of a packed date ((year - 1980) << 9 | month << 5 | day) and
// time (hour << 11 | minute << 5 | seconds / 2), as stored: a field out of its
// range (a zero date has month 0) comes back as it is.
struct DosStamp {
    int year;  // 1980 to 2107
    int month;
    int day;
    int hour;
    int minute;
};
DosStamp UnpackDosStamp(uint16_t date, uint16_t time);

// "MM/DD/YY At HH:MM am": two digits each, the year modulo 100 (2026 shows
// as 26, 2000 as 00), the hour on the 12-hour clock with 0 o'clock as 12.
void FormatDosStamp(uint16_t date, uint16_t time, char* out, size_t outSize);

/*
 * Takes a packed DOS date and time apart into fields, and writes them as text on a 12-hour clock.
 */
#include "platform/dosdate.h"
#include <cstdio>

DosStamp UnpackDosStamp(uint16_t date, uint16_t time) {
    return DosStamp{1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F, time >> 11, (time >> 5) & 0x3F};
}

void FormatDosStamp(uint16_t date, uint16_t time, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    const DosStamp s = UnpackDosStamp(date, time);
    // Hour 0 shows as 12 am, hour 12 as 12 pm, and hour 13 as 1 pm.
    const int clock = s.hour % 12 == 0 ? 12 : s.hour % 12;
    std::snprintf(out, outSize, "%02d/%02d/%02d At %02d:%02d %cm", s.month, s.day, s.year % 100, clock, s.minute,
                  s.hour < 12 ? 'a' : 'p');
}

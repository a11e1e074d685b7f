#include "model/entrytext.h"
#include <cstdio>
#include <ctime>
#include "shell/grouping.h"
#include "platform/dos.h"
#include "platform/dosdate.h"

namespace {

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

void EntrySizeText(unsigned attributes, int64_t size, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    if (attributes & DOS_A_SUBDIR)
        out[0] = '\0';
    else
        std::snprintf(out, outSize, "%s Bytes", FormatGrouped(size));
}

void EntryDateText(uint16_t writeDate, uint16_t writeTime, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    const DosStamp stamp = UnpackDosStamp(writeDate, writeTime);
    std::tm when{};
    when.tm_year = stamp.year - 1900;
    // strftime refuses fields out of range (a zero date has month 0 and day
    // 0): Wine's run time gives no text, Windows' calls its invalid-parameter
    // handler. Such a date shows as the nearest valid one instead.
    when.tm_mon = Clamp(stamp.month, 1, 12) - 1;
    when.tm_mday = Clamp(stamp.day, 1, 31);
    when.tm_hour = Clamp(stamp.hour, 0, 23);
    when.tm_min = Clamp(stamp.minute, 0, 59);
    when.tm_sec = 0;
    if (std::strftime(out, outSize, "%B %d, %Y  %I:%M %p", &when) == 0) out[0] = '\0';
}

void EntryAttributeText(unsigned attributes, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    std::snprintf(out, outSize, "%s%s%s%s%s", (attributes & DOS_A_ARCH) ? "Modified " : "",
                  (attributes & DOS_A_HIDDEN) ? "Hidden " : "", (attributes & DOS_A_SYSTEM) ? "System " : "",
                  (attributes & DOS_A_RDONLY) ? "Read Only " : "",
                  (attributes & DOS_A_SUBDIR) ? "Directory " : "File ");
}

#include "shell/grouping.h"
#include <cstdio>

namespace {

// Room for the longest result, "2,147,483,647", and its terminating zero.
char groupBuffer[14];

}  // namespace

const char* FormatGrouped(int32_t value) {
    long v = value;
    if (v >= 1000000000L) {
        std::snprintf(groupBuffer, sizeof groupBuffer, "%ld,%03ld,%03ld,%03ld", v / 1000000000L,
                      v / 1000000L % 1000, v / 1000 % 1000, v % 1000);
    } else if (v >= 1000000L) {
        std::snprintf(groupBuffer, sizeof groupBuffer, "%ld,%03ld,%03ld", v / 1000000L, v / 1000 % 1000,
                      v % 1000);
    } else if (v >= 1000) {
        std::snprintf(groupBuffer, sizeof groupBuffer, "%ld,%03ld", v / 1000, v % 1000);
    } else {
        std::snprintf(groupBuffer, sizeof groupBuffer, "%ld", v);
    }
    return groupBuffer;
}

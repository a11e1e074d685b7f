#include "shell/grouping.h"
#include <cstdio>

namespace {

// Room for the longest result, "9,223,372,036,854,775,807", and its
// terminating zero.
char groupBuffer[32];

}  // namespace

const char* FormatGrouped(int64_t value) {
    if (value < 1000) {
        std::snprintf(groupBuffer, sizeof groupBuffer, "%lld", static_cast<long long>(value));
        return groupBuffer;
    }
    // The groups from the right, then the text reversed into the buffer.
    char reversed[sizeof groupBuffer];
    size_t length = 0;
    unsigned long long rest = static_cast<unsigned long long>(value);
    for (int digits = 0; rest; ++digits) {
        if (digits && digits % 3 == 0) reversed[length++] = ',';
        reversed[length++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    for (size_t i = 0; i < length; ++i) groupBuffer[i] = reversed[length - 1 - i];
    groupBuffer[length] = '\0';
    return groupBuffer;
}

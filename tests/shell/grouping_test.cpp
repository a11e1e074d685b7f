#include <gtest/gtest.h>
#include <climits>
#include <cstdio>
#include <string>
#include "shell/grouping.h"

namespace {

TEST(FormatGrouped, GroupsThousandsOfPositiveValuesOnly) {
    const struct {
        int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1005, "1,005"},  // inner groups keep their leading zeros
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {1000000000, "1,000,000,000"},
        {1002003004, "1,002,003,004"},
        {INT32_MAX, "2,147,483,647"},
        {-5, "-5"},
        {-5000, "-5000"},
        {INT32_MIN, "-2147483648"},
        {2147483648LL, "2,147,483,648"},  // sizes of 2 GB and more
        {5000000000LL, "5,000,000,000"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
    };
    for (const auto& c : cases) EXPECT_STREQ(FormatGrouped(c.value), c.text) << c.value;
}

TEST(FormatGrouped, ResultIsOneSharedBufferOverwrittenByTheNextCall) {
    const char* first = FormatGrouped(1000);
    const char* second = FormatGrouped(2000);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "2,000");
    // So a caller formats one number per print, as the size text does.
    char text[64];
    std::snprintf(text, sizeof text, "%s Bytes", FormatGrouped(1234567));
    EXPECT_STREQ(text, "1,234,567 Bytes");
}

}  // namespace

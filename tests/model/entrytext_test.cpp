/*
 * Checks the text forms of an entry's size, write date and time, and attributes against fixed
 * expected strings. Each formatter writes into a caller's buffer of kEntryTextSize bytes. The date
 * tests build packed DOS date and time words with two local helpers rather than reading real
 * files.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "model/entrytext.h"
#include "platform/dos.h"

namespace {

// Packs the year from 1980 up, then the month and the day into one word; PackDate(1993, 3, 5) is
// (13 << 9) | (3 << 5) | 5 = 6757.
constexpr uint16_t PackDate(int year, int month, int day) {
    return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
// Seconds are stored halved, so odd seconds are lost; PackTime(14, 7, 30) is (14 << 11) | (7 << 5)
// | 15 = 28911.
constexpr uint16_t PackTime(int hour, int minute, int second) {
    return static_cast<uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

// Directories get an empty text even when a size is passed, and the largest 32-bit size still
// groups in threes.
TEST(EntryText, SizeTextGroupsThousandsAndIsEmptyForDirectories) {
    const struct {
        unsigned attributes;
        int32_t size;
        const char* text;
    } cases[] = {
        {0, 0, "0 Bytes"},
        {DOS_A_ARCH, 999, "999 Bytes"},
        {0, 1234567, "1,234,567 Bytes"},
        {0, 0x7FFFFFFF, "2,147,483,647 Bytes"},
        {DOS_A_SUBDIR, 0, ""},
        {DOS_A_SUBDIR | DOS_A_HIDDEN, 4096, ""},
    };
    char text[kEntryTextSize];
    for (const auto& c : cases) {
        EntrySizeText(c.attributes, c.size, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.size;
    }
}

TEST(EntryText, DateTextHasMonthNameTwoBlanksAndTwelveHourClock) {
    const struct {
        uint16_t date, time;
        const char* text;
    } cases[] = {
        {PackDate(1993, 3, 5), PackTime(14, 7, 30), "March 05, 1993  02:07 PM"},
        {PackDate(1980, 1, 1), PackTime(0, 0, 0), "January 01, 1980  12:00 AM"},
        {PackDate(2024, 12, 31), PackTime(12, 59, 58), "December 31, 2024  12:59 PM"},
        {PackDate(2107, 7, 4), PackTime(11, 30, 0), "July 04, 2107  11:30 AM"},
    };
    char text[kEntryTextSize];
    for (const auto& c : cases) {
        EntryDateText(c.date, c.time, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

// The expected texts show each field held to its range: month 0 and day 0 read as January 01,
// month 15 reads as December, and a time of all ones (hour 31, minute 63) reads as 11:59 PM.
TEST(EntryText, DateTextOfFieldsOutOfRangeIsStillADate) {
    // A zero date has month 0 and day 0; packed times can say hour 31.
    char text[kEntryTextSize];
    EntryDateText(0, 0, text, sizeof text);
    EXPECT_STREQ(text, "January 01, 1980  12:00 AM");
    EntryDateText(PackDate(1990, 15, 31), 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "December 31, 1990  11:59 PM");
    // A buffer too small for the text gives an empty text, not a cut one.
    char tiny[8];
    EntryDateText(PackDate(1993, 3, 5), 0, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "");
}

// The order is Modified, Hidden, System, Read Only, then File or Directory, each word followed by
// a blank; the archive bit reads as "Modified".
TEST(EntryText, AttributeTextListsSetBitsInFixedOrder) {
    const struct {
        unsigned attributes;
        const char* text;
    } cases[] = {
        {0, "File "},
        {DOS_A_ARCH | DOS_A_RDONLY, "Modified Read Only File "},
        {DOS_A_RDONLY | DOS_A_SYSTEM | DOS_A_HIDDEN | DOS_A_ARCH, "Modified Hidden System Read Only File "},
        {DOS_A_SUBDIR, "Directory "},
        {DOS_A_SUBDIR | DOS_A_HIDDEN, "Hidden Directory "},
    };
    char text[kEntryTextSize];
    for (const auto& c : cases) {
        EntryAttributeText(c.attributes, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.attributes;
    }
}

}  // namespace

/*
 * Checks the window record accessors against windows from MakeRecordWindow: a new record reads
 * zero and keeps each field apart, freeing it makes reads zero again, and a window without a
 * record, a field outside the range, a destroyed window and a null handle all read zero.
 */
#include <gtest/gtest.h>
#include "shell/record.h"
#include "recordwindow.h"

namespace {

HWND MakeWindow(bool withRecord) { return MakeRecordWindow("t", withRecord); }

TEST(WindowRecord, NewRecordReadsZeroAndKeepsEveryFieldApart) {
    HWND w = MakeWindow(true);
    ASSERT_TRUE(w);
    // Fields are reached by casting an int, so every index from 0 to RecordFieldCount - 1 is
    // checked.
    for (int f = 0; f < RecordFieldCount; ++f) EXPECT_EQ(GetRecordWord(w, RecordField(f)), 0) << f;
    for (int f = 0; f < RecordFieldCount; ++f) SetRecordWord(w, RecordField(f), 1000 + f);
    for (int f = 0; f < RecordFieldCount; ++f) EXPECT_EQ(GetRecordWord(w, RecordField(f)), 1000 + f) << f;
    // Handles on Win64 need every bit of the field.
    const RecordWord wide = static_cast<RecordWord>(0x7FFF12345678LL);
    SetRecordWord(w, hFont, wide);
    EXPECT_EQ(GetRecordWord(w, hFont), wide);
    // The window was created with no extended style, so this bit was set while its record was
    // made.
    EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, WS_EX_ACCEPTFILES);
    FreeWindowRecord(w);
    // The window still exists here; only its record is gone.
    EXPECT_EQ(GetRecordWord(w, hFont), 0);
    DestroyWindow(w);
}

TEST(WindowRecord, WindowWithoutRecordReadsZeroAndIgnoresWrites) {
    HWND w = MakeWindow(false);
    ASSERT_TRUE(w);
    SetRecordWord(w, Type, 2);
    EXPECT_EQ(GetRecordWord(w, Type), 0);
    FreeWindowRecord(w);  // nothing to free, nothing said
    DestroyWindow(w);
}

TEST(WindowRecord, DeadWindowAndBadFieldReadZero) {
    HWND w = MakeWindow(true);
    // RecordFieldCount and -1 lie just past either end of the field range.
    SetRecordWord(w, RecordField(RecordFieldCount), 5);
    EXPECT_EQ(GetRecordWord(w, RecordField(RecordFieldCount)), 0);
    EXPECT_EQ(GetRecordWord(w, RecordField(-1)), 0);
    FreeWindowRecord(w);
    DestroyWindow(w);
    EXPECT_EQ(GetRecordWord(w, Type), 0);
    EXPECT_EQ(GetRecordWord(nullptr, Type), 0);
}

}  // namespace

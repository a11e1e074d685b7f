#include <gtest/gtest.h>
#include "shell/record.h"

namespace {

LRESULT CALLBACK RecordTestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        if (create->lpCreateParams) AllocateWindowRecord(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MakeWindow(bool withRecord) {
    static ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordTestProc;
        wc.cbWndExtra = kRecordWindowExtra;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TarnRecordTest";
        return RegisterClassA(&wc);
    }();
    EXPECT_NE(atom, 0);
    return CreateWindowA("TarnRecordTest", "t", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                         GetModuleHandleA(nullptr), withRecord ? reinterpret_cast<void*>(1) : nullptr);
}

TEST(WindowRecord, NewRecordReadsZeroAndKeepsEveryFieldApart) {
    HWND w = MakeWindow(true);
    ASSERT_TRUE(w);
    for (int f = 0; f < RecordFieldCount; ++f) EXPECT_EQ(GetRecordWord(w, RecordField(f)), 0) << f;
    for (int f = 0; f < RecordFieldCount; ++f) SetRecordWord(w, RecordField(f), 1000 + f);
    for (int f = 0; f < RecordFieldCount; ++f) EXPECT_EQ(GetRecordWord(w, RecordField(f)), 1000 + f) << f;
    // Handles on Win64 need every bit of the field.
    const RecordWord wide = static_cast<RecordWord>(0x7FFF12345678LL);
    SetRecordWord(w, hFont, wide);
    EXPECT_EQ(GetRecordWord(w, hFont), wide);
    EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, WS_EX_ACCEPTFILES);
    FreeWindowRecord(w);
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
    SetRecordWord(w, RecordField(RecordFieldCount), 5);
    EXPECT_EQ(GetRecordWord(w, RecordField(RecordFieldCount)), 0);
    EXPECT_EQ(GetRecordWord(w, RecordField(-1)), 0);
    FreeWindowRecord(w);
    DestroyWindow(w);
    EXPECT_EQ(GetRecordWord(w, Type), 0);
    EXPECT_EQ(GetRecordWord(nullptr, Type), 0);
}

}  // namespace

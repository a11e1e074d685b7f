// The program's resources as the code finds them: every named icon, cursor,
// bitmap, menu, dialog and accelerator loads from the module, with the
// formats, ids and texts the code relies on.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "resources/dialogs.h"

namespace {

// Resources are looked up in the running executable, so they must be linked into the test binary.
HMODULE Module() { return GetModuleHandleA(nullptr); }

// The raw bytes of a resource, or nullptr.
const BYTE* RawResource(const char* name, LPCSTR type, DWORD* size = nullptr) {
    // Returns nullptr when the resource is not found or not loaded. The size is written whenever a
    // size pointer is given and the resource was found.
    HRSRC info = FindResourceA(Module(), name, type);
    if (!info) return nullptr;
    HGLOBAL data = LoadResource(Module(), info);
    if (size) *size = SizeofResource(Module(), info);
    return data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
}

#pragma pack(push, 2)
// Packing 2 matches the 14-byte entry layout inside group resources. Without it, the DWORD would
// be padded and every entry after the first would be misread.
struct GroupIconEntry {  // one entry of an RT_GROUP_ICON resource
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
// The bitCount field of each entry is compared with 1 in the cursor test.
struct GroupCursorEntry {  // one entry of an RT_GROUP_CURSOR resource
    WORD width, height;  // height counts both masks
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// A group resource starts with three WORDs, and the third is the entry count, so entries begin at
// byte 6. The entries are copied out, and the vector is empty when the resource is missing.
template <typename Entry>
std::vector<Entry> GroupEntries(const char* name, LPCSTR type) {
    std::vector<Entry> entries;
    const BYTE* raw = RawResource(name, type);
    if (!raw) return entries;
    WORD count = reinterpret_cast<const WORD*>(raw)[2];
    const Entry* first = reinterpret_cast<const Entry*>(raw + 6);
    entries.assign(first, first + count);
    return entries;
}

// A 32-bit top-down pixel buffer with a memory DC drawing into it.
class Canvas {
public:
    // The negative height makes the DIB top-down, so row 0 of bits_ is the top row.
    Canvas(int width, int height) : width_(width) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
    }
    // The old object is selected back before the bitmap is deleted, because a bitmap still
    // selected into a DC cannot be deleted.
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    // Only the width is stored, so the rectangle uses a height of 4096 and the fill is clipped to
    // the bitmap's real height.
    void Fill(COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, width_, 4096};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    // GdiFlush finishes pending GDI drawing before the pixels are read. Each 32-bit pixel holds
    // blue in the low byte, so the shifts rebuild an RGB COLORREF.
    COLORREF At(int x, int y) const {
        GdiFlush();
        DWORD p = bits_[y * width_ + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int width_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    DWORD* bits_ = nullptr;
};

// ------------------------------------------------------------------ icons --

const char* const kIcons[] = {"TARN",   "DISKREMOVABLE", "DISKHARD", "DISKREMOTE", "FOLDER",
                              "PFOLDER", "SELFOLDER",    "FILE",     "FILEA",      "FILEE"};

// GetIconInfo returns new bitmaps that the caller deletes. hbmColor is checked because a
// monochrome icon has none. The group must hold a 32x32 entry at 4 bits per pixel, which means 16
// colours.
TEST(Icons, EachHasA32By32SixteenColourImage) {
    for (const char* name : kIcons) {
        SCOPED_TRACE(name);
        HICON icon = LoadIconA(Module(), name);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        EXPECT_TRUE(info.fIcon);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);

        auto entries = GroupEntries<GroupIconEntry>(name, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
        bool found = std::any_of(entries.begin(), entries.end(), [](const GroupIconEntry& e) {
            return e.width == 32 && e.height == 32 && e.bitCount == 4;
        });
        EXPECT_TRUE(found) << "no 32x32 image with 4 bits per pixel";
    }
}

// Icons are drawn over the window colour: the mask must let the ground show
// around the picture and cover it inside.
TEST(Icons, MaskLeavesCornersTransparentAndCoversTheMiddle) {
    // The ground is magenta. The corners at (0,0) and (31,0) must keep it, and the centre at
    // (16,16) must be drawn over.
    const COLORREF ground = RGB(255, 0, 255);
    for (const char* name : kIcons) {
        SCOPED_TRACE(name);
        HICON icon = LoadIconA(Module(), name);
        ASSERT_NE(icon, nullptr);
        Canvas canvas(32, 32);
        canvas.Fill(ground);
        ASSERT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL));
        EXPECT_EQ(canvas.At(0, 0), ground);
        EXPECT_EQ(canvas.At(31, 0), ground);
        EXPECT_NE(canvas.At(16, 16), ground);
    }
}

// ---------------------------------------------------------------- cursors --

struct CursorRow {
    // The expected hotspot of each cursor; all but one sit at the top-left corner.
    const char* name;
    DWORD hotX, hotY;
};
const CursorRow kCursors[] = {
    {"DRPFIL_NOTALLOWED", 15, 15}, {"DRPFIL_SINGLE", 0, 0},   {"DRPFIL_MULTIPLE", 0, 0},
    {"MOVFIL_SINGLE", 0, 0},       {"MOVFIL_MULTIPLE", 0, 0},
};

TEST(Cursors, EachIsAMonochromeCursorWithItsHotspotOnTheShape) {
    for (const CursorRow& row : kCursors) {
        SCOPED_TRACE(row.name);
        HCURSOR cursor = LoadCursorA(Module(), row.name);
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, row.hotX);
        EXPECT_EQ(info.yHotspot, row.hotY);

        // The AND mask (top half of a monochrome mask) is 0 where the
        // cursor draws: at the hotspot, and not in the far corner.
        BITMAP mask{};
        // The cursor must be 32 pixels wide. Its mask bitmap is twice the cursor's height, with
        // the AND half on top.
        GetObjectA(info.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(mask.bmWidth, 32);
        // GetDIBits writes the two-entry palette of a 1-bit DIB after the header, so the header
        // and palette are allocated together.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[2];
        } bmi{};
        bmi.header.biSize = sizeof bmi.header;
        bmi.header.biWidth = mask.bmWidth;
        // The negative height reads rows top-down, so rows 0..31 are the AND half.
        bmi.header.biHeight = -mask.bmHeight;
        bmi.header.biPlanes = 1;
        bmi.header.biBitCount = 1;
        // 32 pixels at 1 bit are 4 bytes per row, which is already DWORD-aligned, so a row is
        // exactly 4 bytes.
        std::vector<BYTE> bits(4 * mask.bmHeight);
        HDC dc = GetDC(nullptr);
        ASSERT_EQ(GetDIBits(dc, info.hbmMask, 0, mask.bmHeight, bits.data(),
                            reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS),
                  mask.bmHeight);
        ReleaseDC(nullptr, dc);
        // Bit 7 is the leftmost pixel of a byte. For example, x = 15 falls in byte 1 at shift 7 -
        // 7 = 0.
        auto andBit = [&](int x, int y) { return (bits[y * 4 + x / 8] >> (7 - x % 8)) & 1; };
        EXPECT_EQ(andBit(row.hotX, row.hotY), 0) << "hotspot on a transparent pixel";
        EXPECT_EQ(andBit(31, 0), 1) << "corner not transparent";
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);

        // The group must hold exactly one entry, 32 wide, 64 high for both masks, at 1 bit per
        // pixel.
        auto entries = GroupEntries<GroupCursorEntry>(row.name, MAKEINTRESOURCEA(12) /* RT_GROUP_CURSOR */);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].width, 32);
        EXPECT_EQ(entries[0].height, 64);
        EXPECT_EQ(entries[0].bitCount, 1);
    }
}

// ------------------------------------------------------------ SMLICO strip --

TEST(SmallPictures, StripIs105By16WithFourBitsPerPixel) {
    // The loaded bitmap and the raw header must both be 105 by 16. The raw header must also give 4
    // bits per pixel.
    HBITMAP strip = LoadBitmapA(Module(), "SMLICO");
    ASSERT_NE(strip, nullptr);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectA(strip, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 105);
    EXPECT_EQ(bm.bmHeight, 16);
    DeleteObject(strip);

    const BYTE* raw = RawResource("SMLICO", MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    ASSERT_NE(raw, nullptr);
    BITMAPINFOHEADER header;
    memcpy(&header, raw, sizeof header);
    EXPECT_EQ(header.biWidth, 105);
    EXPECT_EQ(header.biHeight, 16);
    EXPECT_EQ(header.biBitCount, 4);
}

// The painter copies 18 x 16 pixels from each cell's x, although the cells
// lie 16 to 19 pixels apart: no picture may show up inside a neighbour's copy.
TEST(SmallPictures, CellsHoldTheirPicturesWithoutBleedingIntoNeighbours) {
    // The cells start at these x positions, and each is copied 18 columns wide. The last copy runs
    // from 84 to 101.
    const int cells[] = {0, 16, 32, 48, 65, 84};
    const int count = sizeof cells / sizeof cells[0];
    HBITMAP strip = LoadBitmapA(Module(), "SMLICO");
    ASSERT_NE(strip, nullptr);
    Canvas canvas(105, 16);
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(source, strip);
    BitBlt(canvas.dc(), 0, 0, 105, 16, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(strip);

    // Column 104 lies beyond the last copy, so its top pixel serves as the strip's ground.
    const COLORREF ground = canvas.At(104, 0);
    EXPECT_EQ(ground, RGB(255, 255, 255)) << "the strip's ground is the window colour";
    auto inked = [&](int x) {
        for (int y = 0; y < 16; ++y)
            if (canvas.At(x, y) != ground) return true;
        return false;
    };
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(cells[i]);
        // For example, at cell 0 end is 18 and own is 16, so columns 16 and 17 must be blank. At
        // cell 65 own is 84, past end 83, so that loop checks nothing.
        int end = std::min(cells[i] + 18, 105);
        int own = i + 1 < count ? cells[i + 1] : end;
        bool any = false;
        for (int x = cells[i]; x < own; ++x) any = any || inked(x);
        EXPECT_TRUE(any) << "empty cell";
        // The copy of cell i reaches into cell i + 1 (and the copy of the
        // cell before reaches into this one): those columns stay blank.
        for (int x = own; x < end; ++x) {
            EXPECT_FALSE(inked(x)) << "column " << x;
        }
        // This checks the columns that the previous cell's copy covers. For example, at cell 65
        // the copy from 48 ends at 66, so column 65 must be blank. At cell 84 the copy from 65
        // ends at 83, so nothing is checked.
        for (int x = cells[i]; i > 0 && x < std::min(cells[i - 1] + 18, 105); ++x) {
            EXPECT_FALSE(inked(x)) << "column " << x;
        }
    }

    // The two red triangles of Full Display: at 65 pointing right (columns
    // get shorter to the right), at 84 pointing down (rows get shorter).
    auto redInColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < 16; ++y) n += canvas.At(x, y) == RGB(255, 0, 0);
        return n;
    };
    auto redInRow = [&](int y, int from) {
        int n = 0;
        for (int x = from; x < std::min(from + 18, 105); ++x) n += canvas.At(x, y) == RGB(255, 0, 0);
        return n;
    };
    std::vector<int> columns, rows;
    // Only columns with red are kept, so the sequences hold just the triangles' own columns and
    // rows.
    for (int x = 65; x < 83; ++x)
        if (int n = redInColumn(x)) columns.push_back(n);
    for (int y = 0; y < 16; ++y)
        if (int n = redInRow(y, 84)) rows.push_back(n);
    ASSERT_GE(columns.size(), 3u);
    ASSERT_GE(rows.size(), 3u);
    // Sorted when read in reverse means the counts never grow. The front > back check then
    // requires the shape to actually shrink.
    EXPECT_TRUE(std::is_sorted(columns.rbegin(), columns.rend())) << "triangle at 65 does not point right";
    EXPECT_GT(columns.front(), columns.back());
    EXPECT_TRUE(std::is_sorted(rows.rbegin(), rows.rend())) << "triangle at 84 does not point down";
    EXPECT_GT(rows.front(), rows.back());
}

// ------------------------------------------------------------ accelerators --

TEST(Accelerators, MyAccHoldsTheDirectoryWindowKeys) {
    using Row = std::tuple<int, int, int>;  // flags, key, command
    // Flag sets for Ctrl, Alt and plain virtual keys. The '/' and '\\' rows carry no FVIRTKEY, so
    // their keys are characters.
    const BYTE ctrl = FVIRTKEY | FCONTROL | FNOINVERT, alt = FVIRTKEY | FALT | FNOINVERT, key = FVIRTKEY | FNOINVERT;
    // Commands 2350, 2352, 105, 202 and 203 match the ids of Delete Marked, Update Window,
    // Copy..., Mark All and Un-Mark All in the menu tests. Delete and Ctrl+X share 2350.
    std::vector<Row> expected = {
        {FALT | FNOINVERT, '/', IDM_MARKALL},
        {FALT | FNOINVERT, '\\', IDM_UNMARKALL},
        {ctrl, 0xBF /* VK_OEM_2 */, IDM_MARKALL},
        {ctrl, 0xDC /* VK_OEM_5 */, IDM_UNMARKALL},
        {ctrl, 'C', 105},
        {alt, 'M', 202},
        {alt, 'U', 203},
        {key, VK_DELETE, 2350},
        {key, VK_ESCAPE, 2367},
        {key, VK_F1, 2},
        {key, VK_F5, 2352},
        {key, VK_RETURN, 2366},
        {ctrl, 'X', 2350},
    };
    HACCEL table = LoadAcceleratorsA(Module(), "MyAcc");
    ASSERT_NE(table, nullptr);
    int count = CopyAcceleratorTableA(table, nullptr, 0);
    std::vector<ACCEL> entries(count);
    CopyAcceleratorTableA(table, entries.data(), count);
    std::vector<Row> actual;
    // Only the low seven flag bits are kept, so any high bit does not make the comparison fail.
    for (const ACCEL& a : entries) actual.emplace_back(a.fVirt & 0x7F, a.key, a.cmd);
    // Both lists are sorted, so the table's order does not matter, but duplicates and extra rows
    // do.
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

// An accelerator reaches the window the key went to as WM_COMMAND.
LRESULT CALLBACK CommandRecorder(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Stores the command id in GWLP_USERDATA, so the test can read it after TranslateAcceleratorA
    // has dispatched WM_COMMAND synchronously.
    if (msg == WM_COMMAND) SetWindowLongPtrA(hwnd, GWLP_USERDATA, LOWORD(wParam));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST(Accelerators, F5AndEnterBecomeTheirCommands) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CommandRecorder;
    wc.hInstance = Module();
    wc.lpszClassName = "TarnAccelTest";
    RegisterClassA(&wc);
    HWND window = CreateWindowA("TarnAccelTest", "", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, Module(), nullptr);
    ASSERT_NE(window, nullptr);
    HACCEL table = LoadAcceleratorsA(Module(), "MyAcc");
    // The user data is reset to 0 before each key, so a command left over from the previous key
    // cannot pass. The message's lParam of 1 is a repeat count of one.
    for (auto [vk, command] : {std::pair<int, int>{VK_F5, 2352}, {VK_RETURN, 2366}, {VK_DELETE, 2350}}) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        MSG msg{window, WM_KEYDOWN, static_cast<WPARAM>(vk), 1, 0, {}};
        EXPECT_TRUE(TranslateAcceleratorA(window, table, &msg)) << vk;
        EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), command) << vk;
    }
    DestroyWindow(window);
}

// ------------------------------------------------------------------ menus --

struct MenuRow {
    const char* text;  // nullptr: separator; "": an information line, blank until filled
    UINT id;
};

// Reserving count strings first keeps emplace_back from reallocating, so the c_str pointers stored
// in rows stay valid. The caller must keep texts alive while using the rows. Separators get
// nullptr text.
std::vector<MenuRow> ReadPopup(HMENU popup, std::vector<std::string>& texts) {
    std::vector<MenuRow> rows;
    texts.clear();
    int count = GetMenuItemCount(popup);
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        char text[128] = "";
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        mii.dwTypeData = text;
        mii.cch = sizeof text;
        GetMenuItemInfoA(popup, i, TRUE, &mii);
        if (mii.fType & MFT_SEPARATOR) {
            texts.emplace_back();
            rows.push_back({nullptr, mii.wID});
        } else {
            texts.emplace_back(text);
            rows.push_back({texts.back().c_str(), mii.wID});
        }
    }
    return rows;
}

// The loaded menu must hold a single popup, whose items are compared row by row. An empty expected
// text accepts either an empty string or a separator, but the id must still match.
void ExpectMenu(const char* name, const std::vector<MenuRow>& expected) {
    SCOPED_TRACE(name);
    HMENU menu = LoadMenuA(Module(), name);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> texts;
    std::vector<MenuRow> actual = ReadPopup(popup, texts);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        if (!expected[i].text) {
            EXPECT_EQ(actual[i].text, nullptr) << "expected a separator";
            continue;
        }
        if (!*expected[i].text) {
            // Wine shows an item without text as a separator; only the
            // command number matters until the line is filled in.
            if (actual[i].text) {
                EXPECT_STREQ(actual[i].text, "");
            }
            EXPECT_EQ(actual[i].id, expected[i].id);
            continue;
        }
        ASSERT_NE(actual[i].text, nullptr) << "unexpected separator";
        EXPECT_STREQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].id, expected[i].id);
    }
    DestroyMenu(menu);
}

TEST(Menus, EntryMenuHasItsItemsInOrder) {
    ExpectMenu("RIGHTMENU", {{nullptr, 0},
                             {"Run...", 2363},
                             {"Rename...", 2354},
                             {"Associate...", 2364},
                             {"Copy...", 105},
                             {"Delete...", 106},
                             {"Delete Marked", 2350},
                             {nullptr, 0},
                             {"Update Window", 2352},
                             {"Create Directory...", 2353},
                             {nullptr, 0},
                             {"Mark All", 202},
                             {"Un-Mark All", 203},
                             {nullptr, 0},
                             {"Archive", 2360},
                             {"Read Only", 2357},
                             {"Hidden", 2358},
                             {"System", 2359},
                             {nullptr, 0},
                             {"", 2356},
                             {"", 2361},
                             {"", 2362}});
}

TEST(Menus, AreaMenuHasItsItemsInOrder) {
    ExpectMenu("RIGHTMENU2", {{nullptr, 0},
                              {"Run...", 2363},
                              {"Associate...", 2364},
                              {"Copy...", 105},
                              {"Delete...", 106},
                              {nullptr, 0},
                              {"Update Window", 2352},
                              {"Create Directory...", 2353},
                              {nullptr, 0},
                              {"Mark All", 202},
                              {"Un-Mark All", 203}});
}

// The entry menu's last three lines start empty and are filled by command
// number each time the menu is shown.
TEST(Menus, EntryMenuInformationLinesCanBeFilledByCommand) {
    // Each line is changed by command into an enabled string and read back. The last item must be
    // the date line, and the size line may no longer be a separator or grayed.
    HMENU menu = LoadMenuA(Module(), "RIGHTMENU");
    ASSERT_NE(menu, nullptr);
    HMENU popup = GetSubMenu(menu, 0);
    const std::pair<UINT, const char*> lines[] = {
        {IDM_SIZELINE, "Size: 9,999 Bytes"}, {IDM_DATETITLE, "Created On"}, {IDM_DATELINE, "03/05/93 At 12:05 am"}};
    for (auto [id, text] : lines) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(ModifyMenuA(popup, id, MF_BYCOMMAND | MF_STRING | MF_ENABLED, id, text));
        char back[64] = "";
        GetMenuStringA(popup, id, back, sizeof back, MF_BYCOMMAND);
        EXPECT_STREQ(back, text);
    }
    int count = GetMenuItemCount(popup);
    EXPECT_EQ(GetMenuItemID(popup, count - 1), static_cast<UINT>(IDM_DATELINE));
    EXPECT_EQ(GetMenuState(popup, IDM_SIZELINE, MF_BYCOMMAND) & (MF_SEPARATOR | MF_GRAYED), 0u);
    DestroyMenu(menu);
}

// ---------------------------------------------------------------- dialogs --

INT_PTR CALLBACK TrivialDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The kind tells which window class and button type the dialog test expects of a control.
enum Kind { kEdit, kStatic, kPush, kDefPush, kRadio };

// A control the code looks up by id, with the kind it takes it for. Edits
// say which case they convert to: the path dialogs' 101 makes what is typed
// lower case, 201 keeps it.
struct ControlRow {
    int id;
    Kind kind;
    DWORD caseStyle = 0;  // ES_LOWERCASE, ES_UPPERCASE or 0 (the case typed)
};

struct DialogRow {
    const char* name;
    // Compared with the DM_GETDEFID answer, which packs the id with DC_HASDEFID in the high word.
    int defaultId;  // what Enter presses
    std::vector<ControlRow> controls;
};

const std::vector<DialogRow>& Dialogs() {
    static const std::vector<DialogRow> rows = {
        {DLG_RUNMENU, IDC_OK,
         {{IDC_RUN_COMMAND, kEdit, ES_LOWERCASE},
          {IDC_RUN_RUN, kRadio},
          {IDC_RUN_PRINT, kRadio},
          {IDC_OK, kDefPush},
          {IDC_RUN_BROWSE, kPush},
          {IDC_EXIT, kPush}}},
        {DLG_COPYMENU, IDC_OK,
         {{IDC_PATH_SOURCE, kEdit},
          {IDC_PATH_TO, kStatic},
          {IDC_PATH_EDIT, kEdit, ES_LOWERCASE},
          {IDC_OK, kDefPush},
          {IDC_EXIT, kPush}}},
        {DLG_RENAMEMENU, IDC_OK,
         {{IDC_PATH_SOURCE, kEdit},
          {IDC_PATH_TO, kStatic},
          {IDC_PATH_EDIT, kEdit, ES_LOWERCASE},
          {IDC_OK, kDefPush},
          {IDC_EXIT, kPush}}},
        {DLG_DELETEMENU, IDC_OK, {{IDC_PATH_EDIT, kEdit, ES_LOWERCASE}, {IDC_OK, kDefPush}, {IDC_EXIT, kPush}}},
        {DLG_NEWDIRMENU, IDC_OK, {{IDC_PATH_EDIT, kEdit, ES_LOWERCASE}, {IDC_OK, kDefPush}, {IDC_EXIT, kPush}}},
        {DLG_ASSOCMENU, IDC_OK,
         {{IDC_ASSOC_COMMAND, kEdit, ES_LOWERCASE},
          {IDC_ASSOC_WITH, kStatic},
          {IDC_ASSOC_EXT, kEdit, ES_UPPERCASE},
          {IDC_ASSOC_DESC, kEdit},
          {IDC_OK, kDefPush},
          {IDC_ASSOC_BROWSE, kPush},
          {IDC_EXIT, kPush}}},
        {DLG_COPYABORT, IDC_COPY_STOP,
         {{IDC_COPY_STOP, kDefPush},
          {IDC_COPY_CANCEL, kPush},
          {IDC_COPY_ICON, kStatic},
          {IDC_COPY_SOURCE, kStatic},
          {IDC_COPY_DEST, kStatic},
          {IDC_COPY_PERCENT, kStatic},
          {IDC_COPY_PHASE, kStatic}}},
    };
    return rows;
}

// Lower-cases the class name, so "Edit" and "EDIT" compare alike.
std::string ClassOf(HWND w) {
    char name[64] = "";
    GetClassNameA(w, name, sizeof name);
    std::string s(name);
    std::transform(s.begin(), s.end(), s.begin(), [](char c) { return static_cast<char>(tolower(c)); });
    return s;
}

TEST(Dialogs, EachDialogHoldsTheControlsTheCodeLooksUp) {
    for (const DialogRow& row : Dialogs()) {
        SCOPED_TRACE(row.name);
        // TrivialDialogProc handles nothing, so the dialog shows only what its template defines.
        HWND dlg = CreateDialogParamA(Module(), row.name, nullptr, TrivialDialogProc, 0);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(SendMessageA(dlg, DM_GETDEFID, 0, 0), MAKELONG(row.defaultId, DC_HASDEFID));
        for (const ControlRow& c : row.controls) {
            SCOPED_TRACE(c.id);
            HWND item = GetDlgItem(dlg, c.id);
            ASSERT_NE(item, nullptr);
            const DWORD style = static_cast<DWORD>(GetWindowLongA(item, GWL_STYLE));
            EXPECT_EQ(ClassOf(item), c.kind == kEdit ? "edit" : c.kind == kStatic ? "static" : "button");
            if (c.kind == kEdit) {
                EXPECT_EQ(style & (ES_LOWERCASE | ES_UPPERCASE), c.caseStyle);
            }
            // 0xFFFFFFFF marks the edits and statics, whose button type is not checked.
            const DWORD buttonType = c.kind == kPush      ? BS_PUSHBUTTON
                                     : c.kind == kDefPush ? BS_DEFPUSHBUTTON
                                     : c.kind == kRadio   ? BS_AUTORADIOBUTTON
                                                          : 0xFFFFFFFF;
            if (buttonType != 0xFFFFFFFF) {
                EXPECT_EQ(style & BS_TYPEMASK, buttonType);
            }
            if (c.id == IDC_COPY_ICON) {
                EXPECT_EQ(style & SS_TYPEMASK, DWORD(SS_ICON)) << "takes STM_SETICON";
            }
        }
        DestroyWindow(dlg);
    }
}

// The Run dialog's two choices form one group, so selecting Print clears Run.
TEST(Dialogs, RunAndPrintAreOneRadioGroup) {
    HWND dlg = CreateDialogParamA(Module(), DLG_RUNMENU, nullptr, TrivialDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    CheckDlgButton(dlg, IDC_RUN_RUN, BST_CHECKED);
    // BM_CLICK on an automatic radio button checks it and clears the other buttons of its group.
    SendDlgItemMessageA(dlg, IDC_RUN_PRINT, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RUN_PRINT), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RUN_RUN), static_cast<UINT>(BST_UNCHECKED));
    DestroyWindow(dlg);
}

// --------------------------------------------------------------- version --

TEST(Version, FileVersionReads1000) {
    char path[MAX_PATH];
    GetModuleFileNameA(Module(), path, sizeof path);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
    // MAKELONG(0, 1) puts 1 in the high word and 0 in the low one, for major 1, minor 0. Together
    // with an LS part of 0 this reads 1.0.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
}

}  // namespace

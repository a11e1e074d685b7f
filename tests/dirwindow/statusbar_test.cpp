/*
 * Tests the directory window's status line: how counts of files, folders, marked entries, hidden
 * entries and free space are composed into the shared statusText buffer, how the free-space figure
 * is cached per drive, how progress lines are written, and how the status bar is painted. A fake
 * free-space query replaces lpfnDiskFree so each test sets the answer and counts the calls.
 * Windows carry hand-made FileLists in their record words, and Keep members put the program's
 * globals back after each test. Drawing is checked by painting into a memory bitmap or a shown
 * child window and reading pixels back.
 */
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <string>
#include <vector>
#include "dirwindow/dirwindow.h"
#include "dirwindow/statusbar.h"
#include "keep.h"
#include "model/scan.h"
#include "recordwindow.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "tempdir.h"

namespace {

// --- A free-space query under the test's control ---

struct FakeDisk {
    // calls counts queries, lastDrive holds the drive number of the latest one, and result is what
    // the fake returns; answer is copied out only when result is zero.
    int calls = 0;
    unsigned lastDrive = 0;
    int result = 0;
    DosDiskFree answer;
} fakeDisk;

// Records every query, so tests can tell a cached figure from a fresh one; on a nonzero result the
// caller's buffer is left untouched.
int FakeDiskFree(unsigned drive, DosDiskFree* out) {
    ++fakeDisk.calls;
    fakeDisk.lastDrive = drive;
    if (fakeDisk.result == 0) *out = fakeDisk.answer;
    return fakeDisk.result;
}

// Free bytes are the product of the three factors, so SetUp's 1250 × 8 × 500 gives 5,000,000
// bytes, shown as 5,000 KB.
void AnswerFreeBytes(uint32_t clusters, uint32_t sectorsPerCluster, uint32_t bytesPerSector) {
    fakeDisk.result = 0;
    fakeDisk.answer.avail_clusters = clusters;
    fakeDisk.answer.sectors_per_cluster = sectorsPerCluster;
    fakeDisk.answer.bytes_per_sector = bytesPerSector;
}

// --- Entries made by hand ---

struct Spec {
    bool folder;
    int64_t size;
    bool marked;
};
// The folder's size parameter exists only to show that a folder's size stays out of the byte sum.
constexpr Spec Folder(bool marked = false, int32_t size = 0) { return {true, size, marked}; }
constexpr Spec File(int64_t size, bool marked = false) { return {false, size, marked}; }

// Folders get the subdirectory attribute and directory kind; files get the archive attribute; each
// kind shares one fixed path.
FileList MakeList(const std::vector<Spec>& specs) {
    FileList list(specs.size());
    for (size_t i = 0; i < specs.size(); ++i) {
        DirEntry& entry = list[i];
        entry.attributes = specs[i].folder ? DOS_A_SUBDIR : DOS_A_ARCH;
        entry.kind = specs[i].folder ? KIND_DIRECTORY : KIND_UNASSOCIATED;
        entry.size = specs[i].size;
        entry.marked = specs[i].marked;
        lstrcpyA(entry.path, specs[i].folder ? "c:\\work\\.." : "c:\\work\\file.txt");
    }
    return list;
}

// Directory windows with hand-made lists, and the status state of the program
// put back afterwards.
class StatusLine : public ::testing::Test {
protected:
    // The fake's record is reset before AnswerFreeBytes, since the reset zeroes the answer;
    // ForgetFreeSpace and the emptied text make the first Compose ask the fake afresh.
    void SetUp() override {
        lpfnDiskFree = FakeDiskFree;
        fakeDisk = FakeDisk{};
        AnswerFreeBytes(1250, 8, 500);  // 5,000,000 bytes
        ForgetFreeSpace();
        freeSpaceText[0] = '\0';
    }
    // Each list is released through the handle and count stored in the window's record before its
    // window is destroyed.
    void TearDown() override {
        for (HWND window : windows_) {
            ReleaseFileList(GetRecordWord(window, hFileList), GetRecordWord(window, nFiles));
            DestroyWindow(window);
        }
    }

    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void; the list lives on the heap and is reached only through the record word, with windows_
    // remembering the window for TearDown.
    HWND Window(const char* title, const std::vector<Spec>& specs) {
        HWND window = MakeRecordWindow(title);
        EXPECT_NE(window, nullptr);
        windows_.push_back(window);
        FileList* list = new FileList(MakeList(specs));
        SetRecordWord(window, hFileList, reinterpret_cast<RecordWord>(list));
        SetRecordWord(window, nFiles, static_cast<RecordWord>(list->size()));
        return window;
    }
    // ComposeStatusText writes into the global statusText, so the text is copied out before
    // another call overwrites it.
    std::string Compose(HWND window) {
        ComposeStatusText(window);
        return statusText;
    }

    // Members are destroyed after TearDown, so these restore the buffers, the cached drive and the
    // real query once each test is over.
    Keep<char[kStatusTextSize]> keptText_{statusText};
    Keep<char[48]> keptFree_{freeSpaceText};
    Keep<char> keptDrive_{freeSpaceDrive};
    Keep<decltype(lpfnDiskFree)> keptQuery_{lpfnDiskFree};
    std::vector<HWND> windows_;
};

// Every case uses drive C, so after SetUp's forget only the first case queries and the rest reuse
// the 5,000 KB figure; "sums beyond 32 bits" adds 2 × 2,147,483,647 = 4,294,967,294.
TEST_F(StatusLine, EachKindOfWindowGetsItsLine) {
    const struct {
        const char* what;
        std::vector<Spec> entries;
        const char* line;
    } cases[] = {
        {"subdirectory holding only ..", {Folder()}, "1 Folder(s), 0 Bytes Used"},
        {"empty root", {}, "No Files Or Folders"},
        {"files only", {File(100), File(2000)}, "2 File(s), 2,100 Bytes Used"},
        {"files and folders", {Folder(), File(1500)}, "1 File(s), 1 Folder(s), 1,500 Bytes Used"},
        {"a folder's size is not counted", {Folder(false, 4096), File(7)}, "1 File(s), 1 Folder(s), 7 Bytes Used"},
        {"second of two files marked", {File(1000), File(2000, true)}, "1 Of 2 Selected File(s), 2,000 Bytes"},
        {"file marked beside folders",
         {Folder(), Folder(), File(10, true), File(20)},
         "1 Of 2 Selected File(s), 10 Bytes, 2 Folder(s)"},
        {"one file and one folder marked",
         {Folder(true), Folder(), File(1000, true), File(2000), File(3000)},
         "1 Of 3 Selected File(s), 1,000 Bytes, 1 Of 2 Folder(s) Also Selected"},
        {"only a folder marked", {Folder(true), File(5)}, "0 Of 1 Selected File(s), 0 Bytes, 1 Of 1 Folder(s) Also Selected"},
        {"sums beyond 32 bits", {File(INT32_MAX), File(INT32_MAX)}, "2 File(s), 4,294,967,294 Bytes Used"},
        {"marked sums beyond 32 bits",
         {File(INT32_MAX, true), File(INT32_MAX, true), File(1)},
         "2 Of 3 Selected File(s), 4,294,967,294 Bytes"},
        {"a file of 5 GB", {File(5000000000LL)}, "1 File(s), 5,000,000,000 Bytes Used"},
    };
    for (const auto& c : cases) {
        // A new window per case keeps one case's list from leaking into the next.
        HWND window = Window("C:\\WORK ", c.entries);
        EXPECT_EQ(Compose(window), std::string(c.line) + " (5,000 KB Free)") << c.what;
    }
}

// Entries the view leaves out are counted by the scan; the line names them so
// that a folder never looks emptier than it is without a word why.
TEST_F(StatusLine, SaysHowManyEntriesTheViewHides) {
    const struct {
        const char* what;
        std::vector<Spec> entries;
        long hidden;
        const char* line;
    } cases[] = {
        {"nothing hidden says nothing", {File(5)}, 0, "1 File(s), 5 Bytes Used"},
        {"hidden beside listed files", {File(5)}, 3, "1 File(s), 5 Bytes Used, 3 Hidden By The View"},
        {"everything hidden", {}, 2, "No Files Or Folders, 2 Hidden By The View"},
        {"hidden while marking", {File(5, true), Folder()}, 1,
         "1 Of 1 Selected File(s), 5 Bytes, 1 Folder(s), 1 Hidden By The View"},
    };
    for (const auto& c : cases) {
        HWND window = Window("C:\\WORK ", c.entries);
        // A count of zero adds nothing to the line; any other count is appended after the file and
        // folder counts.
        SetRecordWord(window, nHiddenByView, c.hidden);
        EXPECT_EQ(Compose(window), std::string(c.line) + " (5,000 KB Free)") << c.what;
    }
}

// Both a window whose list was released and one made with false as MakeRecordWindow's second
// argument give an empty line, and neither asks for free space.
TEST_F(StatusLine, WindowWithoutAListHasAnEmptyLine) {
    HWND window = Window("C:\\WORK ", {File(1)});
    ReleaseFileList(GetRecordWord(window, hFileList), GetRecordWord(window, nFiles));
    SetRecordWord(window, hFileList, 0);
    SetRecordWord(window, nFiles, 0);
    EXPECT_EQ(Compose(window), "");

    HWND noRecord = MakeRecordWindow("C:\\WORK ", false);
    // Seeding the buffer shows that Compose empties statusText rather than leaving old text
    // behind.
    lstrcpyA(statusText, "Welcome");
    EXPECT_EQ(Compose(noRecord), "");
    DestroyWindow(noRecord);
    EXPECT_EQ(fakeDisk.calls, 0);
}

// With every count at its maximum, the check below ensures that even the unreadable-names clause
// and the widest possible free-space suffix fit within kStatusTextSize.
TEST_F(StatusLine, LongestCompositionFitsWhole) {
    StatusCounts most;
    most.files = most.markedFiles = most.folders = most.markedFolders = INT32_MAX;
    most.bytes = most.markedBytes = LLONG_MAX;
    most.hiddenByView = INT32_MAX;
    char line[kStatusTextSize];
    FormatStatusCounts(most, line, sizeof line);
    const std::string expected = "2147483647 Of 2147483647 Selected File(s), 9,223,372,036,854,775,807 Bytes, "
                                 "2147483647 Of 2147483647 Folder(s) Also Selected, 2147483647 Hidden By The View";
    EXPECT_EQ(line, expected);
    EXPECT_LT(expected.size() + std::strlen(", 4294967295 Unreadable Name(s) Not Listed") +
                  std::strlen(" (9,223,372,036,854,775,807 KB Free)"),
              kStatusTextSize);
    // The unreadable-names clause appears once leftOut is nonzero.
    most.leftOut = UINT32_MAX;
    FormatStatusCounts(most, line, sizeof line);
    EXPECT_EQ(line, expected + ", 4294967295 Unreadable Name(s) Not Listed");

    // A small buffer is cut, never overrun.
    char small[8];
    // The 'x' fill shows which bytes were written: a size of 6 holds "21474" and its terminator,
    // and small[6] stays untouched.
    std::memset(small, 'x', sizeof small);
    FormatStatusCounts(most, small, 6);
    EXPECT_STREQ(small, "21474");
    EXPECT_EQ(small[6], 'x');
}

// Kilobytes are thousands of bytes, rounded down: 999 bytes show as 0 KB, 2000 × 512 = 1,024,000
// bytes as 1,024 KB, and UINT32_MAX × 128 × 4096 = 2,251,799,813,160,960 bytes as
// 2,251,799,813,160 KB.
TEST_F(StatusLine, FreeSpaceIsKilobytesOfAThousandBytes) {
    const struct {
        uint32_t clusters, sectorsPerCluster, bytesPerSector;
        const char* suffix;
    } cases[] = {
        {1250, 8, 500, " (5,000 KB Free)"},
        {2000, 1, 512, " (1,024 KB Free)"},  // 1,024,000 bytes
        {999, 1, 1, " (0 KB Free)"},
        {0, 64, 512, " (0 KB Free)"},
        {4000000, 64, 512, " (131,072,000 KB Free)"},  // the product needs more than 32 bits
        {UINT32_MAX, 128, 4096, " (2,251,799,813,160 KB Free)"},  // shown whole, in 64 bits
    };
    HWND window = Window("C:\\WORK ", {File(1)});
    for (const auto& c : cases) {
        AnswerFreeBytes(c.clusters, c.sectorsPerCluster, c.bytesPerSector);
        // Forgetting is needed in each case, because the same drive would otherwise keep its first
        // figure.
        ForgetFreeSpace();
        EXPECT_EQ(Compose(window), std::string("1 File(s), 1 Bytes Used") + c.suffix) << c.clusters;
        // Drives are numbered from A as 1, so C is 3.
        EXPECT_EQ(fakeDisk.lastDrive, 3u);
    }
}

// Only one drive's figure is cached, keyed by the upper-cased letter in freeSpaceDrive, so
// switching drives in either direction queries again.
TEST_F(StatusLine, FreeSpaceIsAskedOnlyWhenTheDriveChangesOrWasForgotten) {
    HWND onC = Window("c:\\work ", {File(1)});
    HWND onD = Window("D:\\ [DATA]", {File(1)});
    const std::string counts = "1 File(s), 1 Bytes Used";

    EXPECT_EQ(Compose(onC), counts + " (5,000 KB Free)");
    EXPECT_EQ(fakeDisk.calls, 1);
    EXPECT_EQ(fakeDisk.lastDrive, 3u) << "the title's letter in upper case";
    EXPECT_EQ(freeSpaceDrive, 'C');

    AnswerFreeBytes(1, 1, 7000);
    EXPECT_EQ(Compose(onC), counts + " (5,000 KB Free)") << "the same drive keeps its figure";
    EXPECT_EQ(fakeDisk.calls, 1);

    // 1 × 1 × 7000 bytes is 7 KB on drive D, number 4.
    EXPECT_EQ(Compose(onD), counts + " (7 KB Free)");
    EXPECT_EQ(fakeDisk.lastDrive, 4u);
    AnswerFreeBytes(1, 1, 8000);
    EXPECT_EQ(Compose(onC), counts + " (8 KB Free)") << "another drive composed last";
    EXPECT_EQ(fakeDisk.calls, 3);

    AnswerFreeBytes(1, 1, 9000);
    ForgetFreeSpace();
    EXPECT_EQ(Compose(onC), counts + " (9 KB Free)") << "recomputed once forgotten";
    EXPECT_EQ(fakeDisk.calls, 4);

    // A drive that cannot answer keeps the figure it had, and is not asked
    // again until it is forgotten or another drive composes.
    fakeDisk.result = ENOENT;
    ForgetFreeSpace();
    EXPECT_EQ(Compose(onC), counts + " (9 KB Free)");
    EXPECT_EQ(Compose(onC), counts + " (9 KB Free)");
    EXPECT_EQ(fakeDisk.calls, 5);

    // A title that names no drive asks nothing.
    HWND untitled = Window("", {File(1)});
    EXPECT_EQ(Compose(untitled), counts + " (9 KB Free)");
    EXPECT_EQ(fakeDisk.calls, 5);
}

// A real scan of a temporary folder with one file; the forgetting is seen as a new query after the
// rescan.
TEST_F(StatusLine, AScanForgetsTheFreeSpace) {
    TempDir directory;
    directory.writeFile("a.txt", "abc");
    HWND window = MakeRecordWindow((directory.path() + " ").c_str());
    ASSERT_NE(window, nullptr);
    windows_.push_back(window);
    // The window is given a stock font before the scan.
    SetRecordHandle(window, hFont, static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)));
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    ASSERT_EQ(ScanDirectory(window), 1);
    EXPECT_TRUE(endsWith(Compose(window), " (5,000 KB Free)")) << statusText;
    const int asked = fakeDisk.calls;
    AnswerFreeBytes(1, 1, 6000);
    EXPECT_TRUE(endsWith(Compose(window), " (5,000 KB Free)")) << "no scan: the figure is held";
    EXPECT_EQ(fakeDisk.calls, asked);
    ASSERT_EQ(ScanDirectory(window), 1);
    EXPECT_TRUE(endsWith(Compose(window), " (6 KB Free)")) << "asked again after the scan: " << statusText;
    EXPECT_EQ(fakeDisk.calls, asked + 1);
}

// A 255-character path must survive whole in each progress message.
TEST_F(StatusLine, ProgressLinesKeepLongPathsWhole) {
    const std::string path = "c:\\" + std::string(252, 'p');  // 255 characters
    for (const char* format : {"Receiving %s", "Starting %s", "Renaming %s"}) {
        SetStatusLine(format, path.c_str());
        std::string expected = format;
        expected.replace(expected.find("%s"), 2, path);
        EXPECT_EQ(statusText, expected);
        EXPECT_GT(expected.size(), 80u) << "longer than a line once held";
    }
}

// A long argument is cut to kStatusTextSize − 1 characters, leaving room for the terminator.
TEST_F(StatusLine, ProgressLinesNeverRunPastTheBuffer) {
    const std::string huge(3 * kStatusTextSize, 'h');
    SetStatusLine("Receiving %s", huge.c_str());
    EXPECT_EQ(std::strlen(statusText), kStatusTextSize - 1);
    EXPECT_EQ(std::string(statusText, 10), "Receiving ");

    // Texts that are not formats are written as they stand.
    SetStatusLine("Renaming %s", "100% done %d %n");
    EXPECT_STREQ(statusText, "Renaming 100% done %d %n");
    SetStatusLine("No slot", "ignored");
    EXPECT_STREQ(statusText, "No slot");
    SetStatusLine("Starting %s", nullptr);
    EXPECT_STREQ(statusText, "Starting ");
    SetStatusLine(nullptr, "plain");
    EXPECT_STREQ(statusText, "plain");
}

// --- Drawing ---

// A white memory picture to draw on, read back pixel by pixel.
class Canvas {
public:
    // The memory DC and its bitmap are made compatible with the screen so GetPixel returns screen
    // colours; the white fill gives a known background.
    Canvas(int cx, int cy) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, cx, cy);
        ReleaseDC(nullptr, screen);
        previous_ = SelectObject(dc_, bitmap_);
        RECT all = {0, 0, cx, cy};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The previous object is selected back first, because GDI will not delete a bitmap that is
    // still selected into a DC.
    ~Canvas() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // Copying is deleted so two objects never free the same GDI handles.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// A RECT's right and bottom are exclusive, so a 1-pixel frame lies on x 10 and 29, y 10 and 19;
// thickness 0 draws nothing, and thickness 2 adds a second frame one pixel outside; the top-left
// pen takes the top-right corner and the other pen the bottom-left.
TEST(DrawFrame3D, TopLeftPenOnTopAndLeftOtherOnBottomAndRight) {
    HPEN red = CreatePen(PS_SOLID, 1, kRed), blue = CreatePen(PS_SOLID, 1, kBlue);
    const RECT rect = {10, 10, 30, 20};  // edges at x 10 and 29, y 10 and 19
    const struct {
        int x, y;
        COLORREF one, two;  // after thickness 1, after thickness 2
    } points[] = {
        {20, 10, kRed, kRed},     {10, 15, kRed, kRed},       {10, 10, kRed, kRed},   {29, 10, kRed, kRed},
        {20, 19, kBlue, kBlue},   {29, 15, kBlue, kBlue},     {10, 19, kBlue, kBlue}, {29, 19, kBlue, kBlue},
        {20, 15, kWhite, kWhite}, {20, 11, kWhite, kWhite},   {28, 18, kWhite, kWhite},
        // the second frame lies one pixel outside the first
        {20, 9, kWhite, kRed},    {9, 15, kWhite, kRed},      {20, 20, kWhite, kBlue}, {30, 15, kWhite, kBlue},
        {20, 8, kWhite, kWhite},  {8, 15, kWhite, kWhite},    {20, 21, kWhite, kWhite}, {31, 15, kWhite, kWhite},
    };
    for (int thickness : {0, 1, 2}) {
        Canvas canvas(40, 30);
        DrawFrame3D(canvas.dc(), rect, red, blue, thickness);
        for (const auto& p : points) {
            COLORREF expected = thickness == 0 ? kWhite : thickness == 1 ? p.one : p.two;
            EXPECT_EQ(canvas.at(p.x, p.y), expected) << "thickness " << thickness << " at " << p.x << "," << p.y;
        }
    }
    DeleteObject(red);
    DeleteObject(blue);
}

// With a 300-wide parent and a 20-high bar, the text area runs from 5 to 295 across and from 3 to
// 18 down.
TEST(StatusTextRect, LiesInsideTheParentsWidthAndTheBarsHeight) {
    Keep<int> keptCaption(cyCaptionBar);
    Keep<RECT> keptRect(statusTextRect);
    cyCaptionBar = 20;
    SetStatusTextRect(RECT{0, 0, 300, 180});
    EXPECT_EQ(statusTextRect.left, 5);
    EXPECT_EQ(statusTextRect.top, 3);
    EXPECT_EQ(statusTextRect.right, 295);
    EXPECT_EQ(statusTextRect.bottom, 18);
}

// A shown directory-like window with a status bar along its bottom.
class StatusBarWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The static lambda registers the window class once per process, whatever the number of
        // tests; the light grey brush is RGB(192, 192, 192), the grey that InkInText ignores.
        static ATOM atom = [] {
            WNDCLASSA wc{};
            wc.style = CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = STSBARPROC;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
            wc.lpszClassName = "TarnStatusBarTest";
            return RegisterClassA(&wc);
        }();
        ASSERT_NE(atom, 0);
        cyCaptionBar = 20;
        // The pens are made before the bar exists, since painting draws its rules and frame with
        // them.
        hpenBlack = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        hpenLight = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        hpenShadow = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
        parent_ = MakeRecordWindow("C:\\ ");
        ASSERT_NE(parent_, nullptr);
        ShowWindow(parent_, SW_SHOWNOACTIVATE);
        GetClientRect(parent_, &client_);
        // The bar is created hidden along the bottom of the parent's client area, as high as
        // cyCaptionBar.
        bar_ = CreateWindowA("TarnStatusBarTest", "", WS_CHILD | WS_CLIPSIBLINGS, 0, client_.bottom - cyCaptionBar,
                             client_.right, cyCaptionBar, parent_, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(bar_, nullptr);
    }
    void TearDown() override {
        // Destroying the parent also destroys its child bar in Win32, so the bar needs no call of
        // its own.
        if (parent_) DestroyWindow(parent_);
        for (HPEN pen : {hpenBlack, hpenLight, hpenShadow}) DeleteObject(pen);
    }
    COLORREF Pixel(int x, int y) {
        HDC dc = GetDC(bar_);
        COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(bar_, dc);
        return colour;
    }
    // Pixels of the text area that are neither the bar's grey nor white.
    int InkInText() {
        int ink = 0;
        for (int y = statusTextRect.top + 1; y < statusTextRect.bottom - 1; ++y)
            for (int x = statusTextRect.left + 1; x < statusTextRect.right - 1; ++x) {
                COLORREF colour = Pixel(x, y);
                ink += colour != RGB(192, 192, 192) && colour != RGB(255, 255, 255);
            }
        return ink;
    }

    Keep<int> keptCaption_{cyCaptionBar};
    Keep<RECT> keptRect_{statusTextRect};
    Keep<char[kStatusTextSize]> keptText_{statusText};
    Keep<HPEN> keptBlack_{hpenBlack}, keptLight_{hpenLight}, keptShadow_{hpenShadow};
    HWND parent_ = nullptr, bar_ = nullptr;
    RECT client_{};
};

TEST_F(StatusBarWindow, PaintsRulesTextAndSunkenFrame) {
    statusText[0] = '\0';
    ShowWindow(bar_, SW_SHOWNOACTIVATE);
    // UpdateWindow paints at once, and statusTextRect is checked only after that paint, where it
    // is seen to follow the parent's width.
    UpdateWindow(bar_);
    // The text area follows the parent's client width.
    EXPECT_EQ(statusTextRect.left, 5);
    EXPECT_EQ(statusTextRect.right, client_.right - 5);
    EXPECT_EQ(statusTextRect.bottom, 18);

    EXPECT_EQ(Pixel(2, 0), RGB(0, 0, 0)) << "black rule on top";
    EXPECT_EQ(Pixel(2, 1), RGB(255, 255, 255)) << "light rule below it";
    EXPECT_EQ(Pixel(2, 10), RGB(192, 192, 192)) << "the bar's own grey";
    EXPECT_EQ(Pixel(50, 3), RGB(128, 128, 128)) << "shadow above the text";
    EXPECT_EQ(Pixel(5, 10), RGB(128, 128, 128)) << "shadow left of the text";
    EXPECT_EQ(Pixel(50, 17), RGB(255, 255, 255)) << "light below the text";
    EXPECT_EQ(Pixel(client_.right - 6, 10), RGB(255, 255, 255)) << "light right of the text";
    EXPECT_EQ(InkInText(), 0);

    lstrcpyA(statusText, "WWWW Files");
    // Ink is checked right after the call without pumping messages, so the text must be drawn
    // during RedrawStatusText itself.
    RedrawStatusText(bar_);
    EXPECT_GT(InkInText(), 0) << "the new line is drawn at once";
}

}  // namespace

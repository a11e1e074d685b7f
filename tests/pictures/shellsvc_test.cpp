// The shell services as Windows 3.1 answered them.
#include <gtest/gtest.h>
#include "fixtures.h"
#include "tempdir.h"
#include "platform/shellsvc.h"
#include <cstring>

namespace {

HICON Extract(const std::string& path, UINT index = 0) { return Win31ExtractIcon(nullptr, path.c_str(), index); }

// An answer is 1, 0 or a real icon, which is then given back.
bool IsCleanAnswer(HICON icon) {
    // kNotIconSource and null are plain answers that need no cleanup. Anything else must be a live
    // icon, so a handle that GetIconInfo rejects counts as a bad answer.
    if (icon == kNotIconSource || icon == nullptr) return true;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return false;
    // GetIconInfo hands back its own copies of the colour and mask bitmaps, which the caller must
    // delete; the colour one is null for a monochrome icon.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    // Destroying the icon frees it and also checks once more that the handle was a real icon.
    return DestroyIcon(icon) != FALSE;
}

// Checks that a handle is a real icon of the system's icon size, then frees it, so callers pass a
// fresh extraction and must not use it afterwards.
void ExpectIcon(HICON icon, const std::string& what) {
    ASSERT_NE(icon, nullptr) << what;
    ASSERT_NE(icon, kNotIconSource) << what;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info)) << what;
    EXPECT_TRUE(info.fIcon) << what;
    // An icon's info always carries a mask bitmap, so its width is compared with SM_CXICON: the
    // icon must come out at the system's icon size.
    EXPECT_EQ(BitmapExtent(info.hbmMask).cx, GetSystemMetrics(SM_CXICON)) << what;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_TRUE(DestroyIcon(icon)) << what;
}

// Tells the two failure answers apart: kNotIconSource for files that are neither programs nor icon
// files (text, empty, noise, a bare MZ, a cut icon file), and null for files read as programs or
// icon files that hold no icon.
TEST(ExtractIcon, TellsNonProgramsFromProgramsWithoutIcons) {
    TempDir dir;
    std::string ico = IcoFromOwnIcon("FILE");
    std::string emptyIco("\0\0\1\0\0\0", 6);
    const struct {
        const char* name;
        std::string content;
        HICON expected;
    } cases[] = {
        {"readme.txt", "Plain text, not a program.\r\n", kNotIconSource},
        {"empty.exe", "", kNotIconSource},
        {"garbage.exe", std::string(4096, '\xA5'), kNotIconSource},
        {"mz.exe", "MZ", kNotIconSource},
        {"brokenico.ico", ico.substr(0, 20), kNotIconSource},
        {"dos.exe", DosProgram(), nullptr},
        {"win31.exe", NeProgram(), nullptr},
        {"plain.exe", MinimalPe(), nullptr},
        // The resource directory points where no section lies.
        {"lost.exe", MinimalPe(0x5000, 0x100), nullptr},
        {"none.ico", emptyIco, nullptr},
        // Content decides, not the name.
        {"program.txt", MinimalPe(), nullptr},
    };
    // Each case is written to its own file in the temporary directory and extracted at index 0;
    // the case name is printed on failure.
    for (const auto& c : cases) EXPECT_EQ(Extract(dir.writeFile(c.name, c.content)), c.expected) << c.name;
}

TEST(ExtractIcon, UnreadablePathsAreNotIconSources) {
    TempDir dir;
    // With the 400-character name the path is far beyond MAX_PATH (260), so the file cannot be
    // opened.
    std::string tooLong = dir.path() + "\\" + std::string(400, 'x') + ".exe";
    // A missing file, that overlong path, the directory itself and an empty string all count as
    // not an icon source, rather than as a program without icons.
    for (const std::string& path : {dir / "vanished.exe", tooLong, dir.path(), std::string()})
        EXPECT_EQ(Extract(path), kNotIconSource) << path;
    // A null path gets the same answer as an unreadable one.
    EXPECT_EQ(Win31ExtractIcon(nullptr, nullptr, 0), kNotIconSource);
}

// ExpectIcon checks and destroys each extracted icon, while the files stay on disk for the index
// checks below.
TEST(ExtractIcon, GivesTheIconsOfProgramsAndIconFiles) {
    TempDir dir;
    ExpectIcon(Extract(ThisProgram()), "this program");
    std::string pe = dir.writeFile("icons.exe", PeWithOwnIcons());
    ExpectIcon(Extract(pe), "made PE");
    ExpectIcon(Extract(dir.writeFile("file.ico", IcoFromOwnIcon("FILEA"))), "icon file");
    std::string ne = dir.writeFile("win31.exe", NeProgram("FILEE"));
    ExpectIcon(Extract(ne), "Windows 3.1 program");
    // Beyond the last icon there is none, though the file is a program.
    EXPECT_EQ(Extract(pe, 1000), nullptr);
    // Index 1 is past the last icon of the icon file and of the NE program, and it also gives null
    // rather than kNotIconSource.
    EXPECT_EQ(Extract(dir / "file.ico", 1), nullptr);
    EXPECT_EQ(Extract(ne, 1), nullptr);
}

TEST(ExtractIcon, ReturnsTheFirstIconGroupOfAProgram) {
    TempDir dir;
    // The first group in resource order of this program, looked up through Win32.
    struct First {
        // Called for each icon group name in order. It stores only the first, turning an integer
        // id into the "#n" form that LoadIconA accepts, and returns FALSE to stop the enumeration.
        static BOOL CALLBACK Take(HMODULE, LPCSTR, LPSTR name, LONG_PTR out) {
            *reinterpret_cast<std::string*>(out) = IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name)) : name;
            return FALSE;
        }
    };
    std::string first;
    // The result of EnumResourceNamesA is not checked, because stopping early makes it report
    // failure. Success is judged instead by whether `first` was filled.
    EnumResourceNamesA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(14), First::Take, reinterpret_cast<LONG_PTR>(&first));
    ASSERT_FALSE(first.empty());
    HICON fromWin32 = LoadIconA(GetModuleHandleA(nullptr), first.c_str());
    HICON extracted = Extract(ThisProgram());
    ASSERT_TRUE(extracted && extracted != kNotIconSource);
    // Same artwork: compare the two drawn on white.
    auto draw = [](HICON icon) {
        // Draws an icon at the system icon size on a white bitmap and reads every pixel back, so
        // two different handles can be compared by what they show rather than by value.
        int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bm = CreateCompatibleBitmap(screen, cx, cy);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bm);
        // White goes down first, so the transparent parts of both icons come out the same colour.
        PatBlt(dc, 0, 0, cx, cy, WHITENESS);
        DrawIcon(dc, 0, 0, icon);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) pixels.push_back(GetPixel(dc, x, y));
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
        return pixels;
    };
    // The vectors compare pixel by pixel in row order; a mismatch prints the group name that was
    // used.
    EXPECT_EQ(draw(extracted), draw(fromWin32)) << "first group " << first;
    DestroyIcon(extracted);
}

// Cut short or scribbled over anywhere, a program with icons still gives a
// clean answer.
TEST(ExtractIcon, SurvivesTruncatedAndCorruptedPrograms) {
    TempDir dir;
    const std::string ne = NeProgram("FILE");
    // Every fifth length of the NE program is tried, from empty up to short of whole. Any of the
    // three clean kinds of answer is accepted.
    for (size_t length = 0; length < ne.size(); length += 5) {
        dir.writeFile("cut.exe", ne.substr(0, length));
        EXPECT_TRUE(IsCleanAnswer(Extract(dir / "cut.exe"))) << "NE cut at " << length;
    }
    const std::string pe = PeWithOwnIcons();
    // The PE must reach past 0x400 so that the cut lengths and the corruption offsets starting at
    // 0x200 fall inside it.
    ASSERT_GT(pe.size(), 0x400u);
    std::string path = dir / "bad.exe";
    // Lengths step by 11 below 0x800 and by 509 beyond it (0, 11, 22, … then jumps of 509), so the
    // first 2 KB are cut densely and the rest sparsely.
    for (size_t length = 0; length < pe.size(); length += (length < 0x800 ? 11 : 509)) {
        dir.writeFile("bad.exe", pe.substr(0, length));
        EXPECT_TRUE(IsCleanAnswer(Extract(path))) << "cut at " << length;
    }
    // A fixed seed makes every run hit the same bytes, so a failing round can be reproduced from
    // its number.
    unsigned seed = 12345;
    // A linear congruential step: the comma operator stores the new seed and returns it shifted
    // right by 8, which drops the low bits whose cycles are short.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    for (int round = 0; round < 150; ++round) {
        std::string bad = pe;
        // Mostly hit the directory structures at the start of the section.
        for (int hits = 0; hits < 4; ++hits) {
            // Two rounds in three hit only the 0x300 bytes from 0x200 on. Every third round (0, 3,
            // 6, …) spreads its four hits over the whole file from 0x200.
            size_t span = round % 3 ? 0x300 : bad.size() - 0x200;
            size_t at = 0x200 + next() % span;
            // With the narrow span, at can reach 0x4FF while the file is only known to exceed
            // 0x400, so an offset past the end is skipped.
            if (at < bad.size()) bad[at] = static_cast<char>(next());
        }
        dir.writeFile("bad.exe", bad);
        EXPECT_TRUE(IsCleanAnswer(Extract(path))) << "round " << round;
    }
}

// Wraps Win31FindExecutable with a full MAX_PATH buffer; each test gets a fresh temporary
// directory.
class FindExecutableTest : public ::testing::Test {
protected:
    std::string Find(const std::string& file, const char* directory = "\\", int* rc = nullptr) {
        char result[MAX_PATH];
        // Filling with 'q' means a result the call never wrote would not read as empty.
        memset(result, 'q', sizeof result);
        int answer = Win31FindExecutable(file.c_str(), directory, result, sizeof result);
        if (rc) *rc = answer;
        // Success codes are above 32, so the result must be nonempty exactly when the call
        // succeeded and empty on every failure.
        EXPECT_EQ(answer > 32, result[0] != 0) << file;
        return result;
    }
    TempDir dir_;
};

TEST_F(FindExecutableTest, GivesTheProgramAloneWhereverTheAssociationLives) {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    WinIniAssociation iniOnly("zfa", "notepad.exe ^.zfa");
    RegistryAssociation quoted("zfb", "\"C:\\Program Files\\Tarn Test\\viewer.exe\" /open \"%1\"");
    RegistryAssociation bare("zfc", "c:\\tools\\view.exe %1");
    // The REG_EXPAND_SZ value's %SystemRoot% must come back expanded, here expected to be the
    // Windows directory read above.
    RegistryAssociation expand("zfd", "%SystemRoot%\\notepad.exe %1", REG_EXPAND_SZ);
    // zfe is set in both the registry and win.ini, and the registry's program is the one expected.
    RegistryAssociation both("zfe", "c:\\registry\\wins.exe %1");
    WinIniAssociation bothIni("zfe", "loses.exe ^.zfe");
    const struct {
        const char* name;
        std::string program;
    } cases[] = {
        {"doc.zfa", "notepad.exe"},
        {"doc.zfb", "C:\\Program Files\\Tarn Test\\viewer.exe"},
        {"doc.zfc", "c:\\tools\\view.exe"},
        {"doc.zfd", std::string(windows) + "\\notepad.exe"},
        {"doc.zfe", "c:\\registry\\wins.exe"},
        {"DOC.ZFA", "notepad.exe"},
    };
    for (const auto& c : cases) {
        int rc = 0;
        // Each document is written to disk first. Only the program part of the command comes back,
        // without quotes or arguments.
        EXPECT_EQ(Find(dir_.writeFile(c.name, "x"), "\\", &rc), c.program) << c.name;
        EXPECT_GT(rc, 32) << c.name;
    }
}

TEST_F(FindExecutableTest, ProgramsAreTheirOwnProgram) {
    std::string exe = dir_.writeFile("tool.exe", MinimalPe());
    std::string bat = dir_.writeFile("run.bat", "@echo off\r\n");
    EXPECT_EQ(Find(exe), exe);
    EXPECT_EQ(Find(bat), bat);
}

TEST_F(FindExecutableTest, RelativeNamesAreTakenInTheDirectory) {
    WinIniAssociation ini("zfg", "notepad.exe ^.zfg");
    dir_.writeFile("rel.zfg", "x");
    // A bare name is looked up in the directory given, whether or not that directory ends in a
    // backslash.
    EXPECT_EQ(Find("rel.zfg", dir_.path().c_str()), "notepad.exe");
    EXPECT_EQ(Find("rel.zfg", (dir_.path() + "\\").c_str()), "notepad.exe");
}

TEST_F(FindExecutableTest, FailuresGiveTheirCodeAndAnEmptyResult) {
    WinIniAssociation star("zfh", "*notepad.exe ^.zfh");
    WinIniAssociation ini("zfi", "notepad.exe ^.zfi");
    const struct {
        std::string file;
        int rc;
    } cases[] = {
        {dir_.writeFile("doc.zfh", "x"), FINDEXE_NO_ASSOCIATION},  // "*" marks no association
        {dir_.writeFile("doc.zfz", "x"), FINDEXE_NO_ASSOCIATION},
        {dir_.writeFile("noext", "x"), FINDEXE_NO_ASSOCIATION},
        {dir_.writeFile("dotted.", "x"), FINDEXE_NO_ASSOCIATION},
        {dir_.makeDir("sub.zfi"), FINDEXE_NO_ASSOCIATION},
        {dir_ / "gone.zfi", FINDEXE_FILE_NOT_FOUND},
        {dir_ / "nodir\\doc.zfi", FINDEXE_PATH_NOT_FOUND},
        {dir_.path() + "\\" + std::string(300, 'y') + ".zfi", FINDEXE_FILE_NOT_FOUND},
        {"", FINDEXE_FILE_NOT_FOUND},
    };
    // Every failure leaves an empty result and returns its own code. A directory named like a
    // document still has no association, and an overlong name counts as a missing file, not a
    // missing path.
    for (const auto& c : cases) {
        int rc = 0;
        EXPECT_EQ(Find(c.file, "\\", &rc), "") << c.file;
        EXPECT_EQ(rc, c.rc) << c.file;
    }
}

TEST_F(FindExecutableTest, AProgramLongerThanTheBufferIsNotCutShort) {
    WinIniAssociation ini("zfj", "c:\\a\\rather\\long\\program.exe ^.zfj");
    std::string doc = dir_.writeFile("doc.zfj", "x");
    char result[12];
    memset(result, 'q', sizeof result);
    // Only 8 of the 12 bytes are offered and the program name is longer, so the call fails rather
    // than cutting the name short, and only byte 0 may be touched.
    EXPECT_EQ(Win31FindExecutable(doc.c_str(), "\\", result, 8), FINDEXE_NO_ASSOCIATION);
    EXPECT_EQ(result[0], 0);
    EXPECT_EQ(std::string(result + 1, 11), std::string(11, 'q'));  // nothing written past the buffer
}

}  // namespace

namespace {

// Writes the value little-endian at `at`, first growing the string with zero bytes if it is too
// short, so callers can write past the current end.
void PutLong(std::string& bytes, size_t at, uint32_t value) {
    if (bytes.size() < at + 4) bytes.resize(at + 4, '\0');
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A resource directory whose every entry names the icon directory type and
// leads back to the directory itself: read naively, each of its 65535 types
// would list its 65535 names again.
TEST(ExtractIcon, ARepeatedTypeIsReadOnce) {
    TempDir dir;
    const uint32_t entries = 0xFFFF;
    // The directory is 16 bytes of header followed by 65535 entries of 8 bytes each; the entry
    // count goes in bytes 14 and 15, low byte first.
    std::string resources(16 + 8 * entries, '\0');
    resources[14] = static_cast<char>(entries & 0xFF);
    resources[15] = static_cast<char>(entries >> 8);
    for (uint32_t i = 0; i < entries; ++i) {
        // Each entry's second field is offset 0 with the high bit set, which marks a subdirectory,
        // so every entry leads back to the directory's own start.
        PutLong(resources, 16 + 8 * i, 14);
        PutLong(resources, 16 + 8 * i + 4, 0x80000000u);
    }
    DWORD start = GetTickCount();
    // The answer must be null and must arrive within 5 seconds. Unsigned subtraction keeps the
    // timing right even if the tick count wraps.
    EXPECT_EQ(Extract(dir.writeFile("loop.exe", PeWithResourceSection(resources))), nullptr);
    EXPECT_LT(GetTickCount() - start, 5000u);
}

// An icon file whose one 32 x 32 image has the header given; the image data
// that follows is `dataBytes` long.
std::string IcoWithImage(int32_t width, int32_t height, uint16_t bits, uint32_t colours, uint32_t headerSize,
                         size_t dataBytes) {
    // This is a 40-byte bitmap header with size at 0, width at 4, height at 8, planes at 12, bits
    // at 14 and colours used at 32; the rest stays zero.
    std::string image(40, '\0');
    PutLong(image, 0, headerSize);
    PutLong(image, 4, static_cast<uint32_t>(width));
    PutLong(image, 8, static_cast<uint32_t>(height));
    image[12] = 1;  // planes
    image[14] = static_cast<char>(bits);
    PutLong(image, 32, colours);
    image.append(dataBytes, '\x55');
    std::string ico("\0\0\1\0\1\0", 6);
    std::string entry(16, '\0');
    entry[0] = 32;
    entry[1] = 32;
    entry[4] = 1;
    entry[6] = static_cast<char>(bits);
    // The entry gives the image's length and offset 22, which is the 6-byte file header plus this
    // one 16-byte entry, so the image follows directly.
    PutLong(entry, 8, static_cast<uint32_t>(image.size()));
    PutLong(entry, 12, 22);
    return ico + entry + image;
}

// Images whose headers promise more pixels, colours or header than the file
// holds give no icon, and nothing is read beyond them.
TEST(ExtractIcon, ImagesLargerThanTheirDataGiveNoIcon) {
    TempDir dir;
    // A 32 × 32 32-bit image needs 4096 bytes of colour plus a 1-bit mask of 32 rows of 4 bytes
    // (128), 4224 in all. Heights of 64 cover colour and mask, as icon headers do.
    const size_t full32 = 32 * 32 * 4 + 32 * 4;  // colour and mask of a 32-bit 32 x 32 image
    const struct {
        const char* what;
        int32_t width, height;
        uint16_t bits;
        uint32_t colours, headerSize;
        size_t data;
    } cases[] = {
        {"rows wrap 32 bits", 0x40000000, 64, 32, 0, 40, 64},
        {"huge width", 0x01000000, 64, 32, 0, 40, full32},
        {"huge height", 32, 0x7FFFFFFE, 32, 0, 40, full32},
        {"negative width", -32, 64, 32, 0, 40, full32},
        {"short colour data", 32, 64, 32, 0, 40, 100},
        {"colour table beyond the data", 32, 64, 8, 0x10000000, 40, 32 * 32 + 128},
        {"header beyond the data", 32, 64, 32, 0, 0xFFFFFFF0u, full32},
        {"no pixels", 0, 0, 32, 0, 40, full32},
    };
    // Each case must give null. For example, width 0x40000000 at 4 bytes a pixel makes a row of
    // 0x100000000 bytes, which is 0 in 32 bits, while only 64 bytes of data follow.
    for (const auto& c : cases) {
        std::string path = dir.writeFile("bad.ico", IcoWithImage(c.width, c.height, c.bits, c.colours, c.headerSize, c.data));
        HICON icon = Extract(path);
        EXPECT_EQ(icon, nullptr) << c.what;
        EXPECT_TRUE(IsCleanAnswer(icon)) << c.what;
    }
    // The same header with all its data makes an icon.
    ExpectIcon(Extract(dir.writeFile("good.ico", IcoWithImage(32, 64, 32, 0, 40, full32))), "complete image");
}

}  // namespace

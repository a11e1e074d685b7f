/*
 * Runs ScanDirectory and its helpers against real temporary directories and reads back the
 * FileList stored in the window's record. A test window class registered under the directory
 * window class name allocates a record on create and releases the list and then the record on
 * destroy. ScanWindow sets the view's record words and a stock font before each scan. Later groups
 * check filters, kinds from WIN.INI, Full Display expansion driven by a settings file, column
 * measuring, lookup of windows already open, volume suffixes, program descriptions and which
 * pictures a list owns. Tests that need Wine, the test drive or the built-in icons skip themselves
 * when those are absent.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "model/entrytext.h"
#include "model/scan.h"
#include "model/viewoptions.h"
#include "pictures/icons.h"
#include "platform/dos.h"
#include "shell/shell.h"
#include "tempdir.h"
#include "testdrive.h"

namespace {

// --- Fixture: a directory window of our own class with a record ---

LRESULT CALLBACK ScanTestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Returning -1 from WM_CREATE makes CreateWindowA fail, so no test window exists without a
    // record.
    if (msg == WM_CREATE) return AllocateWindowRecord(hwnd) ? 0 : -1;
    // The list is released before the record is freed, while the window still reaches it through
    // WindowFileList.
    if (msg == WM_DESTROY) {
        ReleaseWindowFileList(hwnd);
        FreeWindowRecord(hwnd);
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Windows of the directory window class, so that hOpenWindow finds them.
HWND CreateDirWindow(const std::string& title) {
    // Registered once per process by the static initializer; cbWndExtra reserves the record's room
    // in each window.
    static ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ScanTestProc;
        wc.cbWndExtra = kRecordWindowExtra;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kDirClass;
        return RegisterClassA(&wc);
    }();
    // EXPECT rather than ASSERT because this helper returns a handle; a failed registration then
    // shows up as a null window.
    EXPECT_NE(atom, 0);
    return CreateWindowA(kDirClass, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// Each field is written to the record word of the same meaning; the defaults are List Display,
// internal small pictures, libraries and unassociated files included, no sorting, names rather
// than paths, and no program descriptions.
struct View {
    int type = 0;  // 0 List, 1 Icon, 2 Full
    int icon = 0;  // 0 Internal small
    int showDll = 1;
    int showAssoc = 1;
    int showBy = 5;  // not sorted
    int showLong = 0;
    int showLongExe = 0;
};

class ScanWindow {
public:
    // The title is the directory followed by a single blank, which is the suffix VolumeSuffix
    // gives a volume without a label, so TitleDirectory recovers the directory as the first word.
    ScanWindow(const std::string& directory, const View& view) : hwnd_(CreateDirWindow(directory + " ")) {
        SetRecordWord(hwnd_, Type, view.type);
        SetRecordWord(hwnd_, Icon, view.icon);
        SetRecordWord(hwnd_, SHOWdll, view.showDll);
        SetRecordWord(hwnd_, SHOWassoc, view.showAssoc);
        SetRecordWord(hwnd_, SHOWby, view.showBy);
        SetRecordWord(hwnd_, SHOWlong, view.showLong);
        SetRecordWord(hwnd_, SHOWlongexe, view.showLongExe);
        // The stock variable font is the one the measuring tests select, so measured widths can be
        // compared exactly.
        SetRecordHandle(hwnd_, hFont, static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)));
    }
    ~ScanWindow() { DestroyWindow(hwnd_); }
    ScanWindow(const ScanWindow&) = delete;
    ScanWindow& operator=(const ScanWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    // ScanDirectory returns nonzero on success and zero on failure.
    int Scan() const { return ScanDirectory(hwnd_); }

    // The stored list, checked against the stored count.
    std::vector<DirEntry> Entries() const {
        FileList* list = WindowFileList(hwnd_);
        if (!list) return {};
        // Every read of the list also checks that the stored count agrees with it.
        EXPECT_EQ(GetRecordWord(hwnd_, nFiles), static_cast<RecordWord>(list->size()));
        return *list;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const DirEntry& e : Entries()) names.push_back(e.name);
        return names;
    }
    // Paths compare exactly, letter case included; the pointer goes into the stored list and is
    // only good until the next scan or the window's destruction.
    const DirEntry* Find(const std::string& path) const {
        FileList* list = WindowFileList(hwnd_);
        if (!list) return nullptr;
        for (const DirEntry& e : *list)
            if (path == e.path) return &e;
        return nullptr;
    }

private:
    HWND hwnd_;
};

std::set<std::string> AsSet(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }

void SetAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes)) << path;
}

// The local time of a file's last write.
void SetWriteTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    // The third field is the day of the week, which the conversion ignores; the local time is
    // turned into UTC so a later search reports it back as the local time given.
    SYSTEMTIME local{year, month, 0, day, hour, minute, second, 0}, utc;
    FILETIME when;
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &when));
    // FILE_FLAG_BACKUP_SEMANTICS lets the same call open a directory; only the last write time is
    // changed.
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &when));
    CloseHandle(h);
}

void WriteFileAt(const std::string& path, const std::string& content = std::string()) {
    // CREATE_ALWAYS truncates an existing file, so the content written is all the file holds.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    if (!content.empty()) WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(h);
}

// Counts separators; an entry listed directly in a directory has a depth one more than this count,
// e.g. entries of "C:\\a\\b" have depth 3.
int Backslashes(const char* path) { return static_cast<int>(std::count(path, path + std::strlen(path), '\\')); }

using ScanDir = TempDir;

// WIN.INI [extensions] entries for the life of a test.
class Extensions {
public:
    // Each key set is remembered so the destructor can delete it from WIN.INI, even when an
    // assertion ends the test early.
    void Set(const char* key, const char* value) {
        ASSERT_TRUE(WriteProfileStringA("extensions", key, value));
        keys_.push_back(key);
    }
    ~Extensions() {
        for (const std::string& key : keys_) WriteProfileStringA("extensions", key.c_str(), nullptr);
    }

private:
    std::vector<std::string> keys_;
};

// --- Subdirectories, roots and what an entry holds ---

TEST(ScanDirectory, SubdirectoryEntriesCarryNamePathDepthAndDirectoryFacts) {
    ScanDir dir;
    // writeFile returns the full path of the file it wrote.
    std::string file = dir.writeFile("Readme.TXT", std::string(1234, 'x'));
    dir.makeDir("Sub");
    SetWriteTime(file, 1993, 3, 5, 14, 7, 30);
    SetAttributes(file, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);

    ScanWindow window(dir.path(), View{});
    ASSERT_NE(window.Scan(), 0);
    // Names as on disk, in their own case.
    EXPECT_EQ(AsSet(window.Names()), (std::set<std::string>{"..", "Readme.TXT", "Sub"}));

    const int depth = Backslashes(dir.path().c_str()) + 1;
    const DirEntry* readme = window.Find(dir.path() + "\\Readme.TXT");
    ASSERT_TRUE(readme);
    EXPECT_STREQ(readme->displayText, "Readme.TXT");
    EXPECT_EQ(readme->size, 1234);
    EXPECT_EQ(readme->attributes, DOS_A_RDONLY | DOS_A_ARCH);
    // 1993-03-05 packs as year 13, month 3, day 5; the 30 seconds of the write time are stored as
    // 15.
    EXPECT_EQ(readme->writeDate, ((1993 - 1980) << 9) | (3 << 5) | 5);
    EXPECT_EQ(readme->writeTime, (14 << 11) | (7 << 5) | 15);
    EXPECT_EQ(readme->depth, depth);
    EXPECT_EQ(readme->marked, 0);
    EXPECT_EQ(readme->expanded, 0);
    // Picture setting 0 keeps internal small pictures, so no bitmap is attached to the entry.
    EXPECT_EQ(readme->hBitmap, nullptr);  // Internal small pictures

    const DirEntry* parent = window.Find(dir.path() + "\\..");
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->kind, KIND_DIRECTORY);
    EXPECT_EQ(parent->depth, depth);
    const DirEntry* sub = window.Find(dir.path() + "\\Sub");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->kind, KIND_DIRECTORY);
    EXPECT_EQ(sub->size, 0);
    EXPECT_TRUE(sub->attributes & DOS_A_SUBDIR);
    // The read-only attribute is cleared so the temporary directory can be removed.
    SetAttributes(file, FILE_ATTRIBUTE_NORMAL);
}

// Linux names that differ only in case: each is an entry of its own, and its
// path opens that very file, so the size shown is the size of what it opens.
TEST(ScanDirectory, EveryEntryIsTheFileItsPathOpens) {
    ScanDir dir;
    // An empty Unix path means the test is not under Wine; the shell then makes names differing
    // only in case, which Win32 cannot create side by side.
    std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) GTEST_SKIP() << "not running under Wine";
    ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(unixDir) +
                             " && printf 12345 > a.txt && printf 123456 > A.TXT"
                             " && printf 1 > Note.txt && printf 12 > NOTE.txt && printf 123 > plain.txt"));
    // Confirms the shell made both a.txt and A.TXT as separate files before the scan is judged.
    ASSERT_EQ(ReadWholeFile(dir / "A.TXT"), "123456") << "fixture not made";
    ScanWindow window(dir.path(), View{});
    ASSERT_NE(window.Scan(), 0);
    for (const DirEntry& e : window.Entries()) {
        if (e.attributes & DOS_A_SUBDIR) continue;
        // The size shown must equal the length of the content read through the entry's own path,
        // so no entry borrows a case-twin's facts.
        EXPECT_EQ(static_cast<size_t>(e.size), ReadWholeFile(e.path).size()) << e.path << " shows another file";
    }
    for (const char* name : {"a.txt", "A.TXT", "Note.txt", "NOTE.txt", "plain.txt"})
        EXPECT_TRUE(window.Find(dir / name)) << name;
}

// Long names as they are on disk: blanks, several dots, a leading dot, no
// extension, 200 characters; the kind follows the text after the last dot.
TEST(ScanDirectory, LongNamesAreListedWholeAndKindsFollowTheLastDot) {
    ScanDir dir;
    // 196 letters plus ".txt" make a 200-character name.
    const std::string longest = std::string(196, 'n') + ".txt";
    const struct {
        std::string name;
        int kind;
    } cases[] = {
        {"Meeting Notes 2024.txt", KIND_UNASSOCIATED}, {"archive.tar.gz", KIND_UNASSOCIATED},
        {"setup.exe.txt", KIND_UNASSOCIATED},          {"tool.v2.EXE", KIND_PROGRAM},
        {"no extension", KIND_UNASSOCIATED},           {".profile", KIND_UNASSOCIATED},
        {longest, KIND_UNASSOCIATED},                  {"Letter.WRITTEN", KIND_ASSOCIATED},
        {"\xC9t\xE9 \xE0 Z\xFCrich, fi & ffl.txt", KIND_UNASSOCIATED},
    };
    // The extension key is in lower case while the file's extension is in capitals, so the
    // association lookup is expected to ignore case.
    WriteProfileStringA("extensions", "written", "notepad.exe ^.written");
    for (const auto& c : cases) dir.writeFile(c.name, "x");
    dir.makeDir("My Documents");
    ScanWindow window(dir.path(), View{});
    ASSERT_NE(window.Scan(), 0);
    for (const auto& c : cases) {
        const DirEntry* entry = window.Find(dir / c.name);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->kind, c.kind) << c.name;
        EXPECT_EQ(ReadWholeFile(entry->path), "x") << c.name;
    }
    ASSERT_TRUE(window.Find(dir / "My Documents"));
    WriteProfileStringA("extensions", "written", nullptr);

    // Each name measured as the system measures it in the window's font.
    HDC dc = GetDC(window.hwnd());
    // Measures with the same stock font the window's record holds, so widths must match exactly.
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    for (const DirEntry& e : window.Entries()) {
        SIZE expected{};
        GetTextExtentPoint32A(dc, e.displayText, static_cast<int>(std::strlen(e.displayText)), &expected);
        EXPECT_EQ(e.textExtent.cx, expected.cx) << e.displayText;
        EXPECT_EQ(e.textExtent.cy, expected.cy) << e.displayText;
    }
    SelectObject(dc, old);
    ReleaseDC(window.hwnd(), dc);
}

// Icon Display caps a name's measured width at its cell's share; List and
// Full Display measure it whole.
TEST(ScanDirectory, IconDisplayCapsTheWidthOfLongNames) {
    ScanDir dir;
    // A 124-character name, wide enough to exceed Icon Display's cap.
    const std::string longName = std::string(120, 'W') + ".txt";
    dir.writeFile(longName, "x");
    dir.writeFile("a.txt", "x");
    // Indexed by display type: 0 List, 1 Icon, 2 Full.
    int widths[3] = {};
    for (int type : {0, 1, 2}) {
        View view;
        view.type = type;
        ScanWindow window(dir.path(), view);
        ASSERT_NE(window.Scan(), 0);
        const DirEntry* entry = window.Find(dir / longName);
        ASSERT_TRUE(entry);
        widths[type] = entry->textExtent.cx;
        EXPECT_GT(window.Find(dir / "a.txt")->textExtent.cx, 0);
        EXPECT_LE(window.Find(dir / "a.txt")->textExtent.cx, widths[type]);
    }
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // The Icon Display cap is kIconNameMaxChars average character widths of the window's font.
    EXPECT_EQ(widths[1], kIconNameMaxChars * metrics.tmAveCharWidth);
    EXPECT_GT(widths[0], widths[1]);
    EXPECT_EQ(widths[0], widths[2]);
}

// A name no ANSI path reaches and without an alias of its own, or whose path
// would be too long, is left out, and the list says how many were.
TEST(ScanDirectory, NamesLeftOutAreCountedInTheList) {
    ScanDir dir;
    std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) GTEST_SKIP() << "not running under Wine";
    // A tab keeps Wine from giving an alias; a trailing blank keeps Win32
    // from reaching the name itself.
    // And a name whose path would not fit the program's paths.
    const std::string tooLong = std::string(250, 'z') + ".txt";
    // Three files: one plain name, one with a tab and a trailing blank, and one whose
    // 254-character name would not fit the program's paths.
    ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(unixDir) +
                             " && printf a > plain.txt && printf b > \"$(printf 'tab\\tend ')\" && printf c > " +
                             tooLong));
    ScanWindow window(dir.path(), View{});
    ASSERT_NE(window.Scan(), 0);
    const FileList* list = WindowFileList(window.hwnd());
    ASSERT_TRUE(list);
    EXPECT_TRUE(window.Find(dir / "plain.txt"));
    unsigned reachable = 0;
    for (const DirEntry& e : *list)
        if (!(e.attributes & DOS_A_SUBDIR)) reachable += ReadWholeFile(e.path).size() == 1;
    // Each of the three files must either be an entry whose one-byte content is readable through
    // its path or be counted in leftOut.
    EXPECT_EQ(reachable + list->leftOut, 3u) << "an entry vanished without being counted";
    EXPECT_GE(list->leftOut, 1u) << "the name too long for a path is listed";
}

TEST(ScanDirectory, NamesBeyondAsciiKeepTheirCase) {
    ScanDir dir;
    std::string cafe = dir.makeDir("caf\xE9");
    WriteFileAt(cafe + "\\\xC9t\xE9.txt");
    std::string title = dir / "caf\xE9";
    // With unassociated files left out, the .txt entry may be absent, so the entry is only
    // required when showAssoc is 1.
    for (int showAssoc : {1, 0}) {
        View view;
        view.showAssoc = showAssoc;
        ScanWindow window(title, view);
        ASSERT_NE(window.Scan(), 0);
        const DirEntry* entry = window.Find(title + "\\\xC9t\xE9.txt");
        ASSERT_TRUE(entry || showAssoc == 0) << "Inc. Un-Assoc " << showAssoc;
        if (entry) {
            EXPECT_STREQ(entry->name, "\xC9t\xE9.txt");
            EXPECT_STREQ(entry->displayText, "\xC9t\xE9.txt");
        }
    }
}

TEST(ScanDirectory, ParentEntryOnlyOutsideFullDisplay) {
    ScanDir dir;
    dir.writeFile("a.txt");
    const struct {
        int type;
        bool parentListed;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        View view;
        view.type = c.type;
        ScanWindow window(dir.path(), view);
        ASSERT_NE(window.Scan(), 0);
        auto names = AsSet(window.Names());
        EXPECT_EQ(names.count(".."), c.parentListed ? 1u : 0u) << "display " << c.type;
        EXPECT_EQ(names.count("."), 0u);
        EXPECT_EQ(names.count("a.txt"), 1u);
    }
}

TEST(ScanDirectory, RootListsNeitherDotEntryAndPathsAreOneLevelDeep) {
    // The tests' own labelled drive when there is one, else the prefix's C:.
    const bool testDrive = TestDrivePresent();
    // Without the test drive the scan only reads C: and writes nothing there.
    const std::string root = testDrive ? kTestDrive : "C:";
    if (testDrive) {
        WriteFileAt(root + "\\rootfile.txt");
        CreateDirectoryA((root + "\\rootdir").c_str(), nullptr);
    }
    ScanWindow window(root, View{});
    ASSERT_NE(window.Scan(), 0);
    auto entries = window.Entries();
    ASSERT_FALSE(entries.empty());
    for (const DirEntry& e : entries) {
        EXPECT_STRNE(e.name, "..");
        EXPECT_STRNE(e.name, ".");
        // A root's entries join with a single backslash, and since "C:" has no backslash their
        // depth is 1.
        EXPECT_EQ(std::string(e.path), root + "\\" + e.name);
        EXPECT_EQ(e.depth, 1) << e.path;
    }
    if (testDrive) {
        EXPECT_TRUE(window.Find(root + "\\rootfile.txt"));
        EXPECT_TRUE(window.Find(root + "\\rootdir"));
        RemoveTree(root + "\\rootfile.txt");
        RemoveTree(root + "\\rootdir");
    }
}

TEST(ScanDirectory, DirectoryShownOnALabelledVolumeGetsItsWindow) {
    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    // With this label VolumeSuffix gives " [TESTVOLUME1]", the suffix the matching window carries.
    SetTestDriveLabel(kTestDriveLabel);
    const std::string dir = std::string(kTestDrive) + "\\labelled";
    CreateDirectoryA(dir.c_str(), nullptr);
    CreateDirectoryA((dir + "\\inner").c_str(), nullptr);
    char suffix[32];
    VolumeSuffix(dir.c_str(), suffix, sizeof suffix);
    EXPECT_STREQ(suffix, " [TESTVOLUME1]");
    // Two windows differ only in their suffix; the entry must pick the one whose suffix is this
    // volume's.
    HWND open = CreateDirWindow(dir + "\\inner [TESTVOLUME1]");
    HWND unlabelled = CreateDirWindow(dir + "\\inner ");  // the title of an unlabelled volume
    {
        ScanWindow window(dir, View{});
        ASSERT_NE(window.Scan(), 0);
        ASSERT_TRUE(window.Find(dir + "\\inner"));
        EXPECT_EQ(window.Find(dir + "\\inner")->hOpenWindow, open);
    }
    DestroyWindow(open);
    DestroyWindow(unlabelled);
    RemoveTree(dir);
}

// --- Filters ---

TEST(ScanDirectory, HiddenSystemAndLibraryFilesFollowIncDllAndTheDisplay) {
    ScanDir dir;
    SetAttributes(dir.writeFile("hid.txt"), FILE_ATTRIBUTE_HIDDEN);
    SetAttributes(dir.writeFile("sys.txt"), FILE_ATTRIBUTE_SYSTEM);
    dir.writeFile("LIB.DLL");
    dir.writeFile("panel.cpl");
    dir.writeFile("vxd.386");
    dir.writeFile("plain.txt");
    dir.makeDir("sub");
    // Library extensions are written in mixed case to check they are recognised in any case.
    const std::set<std::string> always{"..", "sub", "plain.txt"};
    const std::set<std::string> libraries{"LIB.DLL", "panel.cpl", "vxd.386"};  // extensions in any case
    const std::set<std::string> hiddenSystem{"hid.txt", "sys.txt"};
    const struct {
        int type, showDll;
        bool libs, hidden;
    } cases[] = {
        {0, 1, true, true},   {0, 0, false, false}, {2, 1, true, true},
        {1, 1, true, false},  // Icon Display never asks for hidden or system files
        {1, 0, false, false},
    };
    for (const auto& c : cases) {
        View view;
        view.type = c.type;
        view.showDll = c.showDll;
        ScanWindow window(dir.path(), view);
        ASSERT_NE(window.Scan(), 0);
        std::set<std::string> expected = always;
        // Full Display drops ".." from what is always listed.
        if (c.type == 2) expected.erase("..");
        if (c.libs) expected.insert(libraries.begin(), libraries.end());
        if (c.hidden) expected.insert(hiddenSystem.begin(), hiddenSystem.end());
        EXPECT_EQ(AsSet(window.Names()), expected) << "display " << c.type << ", SHOWdll " << c.showDll;
    }
    SetAttributes(dir / "hid.txt", FILE_ATTRIBUTE_NORMAL);
    SetAttributes(dir / "sys.txt", FILE_ATTRIBUTE_NORMAL);
}

TEST(ScanDirectory, SettingsFileIsNeverListedInAnyLetterCase) {
    ScanDir dir;
    // Only the exact settings file name is hidden, in any letter case; a longer name or another
    // extension stays listed.
    dir.writeFile("TaRn.InI");
    dir.writeFile("tarn.inx");
    dir.writeFile("xtarn.ini");
    // Full Display also lists the contents of an open subdirectory.
    std::string sub = dir.makeDir("sub");
    WriteFileAt(sub + "\\TARN.INI");
    WriteFileAt(sub + "\\keep.txt");
    // A FullDisplay key for sub with the value Kelp in the directory's settings file makes Full
    // Display open sub in place.
    WritePrivateProfileStringA("FullDisplay", sub.c_str(), "Kelp", (dir / "TaRn.InI").c_str());
    for (int type : {0, 2}) {
        View view;
        view.type = type;
        ScanWindow window(dir.path(), view);
        ASSERT_NE(window.Scan(), 0);
        auto names = AsSet(window.Names());
        EXPECT_EQ(names.count("tarn.ini"), 0u);
        EXPECT_EQ(names.count("tarn.inx"), 1u);
        EXPECT_EQ(names.count("xtarn.ini"), 1u);
        if (type == 2) {
            EXPECT_EQ(names.count("keep.txt"), 1u);
        }
    }
}

// --- Kinds ---

TEST(ScanDirectory, KindsComeFromProgramNamesAndWinIniExtensions) {
    Extensions extensions;
    extensions.Set("tka", "tkapp.exe ^.tka");
    // The same program with a leading star is expected to count as no association.
    extensions.Set("tkb", "*tkapp.exe ^.tkb");  // a leading "*" means not associated
    ScanDir dir;
    const std::map<std::string, int> expected{
        {"doc.tka", KIND_ASSOCIATED}, {"doc.tkb", KIND_UNASSOCIATED}, {"doc.tkc", KIND_UNASSOCIATED},
        {"noext", KIND_UNASSOCIATED}, {"prog.exe", KIND_PROGRAM},      {"prog.com", KIND_PROGRAM},
        {"run.bat", KIND_PROGRAM},    {"lib.dll", KIND_PROGRAM},       {"vxd.386", KIND_PROGRAM},
        {"panel.cpl", KIND_PROGRAM},  {"sub", KIND_DIRECTORY},         {"..", KIND_DIRECTORY},
    };
    // Directories are not written as files: sub is made below and ".." comes from the scan.
    for (const auto& e : expected)
        if (e.second != KIND_DIRECTORY) dir.writeFile(e.first);
    dir.makeDir("sub");
    ScanWindow window(dir.path(), View{});
    ASSERT_NE(window.Scan(), 0);
    std::map<std::string, int> kinds;
    for (const DirEntry& e : window.Entries()) kinds[e.name] = e.kind;
    EXPECT_EQ(kinds, expected);
}

TEST(KindClassifier, AsksWinIniOncePerKeyAndTakesTheTextAfterTheFirstDotOfTheName) {
    Extensions extensions;
    extensions.Set("tkd", "tkapp.exe ^.tkd");
    KindClassifier kinds;
    // Attributes without the directory bit; the kind comes from WIN.INI's extensions section.
    EXPECT_EQ(kinds.KindOf("c:\\a\\x.tkd", 0x20), KIND_ASSOCIATED);
    // The answer is kept for the scan: a change of WIN.INI meanwhile is not seen.
    WriteProfileStringA("extensions", "tkd", nullptr);
    EXPECT_EQ(kinds.KindOf("c:\\a\\y.tkd", 0x20), KIND_ASSOCIATED);
    // A fresh classifier reads WIN.INI again and sees the key removed.
    EXPECT_EQ(KindClassifier().KindOf("c:\\a\\y.tkd", 0x20), KIND_UNASSOCIATED);
    // A directory is a directory whatever its name says.
    EXPECT_EQ(kinds.KindOf("c:\\a\\b.exe", DOS_A_SUBDIR), KIND_DIRECTORY);
    // Only the entry's own name counts, never a directory above it.
    EXPECT_EQ(kinds.KindOf("c:\\x.exe\\readme", 0), KIND_UNASSOCIATED);
    // A dotted directory name like dot.com never makes the entry below it a program.
    EXPECT_EQ(kinds.KindOf("c:\\dot.com\\y.tkd", 0), KIND_ASSOCIATED);
    EXPECT_EQ(kinds.KindOf("c:\\v1.2\\x.tkd", 0), KIND_ASSOCIATED);
    EXPECT_EQ(kinds.KindOf("c:\\v1.2\\tool.exe", 0), KIND_PROGRAM);
}

// --- Empty, vanished and over-long ---

TEST(ScanDirectory, EmptyOrVanishedDirectoryGivesAnEmptyListAndSuccess) {
    ScanDir dir;
    std::string empty = dir.makeDir("empty");
    // An empty directory, a missing one, a missing one two levels down and a drive letter with
    // nothing behind it.
    const std::string cases[] = {empty, dir / "gone", dir / "gone\\deeper", "Q:\\nodrive"};
    for (const std::string& path : cases) {
        View view;
        view.type = 2;  // no ".." entry either
        ScanWindow window(path, view);
        ASSERT_NE(window.Scan(), 0) << path;
        EXPECT_TRUE(window.Entries().empty()) << path;
    }
}

TEST(ScanDirectory, RescanBuildsAFreshListAndEmptiesItWhenTheDirectoryVanished) {
    ScanDir dir;
    std::string sub = dir.makeDir("sub");
    WriteFileAt(sub + "\\one.txt");
    ScanWindow window(sub, View{});
    ASSERT_NE(window.Scan(), 0);
    EXPECT_EQ(window.Entries().size(), 2u);
    // Marking every entry shows whether the next scan rebuilds the list or keeps old entries.
    for (DirEntry& e : *WindowFileList(window.hwnd())) e.marked = 1;

    WriteFileAt(sub + "\\two.txt");
    ASSERT_NE(window.Scan(), 0);
    auto entries = window.Entries();
    EXPECT_EQ(entries.size(), 3u);
    for (const DirEntry& e : entries) EXPECT_EQ(e.marked, 0) << e.path;  // no entry survives a scan

    RemoveTree(sub);
    ASSERT_NE(window.Scan(), 0);
    EXPECT_TRUE(window.Entries().empty());
}

TEST(ScanDirectory, OverLongPathsAreLeftOutRatherThanCut) {
    ScanDir dir;
    // A directory whose path leaves room for "a.txt" but not for "longname.txt".
    std::string deep = dir.path();
    // Adds parts of up to eight letters, the last one shortened, until the path is exactly 249
    // characters; "\\a.txt" then makes 255, and "\\longname.txt" makes 262.
    while (deep.size() < 249) {
        std::string part(std::min<size_t>(8, 249 - deep.size() - 1), 'd');
        if (part.empty()) break;
        deep += "\\" + part;
        ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) << deep;
    }
    ASSERT_EQ(deep.size(), 249u);
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    // Relative names keep each create call's path short, since the full path of longname.txt would
    // be 262 characters.
    ASSERT_TRUE(SetCurrentDirectoryA(deep.c_str()));
    WriteFileAt("a.txt");
    WriteFileAt("longname.txt");
    SetCurrentDirectoryA(previous);

    View view;
    view.type = 2;
    ScanWindow window(deep, view);
    ASSERT_NE(window.Scan(), 0);
    auto entries = window.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(std::string(entries[0].path), deep + "\\a.txt");
    // The kept path is exactly 255 characters, at the limit rather than cut.
    EXPECT_EQ(std::strlen(entries[0].path), 255u);

    // A title longer than the 255 characters read back: a path that does not
    // exist, so an empty list.
    ScanWindow longTitle("C:\\" + std::string(300, 'z'), View{});
    ASSERT_NE(longTitle.Scan(), 0);
    EXPECT_TRUE(longTitle.Entries().empty());
}

TEST(ScanDirectory, FullDisplayTitleWithoutDirectoryFailsWithTheListStored) {
    // A title that begins with a blank names no directory.
    HWND w = CreateDirWindow(" nothing");
    SetRecordWord(w, Type, 2);
    SetRecordWord(w, SHOWby, 5);
    EXPECT_EQ(ScanDirectory(w), 0);
    // Whatever list the record holds, its count agrees (the window gives it
    // back when it closes).
    FileList* list = WindowFileList(w);
    // The list may be absent, in which case the count must be zero.
    EXPECT_EQ(GetRecordWord(w, nFiles), list ? static_cast<RecordWord>(list->size()) : 0);
    DestroyWindow(w);
}

// --- Full Display ---

class FullDisplayTree : public ::testing::Test {
protected:
    void SetUp() override {
        // Builds top.txt, sub with inner.txt, sub\deep with leaf.txt, closed with hidden.txt and
        // other with skip.txt; the settings file at the directory's TaRn.ini opens sub and deep
        // only.
        dir.writeFile("top.txt");
        sub = dir.makeDir("sub");
        WriteFileAt(sub + "\\inner.txt");
        deep = sub + "\\deep";
        ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr));
        WriteFileAt(deep + "\\leaf.txt");
        closed = dir.makeDir("closed");
        WriteFileAt(closed + "\\hidden.txt");
        other = dir.makeDir("other");
        WriteFileAt(other + "\\skip.txt");
        ini = dir / "TaRn.ini";
        WritePrivateProfileStringA("FullDisplay", (dir / "sub").c_str(), "Kelp", ini.c_str());
        WritePrivateProfileStringA("FullDisplay", (dir / "sub\\deep").c_str(), "Kelp", ini.c_str());
        WritePrivateProfileStringA("FullDisplay", (dir / "closed").c_str(), "xclosed", ini.c_str());
        // A key for a directory below a closed one opens nothing.
        WritePrivateProfileStringA("FullDisplay", (dir / "closed\\nowhere").c_str(), "Kelp", ini.c_str());
    }

    ScanDir dir;
    std::string sub, deep, closed, other, ini;
};

TEST_F(FullDisplayTree, OpenSubdirectoriesFollowAllTopLevelEntriesWhenNotSorted) {
    View view;
    view.type = 2;
    view.showBy = 5;
    ScanWindow window(dir.path(), view);
    ASSERT_NE(window.Scan(), 0);
    auto entries = window.Entries();
    std::vector<std::string> paths;
    for (const DirEntry& e : entries) paths.push_back(e.path);
    // Four top-level entries, plus inner.txt and deep from sub, plus leaf.txt from deep; nothing
    // from closed or other.
    ASSERT_EQ(paths.size(), 7u);
    // Top level in search order, then sub's contents, then deep's.
    EXPECT_EQ(AsSet({paths.begin(), paths.begin() + 4}),
              (std::set<std::string>{dir / "top.txt", dir / "sub", dir / "closed", dir / "other"}));
    EXPECT_EQ(AsSet({paths.begin() + 4, paths.begin() + 6}), (std::set<std::string>{sub + "\\inner.txt", deep}));
    EXPECT_EQ(paths[6], deep + "\\leaf.txt");

    // Depth counts backslashes in the path, so each level opened in place adds one.
    const int base = Backslashes(dir.path().c_str());
    const std::map<std::string, std::pair<int, int>> depthAndExpanded{
        {dir / "top.txt", {base + 1, 0}}, {dir / "sub", {base + 1, 1}},       {dir / "closed", {base + 1, 0}},
        {dir / "other", {base + 1, 0}},   {sub + "\\inner.txt", {base + 2, 0}}, {deep, {base + 2, 1}},
        {deep + "\\leaf.txt", {base + 3, 0}},
    };
    for (const DirEntry& e : entries) {
        auto it = depthAndExpanded.find(e.path);
        ASSERT_NE(it, depthAndExpanded.end()) << e.path;
        EXPECT_EQ(e.depth, it->second.first) << e.path;
        EXPECT_EQ(e.expanded, it->second.second) << e.path;
    }
}

TEST_F(FullDisplayTree, NameOrderPutsEachOpenDirectoryRightBeforeItsContents) {
    View view;
    view.type = 2;
    view.showBy = 1;
    ScanWindow window(dir.path(), view);
    ASSERT_NE(window.Scan(), 0);
    std::vector<std::string> paths;
    for (const DirEntry& e : window.Entries()) paths.push_back(e.path);
    // Sorted by name, each open directory is followed at once by its own sorted contents: deep and
    // leaf.txt come before inner.txt inside sub.
    EXPECT_EQ(paths, (std::vector<std::string>{dir / "closed", dir / "other", dir / "sub", deep, deep + "\\leaf.txt",
                                               sub + "\\inner.txt", dir / "top.txt"}));
}

TEST_F(FullDisplayTree, OtherDisplaysAndBrokenSettingsFilesOpenNothing) {
    View list;
    list.type = 0;
    ScanWindow flat(dir.path(), list);
    ASSERT_NE(flat.Scan(), 0);
    for (const DirEntry& e : flat.Entries()) {
        EXPECT_EQ(e.expanded, 0) << e.path;
        EXPECT_EQ(e.depth, Backslashes(dir.path().c_str()) + 1) << e.path;
    }

    // Binary rubbish in place of the settings file.
    std::string rubbish(4096, '\0');
    // Bytes that form no valid settings file, so no key can be read from it.
    for (size_t i = 0; i < rubbish.size(); ++i) rubbish[i] = static_cast<char>((i * 7919) % 251);
    WriteFileAt(ini, rubbish);
    View full;
    full.type = 2;
    ScanWindow window(dir.path(), full);
    ASSERT_NE(window.Scan(), 0);
    // Only the four top-level entries remain; Full Display lists no "..".
    EXPECT_EQ(window.Entries().size(), 4u);
}

TEST_F(FullDisplayTree, ExpandingNeedsAList) {
    View view;
    view.type = 2;
    ScanWindow window(dir.path(), view);
    // Without a scan the window holds no list, so expansion fails with zero.
    EXPECT_EQ(ExpandSubdirectory(window.hwnd(), sub.c_str()), 0);  // no scan yet: no list
    ASSERT_NE(window.Scan(), 0);
    const size_t before = window.Entries().size();
    // A vanished subdirectory appends nothing and is no failure.
    EXPECT_NE(ExpandSubdirectory(window.hwnd(), (dir / "gone").c_str()), 0);
    EXPECT_EQ(window.Entries().size(), before);
    // Contents of a closed directory are appended on request, "." and ".." never.
    EXPECT_NE(ExpandSubdirectory(window.hwnd(), closed.c_str()), 0);
    auto entries = window.Entries();
    // Expanding closed appends its one file; "." and ".." are never appended.
    ASSERT_EQ(entries.size(), before + 1);
    EXPECT_EQ(std::string(entries.back().path), closed + "\\hidden.txt");
}

// --- Texts, measurements, open windows ---

struct Extents {
    HWND hwnd;
    HDC dc;
    HGDIOBJ old;
    // Selects the stock font on construction and restores the previous object before releasing the
    // DC.
    explicit Extents(HWND w) : hwnd(w), dc(GetDC(w)), old(SelectObject(dc, GetStockObject(ANSI_VAR_FONT))) {}
    ~Extents() {
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
    }
    SIZE Of(const std::string& text) const {
        SIZE size{0, 0};
        // An empty text measures 0 by 0 without asking GDI.
        if (!text.empty()) GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }
    int Leading() const {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        // The internal leading is added to the tallest name in the record's name height.
        return tm.tmInternalLeading;
    }
};

TEST(ScanDirectory, MeasuresTheWidestTextOfEachColumnAndTheShownNames) {
    ScanDir dir;
    // a.txt is 123,456 bytes and hidden, read-only and archived, so it gives the widest size and
    // attribute texts.
    SetWriteTime(dir.writeFile("small.txt", "x"), 2001, 5, 9, 9, 5, 0);
    SetWriteTime(dir.writeFile("a.txt", std::string(123456, 'y')), 1999, 9, 30, 23, 59, 58);
    SetAttributes(dir / "a.txt", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    dir.makeDir("longdirname");

    for (int showLong : {0, 1}) {
        View view;
        view.showLong = showLong;
        ScanWindow window(dir.path(), view);
        ASSERT_NE(window.Scan(), 0);
        Extents extents(window.hwnd());
        int widestSize = 0, widestDate = 0, widestAttrib = 0, widestName = 0, tallest = 0;
        char text[kEntryTextSize];
        for (const DirEntry& e : window.Entries()) {
            EntrySizeText(e.attributes, e.size, text, sizeof text);
            widestSize = std::max<int>(widestSize, extents.Of(text).cx);
            EntryDateText(e.writeDate, e.writeTime, text, sizeof text);
            widestDate = std::max<int>(widestDate, extents.Of(text).cx);
            EntryAttributeText(e.attributes, text, sizeof text);
            widestAttrib = std::max<int>(widestAttrib, extents.Of(text).cx);
            // With showLong the entry's full path is the text shown and measured, otherwise its
            // display text.
            SIZE shown = extents.Of(showLong ? e.path : e.displayText);
            EXPECT_EQ(e.textExtent.cx, shown.cx) << e.path;
            EXPECT_EQ(e.textExtent.cy, shown.cy) << e.path;
            widestName = std::max<int>(widestName, shown.cx);
            tallest = std::max<int>(tallest, shown.cy);
        }
        EXPECT_EQ(widestSize, extents.Of("123,456 Bytes").cx);
        EXPECT_EQ(widestAttrib, extents.Of("Modified Hidden Read Only File ").cx);
        EXPECT_EQ(GetRecordWord(window.hwnd(), cxSizeColumn), widestSize);
        EXPECT_EQ(GetRecordWord(window.hwnd(), cxDateColumn), widestDate);
        EXPECT_EQ(GetRecordWord(window.hwnd(), cxAttribColumn), widestAttrib);
        EXPECT_EQ(GetRecordWord(window.hwnd(), cxNameMax), widestName);
        // The stored name height is the tallest measured text plus the font's internal leading.
        EXPECT_EQ(GetRecordWord(window.hwnd(), cyNameMax), tallest + extents.Leading());
        if (showLong) {
            // Full paths must measure well over twice a bare name, showing the paths were
            // measured.
            EXPECT_GT(widestName, extents.Of("longdirname").cx * 2);
        }
    }
    SetAttributes(dir / "a.txt", FILE_ATTRIBUTE_NORMAL);
}

TEST(ScanDirectory, IconDisplayMeasuresNoColumns) {
    ScanDir dir;
    dir.writeFile("a.txt", "abc");
    View view;
    view.type = 1;
    ScanWindow window(dir.path(), view);
    ASSERT_NE(window.Scan(), 0);
    // Icon Display has no size, date or attribute columns, so their widths stay zero while names
    // are still measured.
    EXPECT_EQ(GetRecordWord(window.hwnd(), cxSizeColumn), 0);
    EXPECT_EQ(GetRecordWord(window.hwnd(), cxDateColumn), 0);
    EXPECT_EQ(GetRecordWord(window.hwnd(), cxAttribColumn), 0);
    EXPECT_GT(GetRecordWord(window.hwnd(), cxNameMax), 0);
}

TEST(ScanDirectory, DirectoryAlreadyShownGetsItsWindow) {
    ScanDir dir;
    std::string shown = dir.makeDir("shown");
    dir.makeDir("notshown");
    char suffix[32];
    // The suffix of the scanned directory's own volume, so the open window's title matches a
    // listed subdirectory.
    VolumeSuffix(dir.path().c_str(), suffix, sizeof suffix);
    HWND open = CreateDirWindow(shown + suffix);
    // This window's title names notshown but with another volume's label, so it must not match.
    HWND elsewhere = CreateDirWindow(dir / "notshown [OTHER]");  // another volume's title
    std::string upper = dir / "UPPER";
    dir.makeDir("upper");
    // The whole title is put in capitals; since matching is exact, the window titled in capitals
    // does not claim the "upper" entry.
    CharUpperA(&upper[0]);
    HWND upperCase = CreateDirWindow(upper + suffix);
    ScanWindow window(dir.path(), View{});
    ASSERT_NE(window.Scan(), 0);
    ASSERT_TRUE(window.Find(shown));
    EXPECT_EQ(window.Find(shown)->hOpenWindow, open);
    EXPECT_EQ(window.Find(dir / "notshown")->hOpenWindow, nullptr);
    EXPECT_EQ(window.Find(dir / "..")->hOpenWindow, nullptr);
    // Titles match exactly: they hold long paths in their case on disk, and
    // "UPPER" could be a folder of its own beside "upper".
    EXPECT_EQ(window.Find(dir / "upper")->hOpenWindow, nullptr);
    DestroyWindow(open);
    DestroyWindow(elsewhere);
    DestroyWindow(upperCase);
}

TEST(VolumeSuffix, LabelInBracketsWithOnlyTheDotDosInsertedRemovedOrOneBlank) {
    char suffix[32];
    // A volume without a label gives a suffix of one blank, as does a path with no drive.
    VolumeSuffix("C:\\windows", suffix, sizeof suffix);
    EXPECT_STREQ(suffix, " ");  // the prefix's drive has no label
    VolumeSuffix("no drive here", suffix, sizeof suffix);
    EXPECT_STREQ(suffix, " ");

    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    const struct {
        const char* label;
        const char* suffix;
    } cases[] = {
        {"WORK", " [WORK]"},
        {"TESTVOLUME1", " [TESTVOLUME1]"},
        {"V1.2", " [V1.2]"},                 // a dot of the label's own stays
        {"MY.DISK.NAME", " [MY.DISK.NAM]"},  // eleven characters kept, with both dots
        {"ABCDEFGH.", " [ABCDEFGH.]"},
        {"", " "},
    };
    for (const auto& c : cases) {
        SetTestDriveLabel(c.label);
        VolumeSuffix("T:\\some\\dir", suffix, sizeof suffix);
        EXPECT_STREQ(suffix, c.suffix) << c.label;
    }
    SetTestDriveLabel(kTestDriveLabel);
}

TEST(FullDisplayFile, DirectoryFileOrTheWindowsDirectory) {
    char file[MAX_PATH + 16];
    // The settings file lies in the named directory, or in the Windows directory when the path
    // names no drive.
    FullDisplayFile("C:", file, sizeof file);
    EXPECT_STREQ(file, "C:\\TaRn.ini");
    FullDisplayFile("C:\\work\\sub", file, sizeof file);
    EXPECT_STREQ(file, "C:\\work\\sub\\TaRn.ini");
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    FullDisplayFile("\\nodrive", file, sizeof file);
    EXPECT_EQ(std::string(file), std::string(windows) + "\\TaRn.ini");
}

TEST(TitleDirectory, FirstBlankSeparatedWord) {
    // A 16-byte buffer keeps at most 15 characters, so the long directory below comes back as
    // "C:\\averylongdir".
    char out[16];
    EXPECT_TRUE(TitleDirectory("C:\\dos [DISK1]", out, sizeof out));
    EXPECT_STREQ(out, "C:\\dos");
    EXPECT_TRUE(TitleDirectory("C: ", out, sizeof out));
    EXPECT_STREQ(out, "C:");
    // A leading blank or an empty title yields no directory and false.
    EXPECT_FALSE(TitleDirectory(" C:\\dos", out, sizeof out));
    EXPECT_FALSE(TitleDirectory("", out, sizeof out));
    EXPECT_TRUE(TitleDirectory("C:\\averylongdirectoryname ", out, sizeof out));  // cut to the buffer
    EXPECT_STREQ(out, "C:\\averylongdir");
}

// --- Descriptions ---

// A file with just enough of a new-format executable header to carry a
// module description.
std::string NewExecutable(const std::string& description) {
    // A 256-byte image with the MZ signature, the header offset and the NE signature; the
    // description sits at 0xC0 as a length byte followed by its text.
    std::string image(0x100, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    image[0x18] = 0x40;
    image[0x3C] = static_cast<char>(0x80);  // NE header at 0x80
    image[0x80] = 'N';
    image[0x81] = 'E';
    image[0x80 + 0x2C] = static_cast<char>(0xC0);  // non-resident names at 0xC0
    image[0xC0] = static_cast<char>(description.size());
    image.replace(0xC1, description.size(), description);
    return image;
}

TEST(ScanDirectory, DescriptionsShowTheTextAndTheNameInParentheses) {
    ScanDir dir;
    dir.writeFile("tool.exe", NewExecutable("Handy Tool"));
    dir.writeFile("plain.exe", "not an executable");
    dir.writeFile("notes.tkz", "text");
    View view;
    view.showLongExe = 1;
    ScanWindow window(dir.path(), view);
    ASSERT_NE(window.Scan(), 0);
    // The display keeps "Handy", two blanks and the file name in parentheses; a file without the
    // header keeps its plain name, and the name field never changes.
    EXPECT_STREQ(window.Find(dir / "tool.exe")->displayText, "Handy  (tool.exe)");
    EXPECT_STREQ(window.Find(dir / "plain.exe")->displayText, "plain.exe");
    EXPECT_STREQ(window.Find(dir / "notes.tkz")->displayText, "notes.tkz");
    EXPECT_STREQ(window.Find(dir / "tool.exe")->name, "tool.exe");
}

// --- Associations and pictures (need the built-in icons) ---

bool BuiltinIconsLoaded() {
    // Loaded once for the process; the answer says whether both an icon and a folder picture
    // exist, and tests skip when they do not.
    static bool loaded = [] {
        LoadBuiltinIcons();
        MakeBuiltinPictures();
        if (!IconListExists()) CreateIconList();
        return hBuiltinIcon[ICON_FILE] != nullptr && hBuiltinBitmap[PICTURE_NORMAL][ICON_FOLDER] != nullptr;
    }();
    return loaded;
}

TEST(ScanDirectory, WithoutIncUnAssocFilesWithoutAssociationAreLeftOut) {
    if (!BuiltinIconsLoaded()) GTEST_SKIP() << "built-in icons not available";
    ScanDir dir;
    dir.writeFile("noext");
    dir.writeFile("doc.tqz");  // no association anywhere
    dir.writeFile("prog.exe", "not a real program");
    dir.writeFile("run.bat");
    dir.makeDir("sub");
    View view;
    view.showAssoc = 0;
    ScanWindow window(dir.path(), view);
    ASSERT_NE(window.Scan(), 0);
    EXPECT_EQ(AsSet(window.Names()), (std::set<std::string>{"..", "sub", "prog.exe", "run.bat"}));
    // noext and doc.tqz have no association, so two entries are counted as hidden by the view.
    EXPECT_EQ(GetRecordWord(window.hwnd(), nHiddenByView), 2) << "the status line counts what was left out";
    ASSERT_NE(window.Scan(), 0);
    // A second scan counts anew instead of adding to the previous count.
    EXPECT_EQ(GetRecordWord(window.hwnd(), nHiddenByView), 2) << "a rescan counts afresh";
    view.showAssoc = 1;
    ScanWindow all(dir.path(), view);
    ASSERT_NE(all.Scan(), 0);
    // Five entries written plus "..".
    EXPECT_EQ(all.Entries().size(), 6u);
    EXPECT_EQ(GetRecordWord(all.hwnd(), nHiddenByView), 0);
    // Hidden files and libraries count too when "Inc. DLL's" leaves them out.
    dir.writeFile("LIB.DLL");
    view.showDll = 0;
    ScanWindow noDll(dir.path(), view);
    ASSERT_NE(noDll.Scan(), 0);
    // With unassociated files shown, only LIB.DLL is left out by the library setting.
    EXPECT_EQ(GetRecordWord(noDll.hwnd(), nHiddenByView), 1);
}

TEST(ScanDirectory, PicturesBySizeAndOnlyProgramPicturesAreOwned) {
    if (!BuiltinIconsLoaded()) GTEST_SKIP() << "built-in icons not available";
    ScanDir dir;
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    // A copy of the test program, so prog.exe has icons of its own to extract.
    ASSERT_TRUE(CopyFileA(self, (dir / "prog.exe").c_str(), FALSE));  // has icons of its own
    dir.writeFile("bare.exe", "no icons");
    dir.writeFile("run.bat");
    dir.writeFile("doc.txt");
    dir.makeDir("sub");
    const struct {
        int icon;
        PictureSize size;
    } cases[] = {{1, PICTURE_NORMAL}, {2, PICTURE_SMALL}, {3, PICTURE_LARGE}};
    for (const auto& c : cases) {
        View view;
        view.icon = c.icon;
        HBITMAP owned = nullptr;
        {
            ScanWindow window(dir.path(), view);
            ASSERT_NE(window.Scan(), 0);
            // Folders, the parent entry, a program without icons and a batch file all get the
            // built-in picture of the chosen size.
            EXPECT_EQ(window.Find(dir / "sub")->hBitmap, hBuiltinBitmap[c.size][ICON_FOLDER]);
            EXPECT_EQ(window.Find(dir / "..")->hBitmap, hBuiltinBitmap[c.size][ICON_PFOLDER]);
            EXPECT_EQ(window.Find(dir / "bare.exe")->hBitmap, hBuiltinBitmap[c.size][ICON_FILEE]);
            EXPECT_EQ(window.Find(dir / "run.bat")->hBitmap, hBuiltinBitmap[c.size][ICON_FILEE]);
            EXPECT_NE(window.Find(dir / "doc.txt")->hBitmap, nullptr);
            owned = window.Find(dir / "prog.exe")->hBitmap;
            ASSERT_NE(owned, nullptr);
            EXPECT_EQ(GetObjectType(owned), static_cast<DWORD>(OBJ_BITMAP));
        }  // the window releases its list
        // The extracted program picture is deleted with the list, while every built-in picture
        // stays a valid bitmap.
        EXPECT_EQ(GetObjectType(owned), 0u) << "program picture not deleted";
        for (int icon = 0; icon < BUILTIN_ICONS; ++icon)
            EXPECT_EQ(GetObjectType(hBuiltinBitmap[c.size][icon]), static_cast<DWORD>(OBJ_BITMAP));
    }
}

// A "." in a directory's name changes nothing for the entries inside it, even
// when the directory is named like a program and its title is in capitals:
// kinds and pictures come from each entry's own name. Program pictures are
// still the entries' own and go with the window; the others are shared.
TEST(ScanDirectory, KindsAndPicturesBelowDottedDirectoriesAreThoseOfAPlainOne) {
    if (!BuiltinIconsLoaded()) GTEST_SKIP() << "built-in icons not available";
    Extensions extensions;
    extensions.Set("tka", "tkapp.exe ^.tka");
    ScanDir dir;
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    // Each folder gets its own window; DOT.COM is created in capitals so the window title carries
    // them.
    const char* folders[] = {"plain", "v1.2", "john.smith", "x.exe", "DOT.COM"};  // capitals: the title's spelling
    std::vector<std::unique_ptr<ScanWindow>> windows;
    for (const char* folder : folders) {
        std::string path = dir / folder;
        ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path;
        ASSERT_TRUE(CopyFileA(self, (path + "\\prog.exe").c_str(), FALSE));  // has icons of its own
        // A program image under a document's extension, so it is unassociated and gets a shared
        // document picture, not its own icons.
        ASSERT_TRUE(CopyFileA(self, (path + "\\tool.tkc").c_str(), FALSE));  // icons, but a document
        WriteFileAt(path + "\\doc.tka");
        WriteFileAt(path + "\\noext");
        WriteFileAt(path + "\\run.bat");
        View view;
        view.icon = 1;
        windows.push_back(std::make_unique<ScanWindow>(path, view));
        ASSERT_NE(windows.back()->Scan(), 0) << folder;
    }
    auto kindsOf = [](const ScanWindow& window) {
        std::map<std::string, int> kinds;
        for (const DirEntry& e : window.Entries()) kinds[e.name] = e.kind;
        return kinds;
    };
    const std::map<std::string, int> plain = kindsOf(*windows[0]);
    EXPECT_EQ(plain, (std::map<std::string, int>{{"..", KIND_DIRECTORY},
                                                 {"prog.exe", KIND_PROGRAM},
                                                 {"run.bat", KIND_PROGRAM},
                                                 {"tool.tkc", KIND_UNASSOCIATED},
                                                 {"doc.tka", KIND_ASSOCIATED},
                                                 {"noext", KIND_UNASSOCIATED}}));
    std::vector<HBITMAP> owned;
    for (size_t i = 0; i < windows.size(); ++i) {
        const std::string path = dir / folders[i];
        EXPECT_EQ(kindsOf(*windows[i]), plain) << folders[i];
        for (const char* name : {"tool.tkc", "doc.tka", "noext", "run.bat"}) {
            // The same handle as the plain folder's entry shows the picture is shared, not made
            // per window.
            EXPECT_EQ(windows[i]->Find(path + "\\" + name)->hBitmap,
                      windows[0]->Find(dir / "plain\\" + name)->hBitmap)
                << folders[i] << "\\" << name << ": a shared picture";
        }
        const DirEntry* prog = windows[i]->Find(path + "\\prog.exe");
        ASSERT_TRUE(prog);
        EXPECT_NE(prog->hBitmap, hBuiltinBitmap[PICTURE_NORMAL][ICON_FILEE]) << folders[i] << ": no icon extracted";
        owned.push_back(prog->hBitmap);
    }
    windows.clear();  // the windows release their lists
    // After the windows are gone each extracted program picture must no longer be a GDI object.
    for (HBITMAP picture : owned) EXPECT_EQ(GetObjectType(picture), 0u) << "program picture not deleted";
}

TEST(ReleaseFileList, DeletesOnlyPicturesEntriesOwn) {
    HDC screen = GetDC(nullptr);
    HBITMAP own = CreateCompatibleBitmap(screen, 4, 4);
    HBITMAP shared = CreateCompatibleBitmap(screen, 4, 4);
    HBITMAP document = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    // The list is passed in the record-word form ReleaseFileList takes, with its entry count.
    auto* list = new FileList(3);
    std::strcpy((*list)[0].path, "c:\\a\\tool.exe");
    (*list)[0].hBitmap = own;
    std::strcpy((*list)[1].path, "c:\\a\\run.com");
    (*list)[1].hBitmap = shared;
    std::strcpy((*list)[2].path, "c:\\a\\doc.txt");
    (*list)[2].hBitmap = document;
    // Only the .exe entry's picture is deleted; the .com and document pictures must survive and
    // are deleted by the test.
    ReleaseFileList(reinterpret_cast<RecordWord>(list), 3);
    EXPECT_EQ(GetObjectType(own), 0u);
    EXPECT_EQ(GetObjectType(shared), static_cast<DWORD>(OBJ_BITMAP));
    EXPECT_EQ(GetObjectType(document), static_cast<DWORD>(OBJ_BITMAP));
    DeleteObject(shared);
    DeleteObject(document);
    // A zero list with a zero count must be accepted and do nothing.
    ReleaseFileList(0, 0);  // no list: nothing to do
}

TEST(OwnsOwnPicture, ProgramFilesOtherThanComAndBat) {
    const struct {
        const char* path;
        unsigned attributes;
        bool owns;
    } cases[] = {
        {"c:\\a\\x.exe", 0, true},        {"c:\\a\\x.dll", 0, true},       {"c:\\a\\x.drv", 0, true},
        {"c:\\a\\x.cpl", 0, true},        {"c:\\a\\x.386", 0, true},       {"c:\\a\\x.com", 0, false},
        {"c:\\a\\x.bat", 0, false},       {"c:\\a\\x.txt", 0, false},      {"c:\\a\\x.exe", DOS_A_SUBDIR, false},
        // Only the entry's own name counts, never a directory above it.
        {"c:\\x.com\\y.exe", 0, true},     {"c:\\bin.exe\\tool.xyz", 0, false},
        // Pictures are chosen on the lower-case name, so ownership is too.
        {"C:\\A\\X.EXE", 0, true},         {"C:\\RUN.COM\\X.EXE", 0, true},
    };
    // Program extensions own their pictures except .com and .bat; a directory never does, and only
    // the entry's own name is looked at, in any case.
    for (const auto& c : cases) EXPECT_EQ(OwnsOwnPicture(c.path, c.attributes), c.owns) << c.path;
}

}  // namespace

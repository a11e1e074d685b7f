#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <cstdio>
#include <string>
#include <vector>
#include "drives/drives.h"
#include "drives/diskicon.h"
#include "model/scan.h"
#include "pictures/icons.h"
#include "platform/dos.h"
#include "platform/deskicon.h"
#include "settings/placement.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "tempdir.h"
#include "testdrive.h"

namespace {

// Opening with no label, whether empty or null, gives the letter and a trailing blank ("A "),
// while start-up gives the letter alone. A label appears in brackets, whole and with its dots, at
// either moment.
TEST(DriveTitle, FormatsOfStartUpAndOpening) {
    struct Case { const char* drive; const char* label; TitleMoment moment; const char* expected; };
    const Case cases[] = {
        {"A", "", TitleMoment::StartUp, "A"},
        {"A", nullptr, TitleMoment::StartUp, "A"},
        {"A", "", TitleMoment::Opening, "A "},
        {"D", "SYSTEM", TitleMoment::StartUp, "D [SYSTEM]"},
        {"D", "SYSTEM", TitleMoment::Opening, "D [SYSTEM]"},
        {"D", "VERYLONGLBL", TitleMoment::StartUp, "D [VERYLONGLBL]"},
        {"D", "VERYLONGLBL", TitleMoment::Opening, "D [VERYLONGLBL]"},
        {"E", "V1.2", TitleMoment::Opening, "E [V1.2]"},  // the label's own dots stay
        {"E", "MY.DISK.NAM", TitleMoment::StartUp, "E [MY.DISK.NAM]"},
    };
    for (const Case& c : cases) {
        char title[64];
        FormatDriveTitle(c.drive, c.label, c.moment, title, sizeof title);
        EXPECT_STREQ(title, c.expected) << c.drive << " " << (c.label ? c.label : "(null)");
    }
}

// A size of 7 holds six characters and the terminator, giving "D [VER". The byte at index 7, past
// the size passed, keeps its 'X'.
TEST(DriveTitle, LongLabelIsCutToTheBuffer) {
    char title[8];
    title[7] = 'X';
    FormatDriveTitle("D", "VERYLONGLBL", TitleMoment::StartUp, title, 7);
    EXPECT_STREQ(title, "D [VER");
    EXPECT_EQ(title[7], 'X');
}

// CD-ROM drives share the remote class and RAM disks share the hard class. Unknown types, missing
// roots and any other number get no class, and so no icon.
TEST(DriveIcons, ClassFollowsTheDriveType) {
    struct Case { UINT type; const char* cls; };
    const Case cases[] = {
        {DRIVE_REMOVABLE, "wdxtarnremovable"},
        {DRIVE_FIXED, "wdxtarnhard"},
        {DRIVE_REMOTE, "wdxtarnremote"},
        {DRIVE_CDROM, "wdxtarnremote"},  // as Windows 3.1 reported them
        {DRIVE_RAMDISK, "wdxtarnhard"},
        {DRIVE_UNKNOWN, nullptr},
        {DRIVE_NO_ROOT_DIR, nullptr},
        {7, nullptr},
    };
    for (const Case& c : cases) {
        const char* cls = DriveIconClass(c.type);
        EXPECT_STREQ(cls ? cls : "(none)", c.cls ? c.cls : "(none)") << c.type;
    }
}

// The drive icon classes as start-up registers them, a scratch TaRn.ini for
// the placements, and the icons of this prefix (C: and Z:, fixed, no label).
class DriveIconWindows : public ::testing::Test {
protected:
    // Registered once for the whole suite; the extra window bytes hold the record words that
    // GetRecordWord and SetRecordWord use.
    static void SetUpTestSuite() {
        for (const char* cls : {kRemovableClass, kHardClass, kRemoteClass}) {
            WNDCLASSA wc{};
            wc.style = CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = DISKPROC;
            wc.cbWndExtra = kRecordWindowExtra;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = cls;
            RegisterClassA(&wc);
        }
    }
    // Each test gets its own TaRn.ini in the temp directory, named after the process id. The file
    // is deleted first, so placements from an earlier run cannot leak in.
    void SetUp() override {
        lstrcpynA(savedIni_, szIniFile, MAX_PATH);
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        snprintf(ini_, sizeof ini_, "%sTDRV%lu.ini", temp, GetCurrentProcessId());
        DeleteFileA(ini_);
        lstrcpynA(szIniFile, ini_, MAX_PATH);
    }
    // Icons are closed first so they write their placements to the scratch file. The all-null
    // write flushes the profile cache before the file is deleted, and then the real file name
    // comes back.
    void TearDown() override {
        CloseIcons();
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini_);
        DeleteFileA(ini_);
        lstrcpynA(szIniFile, savedIni_, MAX_PATH);
    }

    static std::vector<HWND> Icons() {
        std::vector<HWND> icons;
        // EnumThreadWindows visits this thread's top-level windows; the three icon class names
        // pick out the drive icons among them.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND w, LPARAM p) -> BOOL {
                char cls[64];
                GetClassNameA(w, cls, sizeof cls);
                if (!strcmp(cls, kRemovableClass) || !strcmp(cls, kHardClass) || !strcmp(cls, kRemoteClass))
                    reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&icons));
        return icons;
    }
    static HWND IconOf(char letter) {
        // Matches on the wOrigin record word holding the letter, not on the title, which changes
        // with the label and with opening.
        for (HWND w : Icons())
            if (GetRecordWord(w, wOrigin) == letter) return w;
        return nullptr;
    }
    static void CloseIcons() {
        for (HWND w : Icons()) SendMessageA(w, WM_CLOSE, 2, 0);
    }
    static std::string Title(HWND w) {
        char title[256] = "";
        GetWindowTextA(w, title, sizeof title);
        return title;
    }
    // A lone icon for one drive, as CreateDriveIcons makes it.
    static HWND MakeIcon(char letter, const char* title) {
        // Always of the hard class whatever the drive's type, with only wOrigin set; the caller
        // supplies the title.
        HWND w = CreateWindowA(kHardClass, title, 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
        SetRecordWord(w, wOrigin, letter);
        return w;
    }

    char ini_[MAX_PATH];

private:
    char savedIni_[MAX_PATH];
};

TEST_F(DriveIconWindows, OneMinimizedIconPerUsableDrive) {
    CreateDriveIcons();
    std::vector<HWND> icons = Icons();
    // For each letter the expected class comes from the real drive type. No class means no icon;
    // otherwise there is one icon of that class, minimized, with no directory window linked in
    // wLink.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        char root[4] = {letter, ':', '\\', '\0'};
        const char* cls = DriveIconClass(GetDriveTypeA(root));
        HWND icon = IconOf(letter);
        if (!cls) {
            EXPECT_EQ(icon, nullptr) << letter;
            continue;
        }
        ASSERT_TRUE(icon) << letter;
        char actual[64];
        GetClassNameA(icon, actual, sizeof actual);
        EXPECT_STREQ(actual, cls) << letter;
        EXPECT_TRUE(IsShownAsIcon(icon)) << letter;
        EXPECT_EQ(GetRecordWord(icon, wLink), 0);
    }
    HWND c = IconOf('C');
    ASSERT_TRUE(c);
    EXPECT_EQ(Title(c), "C");  // no label: the letter alone
    ASSERT_TRUE(IconOf('Z'));
}

// The list a drive icon may hold is the scan's: closing gives it back through
// the scan, pictures and all, and the icon's record keeps nothing of it.
TEST_F(DriveIconWindows, CloseSavesThePlacementReleasesTheListAndDestroys) {
    // The icons and pictures are loaded once per process, however often the test runs.
    static const bool loaded = [] {
        LoadBuiltinIcons();
        MakeBuiltinPictures();
        CreateIconList();
        return true;
    }();
    ASSERT_TRUE(loaded);
    ASSERT_NE(hBuiltinBitmap[PICTURE_NORMAL][ICON_FILEE], nullptr) << "built-in pictures not made";
    TempDir dir;
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    // A copy of the test executable carries an icon of its own, so the scan gives prog.exe a
    // picture that is not the built-in file picture.
    ASSERT_TRUE(CopyFileA(self, (dir / "prog.exe").c_str(), FALSE));  // a picture of its own
    dir.writeFile("doc.txt", "x");

    HWND icon = MakeIcon('C', (dir.path() + " ").c_str());
    // With Icon and SHOWassoc set, the scan attaches pictures, which the prog.exe check below
    // relies on.
    SetRecordWord(icon, Icon, 1);
    SetRecordWord(icon, SHOWassoc, 1);
    ASSERT_NE(ScanDirectory(icon), 0);
    const FileList* list = WindowFileList(icon);
    ASSERT_TRUE(list);
    HBITMAP owned = nullptr;
    for (const DirEntry& e : *list)
        if (std::string(e.name) == "prog.exe") owned = e.hBitmap;
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(owned, hBuiltinBitmap[PICTURE_NORMAL][ICON_FILEE]) << "no icon extracted";

    SetWindowTextA(icon, "C");
    // Closing destroys the window and deletes the picture the list owned; GetObjectType gives 0
    // for a deleted object, while the shared built-in bitmap lives on. It also writes a WindowInfo
    // entry for C whose first field is the count 12.
    SendMessageA(icon, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(icon));
    EXPECT_EQ(GetObjectType(owned), 0u) << "the list's own picture was not released";
    EXPECT_EQ(GetObjectType(hBuiltinBitmap[PICTURE_NORMAL][ICON_FILEE]), static_cast<DWORD>(OBJ_BITMAP));
    char value[256];
    GetPrivateProfileStringA("WindowInfo", "C", "", value, sizeof value, ini_);
    EXPECT_EQ(std::string(value).substr(0, 3), "12 ");

    // Released through the window, a list leaves the record empty.
    HWND other = MakeIcon('C', (dir.path() + " ").c_str());
    ASSERT_NE(ScanDirectory(other), 0);
    ASSERT_TRUE(WindowFileList(other));
    ReleaseWindowFileList(other);
    EXPECT_EQ(WindowFileList(other), nullptr);
    EXPECT_EQ(GetRecordWord(other, nFiles), 0);
    // The second release finds no list, so it changes nothing.
    ReleaseWindowFileList(other);  // nothing left: harmless
    DestroyWindow(other);
}

// Placements from a hand-written TaRn.ini, applied as start-up applies them:
// an icon saved off the desktop or on a place already taken goes to the next
// free place, and every icon ends up minimized.
TEST_F(DriveIconWindows, SavedIconPlacesOffTheDesktopOrTakenAreReplaced) {
    // After the leading count 12 come twelve numbers; the third and fourth are the icon's saved x
    // and y, filled in for each drive below.
    const char* kValue = "=12 2 2 %d %d -1 -1 10 10 300 200 0 0\r\n";
    struct Saved { char letter; int x, y; POINT expected; };
    const Saved saved[] = {
        {'C', 864, 744, {0, 744}},        // on the program's own icon
        {'D', -32000, -32000, {160, 744}},  // where Win32 parks minimized windows
        {'E', 300, 200, {300, 200}},      // free: kept
        {'F', 300, 200, {320, 744}},      // on E
        {'G', -1, -1, {480, 744}},        // no icon position saved
    };
    std::string ini = "[WindowInfo]\r\n";
    for (const Saved& s : saved) {
        char line[96];
        snprintf(line, sizeof line, kValue, s.x, s.y);
        ini += std::string(1, s.letter) + line;
    }
    ini += "H=7 1 2 3\r\n";  // an entry of another count is no position
    FILE* f = fopen(ini_, "wb");
    ASSERT_TRUE(f);
    fputs(ini.c_str(), f);
    fclose(f);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini_);  // Wine caches settings files

    // Here free places step 160 apart along y 744 (768 minus 24). C's saved place 864, 744 is
    // taken, so C gets 0. D, off the desktop, gets 160. E keeps its free 300, 200. F, on E, gets
    // 320, and G, with no place saved, gets 480. H, whose count is 7 not 12, gets 640. Each
    // placement joins taken, so 1 + 6 = 7.
    const IconGrid grid{{0, 0, 1024, 768}, {160, 24}, {160, 24}};
    std::vector<RECT> taken{{864, 744, 1024, 768}};
    for (const Saved& s : saved) {
        HWND icon = MakeIcon(s.letter, std::string(1, s.letter).c_str());
        POINT at = PlaceStartupIcon(icon, grid, &taken);
        EXPECT_EQ(at.x, s.expected.x) << s.letter;
        EXPECT_EQ(at.y, s.expected.y) << s.letter;
        EXPECT_TRUE(IsShownAsIcon(icon)) << s.letter;
    }
    HWND h = MakeIcon('H', "H");
    POINT at = PlaceStartupIcon(h, grid, &taken);
    EXPECT_EQ(at.x, 640);
    EXPECT_EQ(at.y, 744);
    EXPECT_EQ(taken.size(), 7u);
}

// OpenDirectoryWindow and RecordRun stand-ins that note their calls.
struct OpenLog {
    std::vector<std::string> opened;
    std::vector<HWND> openers;
    std::vector<std::pair<std::string, int>> recorded;
    HWND result = nullptr;
};
OpenLog openLog;
// Notes the path and the opening window, then returns whatever result the test set; null stands
// for an open that produced no window.
HWND FakeOpen(HWND opener, const char* path) {
    openLog.opened.push_back(path);
    openLog.openers.push_back(opener);
    return openLog.result;
}
void FakeRecord(const char* name, int kind) { openLog.recorded.push_back({name, kind}); }

// Counts WM_COMMAND messages with id 2352 in the window's user data, which starts at zero, so the
// test can see the directory received one.
LRESULT CALLBACK CountUpdatesProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && wParam == 2352) SetWindowLongPtrA(hwnd, GWLP_USERDATA, GetWindowLongPtrA(hwnd, GWLP_USERDATA) + 1);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}
HWND MakeDirectoryStandIn() {
    static ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = CountUpdatesProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TarnDirStandIn";
        return RegisterClassA(&wc);
    }();
    EXPECT_NE(atom, 0);
    return CreateWindowA("TarnDirStandIn", "C: ", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

TEST_F(DriveIconWindows, OpeningRetitlesOpensTheRootAndRecordsIt) {
    HWND icon = MakeIcon('C', "C");
    HWND directory = MakeDirectoryStandIn();
    openLog = {};
    openLog.result = directory;
    // The first opening finds no linked window. It calls FakeOpen with the root C: and the icon as
    // opener, records that path with kind 0, and links the returned window in wLink.
    OpenDriveIcon(icon, FakeOpen, FakeRecord);
    EXPECT_EQ(Title(icon), "C ");  // no label: the letter and a blank once opened
    ASSERT_EQ(openLog.opened.size(), 1u);
    EXPECT_EQ(openLog.opened[0], "C:");
    EXPECT_EQ(openLog.openers[0], icon);
    ASSERT_EQ(openLog.recorded.size(), 1u);
    EXPECT_EQ(openLog.recorded[0], std::make_pair(std::string("C:"), 0));
    EXPECT_EQ(GetRecordHandle<HWND>(icon, wLink), directory);

    // Opened again while that window lives: it is updated, not opened twice,
    // and made the active window with the keys, away from the icon.
    ShowWindow(directory, SW_SHOWNORMAL);
    SetActiveWindow(icon);
    SetFocus(icon);
    ASSERT_EQ(GetFocus(), icon);
    // With the directory alive, the second opening sends it a single WM_COMMAND 2352 instead of
    // opening again, and gives it activation and focus.
    OpenDriveIcon(icon, FakeOpen, FakeRecord);
    EXPECT_EQ(openLog.opened.size(), 1u);
    EXPECT_EQ(openLog.recorded.size(), 1u);
    EXPECT_EQ(GetWindowLongPtrA(directory, GWLP_USERDATA), 1);
    EXPECT_EQ(GetActiveWindow(), directory);
    EXPECT_EQ(GetFocus(), directory);

    // Once it has closed, the next opening opens a new one.
    DestroyWindow(directory);
    openLog.result = nullptr;
    // FakeOpen now returns null: the open is tried, but nothing is recorded and wLink goes back to
    // 0.
    OpenDriveIcon(icon, FakeOpen, FakeRecord);
    EXPECT_EQ(openLog.opened.size(), 2u);
    EXPECT_EQ(openLog.recorded.size(), 1u);  // nothing opened, nothing recorded
    EXPECT_EQ(GetRecordWord(icon, wLink), 0);
    DestroyWindow(icon);
}

TEST_F(DriveIconWindows, QueryOpenKeepsTheIconMinimized) {
    CreateDriveIcons();
    HWND c = IconOf('C');
    ASSERT_TRUE(c);
    // Returning 0 refuses the restore, so the icon stays minimized while its title turns to the
    // opened form "C ".
    EXPECT_EQ(SendMessageA(c, WM_QUERYOPEN, 0, 0), 0);
    EXPECT_EQ(Title(c), "C ");
    EXPECT_TRUE(IsShownAsIcon(c));
}

// The test drive T: carries a label that the tests may change while the
// icon lives: start-up and each opening show the label of that moment.
TEST_F(DriveIconWindows, TitlesFollowTheLabelOfTheMoment) {
    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    SetTestDriveLabel(kTestDriveLabel);
    CreateDriveIcons();
    HWND t = IconOf('T');
    ASSERT_TRUE(t);
    EXPECT_EQ(Title(t), "T [TESTVOLUME1]");

    for (const LabelRow& row : kLabelRows) {
        // Each row's label is written to T: before WM_QUERYOPEN; a row with an empty titled form
        // leaves "T " with no brackets.
        SetTestDriveLabel(row.written);
        EXPECT_EQ(SendMessageA(t, WM_QUERYOPEN, 0, 0), 0);
        EXPECT_EQ(Title(t), *row.titled ? std::string("T [") + row.titled + "]" : std::string("T ")) << row.written;
        EXPECT_TRUE(IsShownAsIcon(t));
    }
    SetTestDriveLabel(kTestDriveLabel);
}

// A directory window is found again by its title, so the label in its title
// must be the one the drive icon shows, whatever dots the label holds.
TEST_F(DriveIconWindows, IconTitleAndDirectoryTitleShowTheSameLabel) {
    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    for (const LabelRow& row : kLabelRows) {
        const char* label = row.written;
        SetTestDriveLabel(label);
        HWND icon = MakeIcon('T', "T");
        openLog = {};
        OpenDriveIcon(icon, FakeOpen, FakeRecord);
        char suffix[32];
        // VolumeSuffix gives the title tail for T:, and the opened icon's title must end the same
        // way.
        VolumeSuffix("T:", suffix, sizeof suffix);
        EXPECT_EQ(Title(icon), std::string("T") + suffix) << label;
        DestroyWindow(icon);
    }
    SetTestDriveLabel(kTestDriveLabel);
}

// A WM_DROPFILES block as another program would post it.
HDROP MakeDrop(const std::vector<std::string>& names) {
    // Size covers the header, each name with its terminator, and one more zero byte that ends the
    // list. GMEM_ZEROINIT supplies that byte and leaves the header's flags zero, so the names read
    // as ANSI.
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& n : names) size += n.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    char* p = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
    for (const std::string& n : names) {
        memcpy(p, n.c_str(), n.size() + 1);
        p += n.size() + 1;
    }
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

struct CopyLog {
    std::vector<std::pair<std::string, std::string>> copies;
    size_t stopAt = SIZE_MAX;  // the copy that answers "stop"
};
CopyLog copyLog;
// Answers 8 for the copy whose index equals stopAt and 0 for every other copy; SIZE_MAX never
// matches.
int FakeCopy(const char* source, const char* destination) {
    copyLog.copies.push_back({source, destination});
    return copyLog.copies.size() - 1 == copyLog.stopAt ? 8 : 0;
}

TEST_F(DriveIconWindows, DroppedFilesGoToTheDriveRootUntilACopyStops) {
    HWND icon = MakeIcon('D', "D [SYSTEM]");
    const std::vector<std::string> names = {"C:\\WORK\\A.TXT", "Z:\\tmp\\deep\\b.doc", "PLAIN.TXT", "C:\\LAST.TXT"};
    struct Case { size_t stopAt; size_t copies; };
    for (const Case& c : {Case{SIZE_MAX, 4}, Case{1, 2}, Case{0, 1}}) {
        copyLog = {};
        copyLog.stopAt = c.stopAt;
        CopyDropToDrive(icon, MakeDrop(names), FakeCopy);
        ASSERT_EQ(copyLog.copies.size(), c.copies) << "stop at " << c.stopAt;
        const char* expected[] = {"D:\\A.TXT", "D:\\b.doc", "D:\\PLAIN.TXT", "D:\\LAST.TXT"};
        for (size_t i = 0; i < c.copies; ++i) {
            EXPECT_EQ(copyLog.copies[i].first, names[i]);
            EXPECT_EQ(copyLog.copies[i].second, expected[i]);
        }
    }
    DestroyWindow(icon);
}

TEST_F(DriveIconWindows, DroppedNameTooLongForItsBufferIsSkipped) {
    HWND icon = MakeIcon('D', "D");
    const std::string cut = "C:\\" + std::string(252, 'N');  // what a cut name would read
    copyLog = {};
    CopyDropToDrive(icon, MakeDrop({"C:\\A.TXT", cut + "MORE.TXT", "C:\\B.TXT"}), FakeCopy);
    ASSERT_EQ(copyLog.copies.size(), 2u);
    EXPECT_EQ(copyLog.copies[0].first, "C:\\A.TXT");
    EXPECT_EQ(copyLog.copies[1].first, "C:\\B.TXT");
    DestroyWindow(icon);
}

TEST_F(DriveIconWindows, RightDoubleClickMakesTheDriveCurrentAndNamesTheUndeleteProgram) {
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    // Start from another drive than the icon's.
    SetCurrentDirectoryA("Z:\\");
    HWND icon = MakeIcon('C', "c [lower]");
    // Though the title is lower case, the checks expect drive number 3 after this click on C's
    // icon, and the undelete program named in the scratch ini.
    EXPECT_EQ(SendMessageA(icon, WM_NCRBUTTONDBLCLK, HTCAPTION, 0), 0);
    EXPECT_EQ(DosGetDrive(), 3u);
    char prog[256];
    GetPrivateProfileStringA("Undelete", "Prog", "", prog, sizeof prog, ini_);
    EXPECT_STREQ(prog, "mwundel.exe");
    DestroyWindow(icon);
    // Puts the earlier working directory back for the tests that follow.
    SetCurrentDirectoryA(previous);
}

}  // namespace

/*
 * Tests how window settings are read from TaRn.ini files. The tests cover ParseSettingNumber's
 * leading-digit reading, IniFileForTitle's choice between a directory's own file and the main one,
 * ReadWindowOptions filling a window record from built-in defaults and two ini levels, its WYSIWYG
 * and face handling, and GetUndeleteCommand's fallback. Every fixture derives from ScratchIni, so
 * szIniFile names a fresh main file for each test. Tests that set hMainWnd, bWysiwyg or
 * szDefaultFace save those globals and put them back. Any file that is rewritten between reads is
 * flushed from the profile cache first.
 */
#include <climits>
#include <cstring>
#include "ini_fixture.h"
#include "settings/settings.h"

namespace {

using namespace settings_test;

// Blanks and tabs are skipped, then digits are read up to the first non-digit. A sign of either
// kind gives 0, and "0400" reads as 400 rather than as octal. A run of digits too long for an int
// stops at INT_MAX instead of wrapping round.
TEST(SettingNumber, ReadsLeadingDigitsOnly) {
    struct Case { const char* text; int expected; };
    const Case cases[] = {
        {"12", 12},
        {"   7pt", 7},
        {"\t3", 3},
        {"", 0},
        {"abc", 0},
        {"-5", 0},          // a minus sign is not a digit
        {"+5", 0},
        {"4 5", 4},
        {"0400", 400},
        {"99999999999999999999", INT_MAX},  // too many digits stop, never wrap
    };
    for (const Case& c : cases) EXPECT_EQ(ParseSettingNumber(c.text), c.expected) << '"' << c.text << '"';
    // A null text reads as 0, the same as an empty one.
    EXPECT_EQ(ParseSettingNumber(nullptr), 0);
}

class IniFileChoice : public ScratchIni {};

// Only a first word with a drive colon counts as a directory. Leading blanks are skipped, and the
// word ends at the first blank, so the " [SYSTEM]" label is dropped. "C:" alone gives the drive
// root's file. Titles with no colon fall back to mainIni_, which is the path SetUp copied into
// szIniFile. This covers the main window "TaRn", a drive icon, a lone letter and an empty title.
TEST_F(IniFileChoice, DirectoryTitlesGetTheirOwnFileOthersTheMainFile) {
    struct Case { const char* title; std::string expected; };
    const Case cases[] = {
        {"C:\\TMP\\X ", "C:\\TMP\\X\\TaRn.ini"},
        {"D:\\WORK [SYSTEM]", "D:\\WORK\\TaRn.ini"},
        {"C: ", "C:\\TaRn.ini"},
        {"  C:\\LEAD", "C:\\LEAD\\TaRn.ini"},
        {"TaRn", mainIni_},
        {"D [SYSTEM]", mainIni_},
        {"A", mainIni_},
        {"", mainIni_},
    };
    for (const Case& c : cases) {
        char out[MAX_PATH];
        IniFileForTitle(c.title, out, sizeof out);
        EXPECT_EQ(out, c.expected) << '"' << c.title << '"';
    }
}

// The size counts the terminator. "C:\\ABCDEFGHIJKLMNOPQR" has 21 characters; adding the 9 of
// "\\TaRn.ini" gives 30, and the NUL makes 31, which fits. One more letter needs 32. When the name
// does not fit, the function returns false and leaves an empty string. The 'X' fill at out[size]
// shows that nothing is written past the given size.
TEST_F(IniFileChoice, NameThatDoesNotFitIsNoFileRatherThanACutOne) {
    struct Case { std::string title; size_t size; bool fits; };
    const Case cases[] = {
        {"C:\\" + std::string(400, 'A'), 31, false},
        {"C:\\ABCDEFGHIJKLMNOPQR", 31, true},    // 30 characters with "\\TaRn.ini"
        {"C:\\ABCDEFGHIJKLMNOPQRS", 31, false},  // one more would be cut
        {"TaRn", 4, false},                 // the main file does not fit either
    };
    for (const Case& c : cases) {
        char out[64];
        memset(out, 'X', sizeof out);
        EXPECT_EQ(IniFileForTitle(c.title.c_str(), out, c.size), c.fits) << c.title;
        EXPECT_EQ(out[c.size], 'X') << c.title;
        if (c.fits) EXPECT_EQ(std::string(out), c.title + "\\TaRn.ini");
        else EXPECT_STREQ(out, "") << c.title;
    }
}

// What ReadWindowOptions leaves in a record, for one pair of files.
struct OptionsCase {
    const char* name;
    bool mainWindow;
    const char* mainIni;   // the Windows-directory TaRn.ini
    // nullptr writes no directory file at all, while "" writes an empty one.
    const char* dirIni;    // the directory's own TaRn.ini (directory windows)
    // Type, Icon, SHOWdll, SHOWassoc, SHOWlong, SHOWlongexe, SHOWby
    int display[7];
    // FontSize, FontItalic, FontUnderline, FontStrikeout, FontWeight
    int font[5];
};

// For each key, the directory's [Display] or [Fonts] value wins if present, then the main file's
// [DefDisplay] or [DefFonts], then the built-in value. Case three traces this: Type 0 comes from
// the directory, SHOWby 3 from the default, Size 14 from the directory and Italic 1 from the
// default. An empty directory value ("SHOWlong=") still counts as present and reads 0. Key names
// match without regard to case, so STRIKEOUT=0 overrides StrikeOut=1.
const OptionsCase kOptionsCases[] = {
    {"built-in defaults only: files without an association are listed", false, "", "",
     {1, 1, 0, 1, 0, 0, 1}, {12, 0, 0, 0, 400}},
    {"DefDisplay and DefFonts over the built-in defaults", false,
     "[DefDisplay]\r\nType=2\r\nSHOWdll=1\r\nSHOWby=3\r\n[DefFonts]\r\nSize=10\r\nWeight=700\r\n", "",
     {2, 1, 1, 1, 0, 0, 3}, {10, 0, 0, 0, 700}},
    {"a directory's own value over the default", false,
     "[DefDisplay]\r\nType=2\r\nSHOWby=3\r\n[DefFonts]\r\nSize=10\r\nItalic=1\r\n",
     "[Display]\r\nType=0\r\nSHOWlongexe=1\r\n[Fonts]\r\nSize=14\r\n",
     {0, 1, 0, 1, 0, 1, 3}, {14, 1, 0, 0, 400}},
    {"a directory ignores the main window's [Display] and another directory's sections", false,
     "[Display]\r\nType=2\r\nIcon=3\r\n[Fonts]\r\nSize=30\r\n",
     "[DefDisplay]\r\nType=0\r\n[DefFonts]\r\nSize=8\r\n",
     {1, 1, 0, 1, 0, 0, 1}, {12, 0, 0, 0, 400}},
    {"main window: [Display] over [DefDisplay], fonts from DefFonts only", true,
     "[DefDisplay]\r\nType=0\r\nIcon=2\r\nSHOWassoc=1\r\n[Display]\r\nType=2\r\nSHOWlong=1\r\n"
     "[DefFonts]\r\nSize=9\r\nUnderline=1\r\n[Fonts]\r\nSize=30\r\nItalic=1\r\n",
     nullptr,
     {2, 2, 0, 1, 1, 0, 1}, {9, 0, 1, 0, 400}},
    {"garbage, blanks, empty values and negative numbers", false,
     "[DefDisplay]\r\nType=abc\r\nIcon=  2x\r\nSHOWby=-3\r\nSHOWlong=1\r\n"
     "[DefFonts]\r\nSize= 7pt\r\nWeight=99999999999999\r\n",
     "[Display]\r\nSHOWlong=\r\nSHOWdll=--1\r\n[Fonts]\r\nItalic=yes\r\n",
     {0, 2, 0, 1, 0, 0, 0}, {7, 0, 0, 0, INT_MAX}},
    {"StrikeOut as the commands write it is read as Strikeout", false,
     "[DefFonts]\r\nStrikeOut=1\r\n", "[Fonts]\r\nSTRIKEOUT=0\r\nUnderline=1\r\n",
     {1, 1, 0, 1, 0, 0, 1}, {12, 0, 1, 0, 400}},
    {"StrikeOut in the default level alone", false,
     "[DefFonts]\r\nStrikeOut=1\r\n", "",
     {1, 1, 0, 1, 0, 0, 1}, {12, 0, 0, 1, 400}},
    {"a saved choice to leave files without an association out wins", false,
     "[DefDisplay]\r\nSHOWassoc=0\r\n", "",
     {1, 1, 0, 0, 0, 0, 1}, {12, 0, 0, 0, 400}},
    {"a directory's own choice wins over the built-in default", false, "", "[Display]\r\nSHOWassoc=0\r\n",
     {1, 1, 0, 0, 0, 0, 1}, {12, 0, 0, 0, 400}},
};

class ReadOptions : public ScratchIni, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(ReadOptions, FillsTheRecord) {
    const OptionsCase& c = GetParam();
    WriteText(mainIni_, c.mainIni);
    std::string windowDir = dir_ + "\\WIN";
    CreateDirectoryA(windowDir.c_str(), nullptr);
    if (c.dirIni) WriteText(windowDir + "\\TaRn.ini", c.dirIni);

    // A directory window's title is its path followed by a blank. The blank ends the first word
    // that IniFileForTitle looks at.
    std::string title = c.mainWindow ? "TaRn" : windowDir + " ";
    HWND window = MakeRecordWindow(title.c_str());
    ASSERT_TRUE(window);
    HWND savedMain = hMainWnd;
    if (c.mainWindow) hMainWnd = window;
    // Every field is set to -77 beforehand. Any option field ReadWindowOptions skips would then
    // show up as -77, and non-option fields such as nTopRow and hFont must still hold it
    // afterwards.
    for (int f = 0; f < RecordFieldCount; ++f) SetRecordWord(window, RecordField(f), -77);

    ReadWindowOptions(window);
    hMainWnd = savedMain;

    const RecordField displayFields[] = {Type, Icon, SHOWdll, SHOWassoc, SHOWlong, SHOWlongexe, SHOWby};
    const RecordField fontFields[] = {FontSize, FontItalic, FontUnderline, FontStrikeout, FontWeight};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(GetRecordWord(window, displayFields[i]), c.display[i]) << "display key " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GetRecordWord(window, fontFields[i]), c.font[i]) << "font key " << i;
    // Fields that are not options are left alone.
    EXPECT_EQ(GetRecordWord(window, nTopRow), -77);
    EXPECT_EQ(GetRecordWord(window, hFont), -77);

    DestroyWindow(window);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, (windowDir + "\\TaRn.ini").c_str());
}

// Each instance is named "case" plus its index, because the readable case names contain blanks and
// punctuation that test names cannot hold.
INSTANTIATE_TEST_SUITE_P(Cases, ReadOptions, ::testing::ValuesIn(kOptionsCases),
                         [](const ::testing::TestParamInfo<OptionsCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

class ReadOptionsWysiwyg : public ScratchIni {};

// The built-in value is "Y". A saved value turns the flag on only when it is the single letter y
// in either case, so "yes" turns it off. A directory window leaves bWysiwyg as it was, whatever
// the file says.
TEST_F(ReadOptionsWysiwyg, OnlyTheMainWindowSetsTheFlag) {
    struct Case { const char* ini; bool mainWindow; bool before; bool expected; };
    const Case cases[] = {
        {"", true, false, true},                                  // built-in "Y"
        {"[DefFonts]\r\nWYSIWYG=y\r\n", true, false, true},
        {"[DefFonts]\r\nWYSIWYG=N\r\n", true, true, false},
        {"[DefFonts]\r\nWYSIWYG=yes\r\n", true, true, false},    // only "y" itself
        {"[DefFonts]\r\nWYSIWYG=N\r\n", false, true, true},      // a directory window leaves it
    };
    const bool saved = bWysiwyg;
    HWND savedMain = hMainWnd;
    for (const Case& c : cases) {
        WriteText(mainIni_, c.ini);
        HWND window = MakeRecordWindow(c.mainWindow ? "TaRn" : "C:\\NOWHERE ");
        if (c.mainWindow) hMainWnd = window;
        bWysiwyg = c.before;
        ReadWindowOptions(window);
        EXPECT_EQ(bWysiwyg, c.expected) << c.ini << (c.mainWindow ? " main" : " directory");
        hMainWnd = savedMain;
        DestroyWindow(window);
        // The same main file is rewritten on the next round, so its cached copy is dropped here.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, mainIni_.c_str());
    }
    bWysiwyg = saved;
}

// Both the saved face and szDefaultFace name faces that are not installed. With no face to fall
// back on, FaceIndex is expected to be reset from 123 to 0.
TEST_F(ReadOptionsWysiwyg, FaceThatIsNotInstalledGivesNoFacePosition) {
    WriteText(mainIni_, "[DefFonts]\r\nFaceName=No Such Face Anywhere\r\n");
    char savedFace[40];
    lstrcpynA(savedFace, szDefaultFace, sizeof savedFace);
    lstrcpynA(szDefaultFace, "Nor This One", sizeof szDefaultFace);
    HWND window = MakeRecordWindow("C:\\NOWHERE ");
    SetRecordWord(window, FaceIndex, 123);
    ReadWindowOptions(window);
    EXPECT_EQ(GetRecordWord(window, FaceIndex), 0);
    DestroyWindow(window);
    lstrcpynA(szDefaultFace, savedFace, sizeof szDefaultFace);
}

// The 253-character path plus "\\TaRn.ini" exceeds MAX_PATH, so the directory has no usable file
// of its own. The file named "TaRn" holds values that would only appear if a cut name were read.
// Expecting Type 2 and Size 10 from the main defaults shows that it was not read.
TEST_F(ReadOptionsWysiwyg, DirectoryWithoutRoomForItsFileFollowsTheDefaults) {
    WriteText(mainIni_, "[DefDisplay]\r\nType=2\r\n[DefFonts]\r\nSize=10\r\n");
    std::string deep = MakeDeepDir(dir_ + "\\LONG", 253);
    // What a cut name would have reached: "...\\TaRn" inside the directory.
    WriteText(deep + "\\TaRn", "[Display]\r\nType=0\r\n[Fonts]\r\nSize=30\r\n");
    HWND window = MakeRecordWindow((deep + " ").c_str());
    ReadWindowOptions(window);
    EXPECT_EQ(GetRecordWord(window, Type), 2);
    EXPECT_EQ(GetRecordWord(window, FontSize), 10);
    DestroyWindow(window);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, (deep + "\\TaRn").c_str());
}

class Undelete : public ScratchIni {};

// A missing Prog, or one starting with '*', gives "mwundel.exe", and that value is stored back
// under [Undelete] Prog. An ordinary command is returned unchanged, arguments included, and the
// file is left as it was.
TEST_F(Undelete, StarOrMissingBecomesMwundelAndIsWrittenBack) {
    struct Case { const char* ini; const char* command; bool writtenBack; };
    const Case cases[] = {
        {"", "mwundel.exe", true},
        {"[Undelete]\r\nProg=*\r\n", "mwundel.exe", true},
        {"[Undelete]\r\nProg=*other.exe\r\n", "mwundel.exe", true},
        {"[Undelete]\r\nProg=c:\\tools\\undel.exe /q\r\n", "c:\\tools\\undel.exe /q", false},
    };
    for (const Case& c : cases) {
        WriteText(mainIni_, c.ini);
        // The main file was just rewritten outside the profile API, so the cache is flushed before
        // GetUndeleteCommand reads it.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, mainIni_.c_str());
        char command[256];
        GetUndeleteCommand(command, sizeof command);
        EXPECT_STREQ(command, c.command) << c.ini;
        char stored[256];
        GetPrivateProfileStringA("Undelete", "Prog", "", stored, sizeof stored, mainIni_.c_str());
        if (c.writtenBack) EXPECT_STREQ(stored, "mwundel.exe") << c.ini;
        else EXPECT_STREQ(stored, c.command) << c.ini;
    }
}

// With a size of 8, seven characters plus the NUL fit, giving "longer-". The 'X' at index 8 shows
// that nothing is written past the given size.
TEST_F(Undelete, SmallBufferGetsATruncatedCommand) {
    WriteText(mainIni_, "[Undelete]\r\nProg=longer-than-eight.exe\r\n");
    char command[9];
    command[8] = 'X';
    GetUndeleteCommand(command, 8);
    EXPECT_STREQ(command, "longer-");
    EXPECT_EQ(command[8], 'X');
}

}  // namespace

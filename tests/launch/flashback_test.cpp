// FlashBack: what is recorded and under which name, the order of recency,
// the pictures, and the list's file read back from hostile hands and
// written out clean.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>
#include "keep.h"
#include "launch/flashback.h"
#include "launchbench.h"
#include "pictures/gdiguard.h"
#include "shell/shell.h"
#include "tempdir.h"

namespace {

// Each test starts with a fresh list, ShowLong off and the face set to Arial; the Keep members
// hold bShowLong and szDefaultFace.
class FlashBack : public ::testing::Test {
protected:
    void SetUp() override {
        bShowLong = false;
        // lstrcpynA copies at most sizeof - 1 characters and always terminates.
        lstrcpynA(szDefaultFace, "Arial", sizeof szDefaultFace);
        CreateRunFiles();
    }
    void TearDown() override {
        // Some tests release the list themselves, and a second release would raise its own message
        // box, so TearDown checks first.
        if (RunFilesExist()) ReleaseRunFiles();
    }

    // Walks RunFileAt from 0 until it returns null, which marks the end of the list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; const RunFileRecord* r = RunFileAt(i); ++i) names.push_back(r->name);
        return names;
    }
    // Writes the list's file into the test's temporary directory and returns its path.
    std::string WriteList(const std::string& lines) const { return dir.writeFile("TaRnFLSH.ini", lines); }
    // Saves to saved.ini and returns the raw bytes, so the tests compare the exact file, CRLF line
    // ends included.
    std::string Saved() const {
        const std::string file = dir / "saved.ini";
        SaveRunFilesTo(file.c_str());
        return ReadWholeFile(file);
    }

    Keep<bool> keptShowLong{bShowLong};
    Keep<char[40]> keptFace{szDefaultFace};
    TempDir dir;
};

// Long names keep their case, filtered names return false with an empty result, and ".." cuts the
// name before the parent it names, dropping everything after it too: "c:\a\..\b" gives "c:\a", and
// "c:\.." keeps the root's backslash.
TEST(RunFileName, KeptAsWrittenFilteredAndCutBeforeTheParent) {
    const struct {
        const char *text, *name;  // nullptr: never recorded
    } cases[] = {
        // Long names keep their case: on a Linux disk it tells files apart.
        {"C:\\TOOLS\\Edit.EXE readme.TXT", "C:\\TOOLS\\Edit.EXE readme.TXT"},
        {"D:\\My Documents\\Meeting Notes~2024.txt", "D:\\My Documents\\Meeting Notes~2024.txt"},
        {"d:\\notes..txt", "d:\\notes..txt"},  // two dots in a name name no parent
        {"c:\\work\\notes.txt~", nullptr},      // a backup
        {"c:\\work\\DRAFT.TMP", nullptr},
        {"c:\\work\\draft.tmp", nullptr},
        {"c:\\work\\~wrl0001.doc", nullptr},
        {"c:\\work\\{a}\\x.txt", nullptr},
        {"c:\\work\\letter.bak", nullptr},
        {"c:\\dos\\EDTEMP.BAT", nullptr},
        {"c:\\proj\\main.wpj", nullptr},
        {"c:\\windows\\system\\user.dll", nullptr},
        {"c:\\windows\\..", "c:\\windows"},
        {"c:\\a\\..\\b", "c:\\a"},
        {"c:\\..", "c:\\"},
        {"..", nullptr},
        {"..\\x", nullptr},
        {"", nullptr},
        {"c:", "c:"},
    };
    for (const auto& c : cases) {
        // out starts as "junk" so the check also proves a refused name leaves it empty.
        char out[512] = "junk";
        EXPECT_EQ(RunFileName(c.text, out, sizeof out), c.name != nullptr) << c.text;
        EXPECT_STREQ(out, c.name ? c.name : "") << c.text;
    }
    // A name the record cannot hold whole is not recorded cut.
    char out[512];
    // "c:\" plus 508 letters is 511 characters, which with the terminator fills the 512-byte
    // buffer exactly; one more letter does not fit, and the name is refused rather than recorded
    // cut.
    EXPECT_TRUE(RunFileName(("c:\\" + std::string(508, 'a')).c_str(), out, sizeof out));
    EXPECT_FALSE(RunFileName(("c:\\" + std::string(509, 'a')).c_str(), out, sizeof out));
}

// RecordRun matches names without regard to case, so the upper-case prog.exe is the same record
// moved to the top, and it keeps its first spelling.
TEST_F(FlashBack, UsingANameAgainKeepsOneRecordMovedToTheTop) {
    RecordRun("c:\\bin\\prog.exe", 1);
    RecordRun("c:\\docs", 0);
    RecordRun("c:\\docs\\letter.txt", 1);
    RecordRun("C:\\BIN\\PROG.EXE", 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c:\\bin\\prog.exe", "c:\\docs\\letter.txt", "c:\\docs"}));
    // The stamp of a recorded run is the current time, checked here within five seconds.
    EXPECT_GE(RunFileAt(0)->stamp, static_cast<int32_t>(std::time(nullptr)) - 5);

    // By stamp: the most recent first, whatever the order of the calls; a
    // name used again takes its new stamp and keeps its kind.
    CreateRunFiles();
    // AddRunFile returns 1 when it records; the list is sorted by stamp, newest first, so stamps
    // 100, 300, 200 give b (300), c (200), a (100).
    EXPECT_EQ(AddRunFile("c:\\a", 0, 100), 1);
    EXPECT_EQ(AddRunFile("c:\\b", 0, 300), 1);
    EXPECT_EQ(AddRunFile("c:\\c", 0, 200), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c:\\b", "c:\\c", "c:\\a"}));
    // C:\A at 400 is the existing record c:\a: it moves to the top with the new stamp but keeps
    // its spelling and its kind 0, although kind 1 was passed.
    EXPECT_EQ(AddRunFile("C:\\A", 1, 400), 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"c:\\a", "c:\\b", "c:\\c"}));
    EXPECT_EQ(RunFileAt(0)->stamp, 400);
    EXPECT_EQ(RunFileAt(0)->kind, 0);

    // Within one second the last used comes first.
    EXPECT_EQ(AddRunFile("c:\\c", 0, 400), 1);
    // c now ties with a at stamp 400, and the one added last comes first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"c:\\c", "c:\\a", "c:\\b"}));
}

// A filtered name gives 0 from AddRunFile and adds nothing through RecordRun, while
// "c:\windows\.." is recorded as c:\windows, its text being the bare name since ShowLong is off.
TEST_F(FlashBack, FilteredNamesAreNotRecorded) {
    for (const char* name : {"c:\\work\\draft.tmp", "c:\\work\\~save.txt", "c:\\work\\x}.txt", ".."}) {
        RecordRun(name, 1);
        EXPECT_EQ(AddRunFile(name, 1, 5), 0) << name;
    }
    RecordRun("c:\\windows\\..", 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"c:\\windows"});
    EXPECT_EQ(RunFileAt(0)->kind, 0);
    EXPECT_STREQ(RunFileAt(0)->text, "c:\\windows");
}

// Without a list (never made, or released) nothing is recorded or written,
// and an existing file is left as it is.
TEST_F(FlashBack, WithoutAListNothingIsRecordedOrWritten) {
    ReleaseRunFiles();
    RecordRun("c:\\docs", 0);
    EXPECT_EQ(RunFileCount(), 0);
    // On a released list RunFileAt gives null even for index 0.
    EXPECT_EQ(RunFileAt(0), nullptr);
    const std::string file = WriteList("[FlashBack]\r\nc:\\docs=5 0\r\n");
    SaveRunFilesTo(file.c_str());
    // Saving without a list leaves the existing file byte for byte.
    EXPECT_EQ(ReadWholeFile(file), "[FlashBack]\r\nc:\\docs=5 0\r\n");
}

// The value is a hex stamp, then a decimal kind, with blanks around and between; ffffffff reads as
// -1 because the 32 bits are taken as a signed stamp, while a 0x prefix, a minus on the stamp,
// more than 32 bits, a kind outside int16, or a missing or extra token all refuse the value.
TEST(RunFileValue, OnlyAHexStampAndADecimalKindRead) {
    const struct {
        const char* value;
        bool reads;
        int32_t stamp;
        int16_t kind;
    } cases[] = {
        {"5f3a10c2 1", true, 0x5f3a10c2, 1},
        {"  5F3A10C2 \t 0  ", true, 0x5f3a10c2, 0},
        {"0 7", true, 0, 7},
        {"000000005f 1", true, 0x5f, 1},
        {"ffffffff 1", true, -1, 1},
        {"5f -3", true, 0x5f, -3},
        {"5f 32767", true, 0x5f, 32767},
        {"5f -32768", true, 0x5f, -32768},
        {"100000000 1", false, 0, 0},           // beyond 32 bits
        {"123456789abcdef0123 1", false, 0, 0},
        {"5f 32768", false, 0, 0},              // beyond 16 bits
        {"5f 99999999999999999999", false, 0, 0},
        {"hello 1", false, 0, 0},
        {"0x5f 1", false, 0, 0},
        {"5f3a", false, 0, 0},                  // no kind
        {"5f3a ", false, 0, 0},
        {"5f3a x", false, 0, 0},
        {"5f3a 1 more", false, 0, 0},
        {"5f3a 1.5", false, 0, 0},
        {"", false, 0, 0},
        {"-5 1", false, 0, 0},
    };
    for (const auto& c : cases) {
        int32_t stamp = 12345;
        int16_t kind = 99;
        EXPECT_EQ(ParseRunFileValue(c.value, &stamp, &kind), c.reads) << "'" << c.value << "'";
        // Refused values are not checked against the outputs, so nothing is assumed about what a
        // failed parse leaves in them.
        if (!c.reads) continue;
        EXPECT_EQ(stamp, c.stamp) << c.value;
        EXPECT_EQ(kind, c.kind) << c.value;
    }
}

// Of these lines only future, odd and the good key in two spellings survive: values that are
// words, too large, empty, missing or kindless, a kind beyond 16 bits, a key longer than a record
// holds, a filtered name and keys of another section are all dropped.
TEST_F(FlashBack, AHostileFileGivesASaneListAndACleanFile) {
    const std::string longKey = "c:\\" + std::string(600, 'k');
    const std::string file = WriteList("[FlashBack]\r\n"
                                       "c:\\good=5f3a0000 0\r\n"
                                       "c:\\words=hello 1\r\n"
                                       "c:\\huge=123456789abcdef 1\r\n" +
                                       longKey +
                                       "=5f3a0001 1\r\n"
                                       "c:\\empty=\r\n"
                                       "c:\\bare\r\n"
                                       "c:\\nokind=5f3a0002\r\n"
                                       "c:\\bigkind=5f3a0002 70000\r\n"
                                       "c:\\future=7fffffff 1\r\n"
                                       "c:\\odd=5f3a0003 7\r\n"
                                       "c:\\work\\draft.tmp=5f3a0004 1\r\n"
                                       "C:\\GOOD=5f390000 1\r\n"
                                       "[Other]\r\n"
                                       "c:\\other=5f3a0005 1\r\n");
    // The load happens between these two readings of the clock, so the stamp given to the future
    // entry can be checked without knowing the exact second.
    const int32_t before = static_cast<int32_t>(std::time(nullptr));
    LoadRunFilesFrom(file.c_str());
    const int32_t after = static_cast<int32_t>(std::time(nullptr));

    // The good key appears once, spelled C:\GOOD, yet carrying the value of the earlier c:\good
    // line, stamp 0x5f3a0000 and kind 0.
    ASSERT_EQ(Names(), (std::vector<std::string>{"c:\\future", "c:\\odd", "C:\\GOOD"}));
    // A use in the future counts as now; a key read twice (in two spellings)
    // is one record with its first value.
    EXPECT_GE(RunFileAt(0)->stamp, before);
    EXPECT_LE(RunFileAt(0)->stamp, after);
    // An unusual kind such as 7 is kept as read.
    EXPECT_EQ(RunFileAt(1)->kind, 7);
    EXPECT_EQ(RunFileAt(2)->stamp, 0x5f3a0000);
    EXPECT_EQ(RunFileAt(2)->kind, 0);

    char now[16];
    // Prints the stamp in lower-case hex without padding, the form the save is expected to use, as
    // in 5f3a0003.
    std::snprintf(now, sizeof now, "%lx", static_cast<unsigned long>(RunFileAt(0)->stamp));
    const std::string clean =
        "[FlashBack]\r\nc:\\future=" + std::string(now) + " 1\r\nc:\\odd=5f3a0003 7\r\nC:\\GOOD=5f3a0000 0\r\n";
    // The clean file holds only the FlashBack section, the surviving records in list order, and
    // CRLF line ends.
    EXPECT_EQ(Saved(), clean);

    // The saved file reads back as the same list and is written again alike.
    CreateRunFiles();
    // Reading the saved file into a new list must give the same names and the same bytes when
    // saved again.
    LoadRunFilesFrom((dir / "saved.ini").c_str());
    EXPECT_EQ(Names(), (std::vector<std::string>{"c:\\future", "c:\\odd", "C:\\GOOD"}));
    EXPECT_EQ(Saved(), clean);
}

// Stamps 100000 - i fall as i rises, so file order is list order; kind alternates with i % 2.
TEST_F(FlashBack, AStartReadsAtMostTheFirst75Keys) {
    // 80 keys, the most recent first; the first has no value and the third is
    // a filtered name: both count among the 75 read.
    std::string lines = "[FlashBack]\r\n";
    for (int i = 0; i < 80; ++i) {
        char line[64];
        if (i == 0)
            std::snprintf(line, sizeof line, "c:\\dir%02d=\r\n", i);
        else if (i == 2)
            std::snprintf(line, sizeof line, "c:\\dir%02d.tmp=%x 0\r\n", i, 100000 - i);
        else
            std::snprintf(line, sizeof line, "c:\\dir%02d=%x %d\r\n", i, 100000 - i, i % 2);
        lines += line;
    }
    const std::string file = WriteList(lines);
    LoadRunFilesFrom(file.c_str());
    // 75 keys are read, dir00 has no value and dir02.tmp is filtered, leaving 73 records: dir01,
    // then dir03 through dir74.
    ASSERT_EQ(RunFileCount(), 73);
    EXPECT_STREQ(RunFileAt(0)->name, "c:\\dir01");
    EXPECT_STREQ(RunFileAt(1)->name, "c:\\dir03");
    EXPECT_STREQ(RunFileAt(72)->name, "c:\\dir74");

    // The next save writes only the list, over the old file.
    SaveRunFilesTo(file.c_str());
    // The save replaces the whole file, so dir75 to dir79, which were never read, are gone from
    // it.
    std::string expected = "[FlashBack]\r\n";
    for (int i = 1; i < 75; ++i) {
        if (i == 2) continue;
        char line[64];
        std::snprintf(line, sizeof line, "c:\\dir%02d=%x %d\r\n", i, 100000 - i, i % 2);
        expected += line;
    }
    EXPECT_EQ(ReadWholeFile(file), expected);
}

TEST_F(FlashBack, TheFileWrittenAtExitReadsBackIdentically) {
    const struct {
        const char* name;
        int kind;
        int32_t stamp;
    } records[] = {
        {"c:\\tools\\edit.exe c:\\docs\\a.txt", 1, 0x60000000},
        {"d:", 0, 0x60000000},
        {"c:\\docs", 0, 0x5fffffff},
        {"c:\\games\\go.bat", 1, 0x10},
        {"c:\\odd", 3, 1},
        {"c:\\old", 1, -5},
    };
    // Six records, where d: and the edit command share stamp 0x60000000 and c:\old has a negative
    // stamp.
    for (const auto& r : records) ASSERT_EQ(AddRunFile(r.name, r.kind, r.stamp), 1) << r.name;
    // Names the file cannot give back are not written: a section, a comment
    // and a key ending at "=" would read as something else.
    for (const char* unwritable : {"[c:\\x]", ";c:\\y", "c:\\a=b"}) ASSERT_EQ(AddRunFile(unwritable, 1, 2), 1);
    // The three unwritable names were accepted into the list, so this save must leave them out.
    const std::string first = Saved();

    CreateRunFiles();
    LoadRunFilesFrom((dir / "saved.ini").c_str());
    // The count equals the six records, showing the unwritable names never reached the file.
    ASSERT_EQ(RunFileCount(), static_cast<int>(std::size(records)));
    // Equal stamps keep their order: the one used last stays first.
    EXPECT_STREQ(RunFileAt(0)->name, "d:");
    EXPECT_STREQ(RunFileAt(1)->name, "c:\\tools\\edit.exe c:\\docs\\a.txt");
    for (int i = 0; i < RunFileCount(); ++i) {
        const RunFileRecord* r = RunFileAt(i);
        // Matching by exact name makes any change to a name in the round trip fail the ASSERT_NE.
        const auto* source = std::find_if(std::begin(records), std::end(records),
                                          [&](const auto& s) { return r->name == std::string(s.name); });
        ASSERT_NE(source, std::end(records)) << r->name;
        EXPECT_EQ(r->kind, source->kind) << r->name;
        EXPECT_EQ(r->stamp, source->stamp) << r->name;
    }
    EXPECT_EQ(Saved(), first);
    // A stamp of -5 is written as fffffffb, its 32 bits in hex.
    EXPECT_NE(first.find("c:\\old=fffffffb 1\r\n"), std::string::npos) << first;
}

TEST_F(FlashBack, ReleaseReportsWhatItCouldNotDelete) {
    RecordRun("c:\\bin\\prog.exe", 1);
    ASSERT_NE(RunFileAt(0)->hbitmap, nullptr);
    // Deleting the bitmap behind the list's back makes the release's own DeleteObject fail.
    DeleteObject(RunFileAt(0)->hbitmap);  // gone behind the list's back
    {
        BoxCatcher catcher;
        // The failure is reported in one box with no owner window.
        ReleaseRunFiles();
        ASSERT_EQ(catcher.boxes().size(), 1u);
        EXPECT_EQ(catcher.boxes()[0].text, "WINMAIN runfiles hbitmap delete object Failed");
        EXPECT_EQ(catcher.boxes()[0].owner, nullptr);
    }
    {
        BoxCatcher catcher;
        // A second release finds nothing to unload and says so in a box.
        ReleaseRunFiles();
        ASSERT_EQ(catcher.boxes().size(), 1u);
        EXPECT_EQ(catcher.boxes()[0].text, "no runfile bitmaps to unload? - were unloaded");
    }
    EXPECT_FALSE(RunFilesExist());
}

// Kind 1 gives normal italic, kind 0 bold, any other kind such as 5 or -1 normal underlined; the
// colour follows the program's extension whatever the kind: .exe blue, .com and .bat red, anything
// else black, and for a command line the first word decides, so "prog.exe c:\go.bat" is blue.
TEST(RunPictureStyle, KindGivesTheFontAndTheNameTheColour) {
    const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0), black = RGB(0, 0, 0);
    const struct {
        const char* name;
        int kind;
        int weight;
        bool italic, underline;
        COLORREF colour;
    } cases[] = {
        {"c:\\bin\\prog.exe", 1, FW_NORMAL, true, false, blue},
        {"c:\\bin\\prog.exe c:\\go.bat", 1, FW_NORMAL, true, false, blue},
        {"c:\\bin\\mode.com", 1, FW_NORMAL, true, false, red},
        {"c:\\bin\\go.bat", 1, FW_NORMAL, true, false, red},
        {"c:\\docs\\letter.txt", 1, FW_NORMAL, true, false, black},
        {"c:\\docs", 0, FW_BOLD, false, false, black},
        {"c:\\old.exe", 0, FW_BOLD, false, false, blue},
        {"c:\\docs\\letter.txt", 5, FW_NORMAL, false, true, black},
        {"c:\\docs\\letter.txt", -1, FW_NORMAL, false, true, black},
    };
    for (const auto& c : cases) {
        RunPictureStyle style = RunPictureStyleOf(c.name, c.kind);
        EXPECT_EQ(style.weight, c.weight) << c.name << " " << c.kind;
        EXPECT_EQ(style.italic, c.italic) << c.name << " " << c.kind;
        EXPECT_EQ(style.underline, c.underline) << c.name << " " << c.kind;
        EXPECT_EQ(style.colour, c.colour) << c.name << " " << c.kind;
    }
}

// The colours the picture really holds: every pixel that is not white is a
// shade of the text colour on white.
TEST_F(FlashBack, PicturesShowTheirTextInTheColourOfTheirKind) {
    enum Tint { Blue, Red, Grey };
    const struct {
        const char* name;
        Tint tint;
    } cases[] = {{"c:\\bin\\prog.exe", Blue}, {"c:\\bin\\go.bat", Red}, {"c:\\docs\\letter.txt", Grey}};
    for (const auto& c : cases) {
        // A new list each round, so index 0 holds the record of this case.
        CreateRunFiles();
        RecordRun(c.name, 1);
        HBITMAP picture = RunFileAt(0)->hbitmap;
        ASSERT_NE(picture, nullptr) << c.name;
        BITMAP info{};
        GetObjectA(picture, sizeof info, &info);
        // A single line of text makes the picture wider than it is tall.
        EXPECT_GT(info.bmWidth, info.bmHeight) << c.name;
        OwnedDC dc(CreateCompatibleDC(nullptr));
        // The picture is selected into a memory DC so GetPixel can read it.
        Selection selected(dc.get(), picture);
        int inked = 0;
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x) {
                COLORREF p = GetPixel(dc.get(), x, y);
                if (p == RGB(255, 255, 255)) continue;
                ++inked;
                const int r = GetRValue(p), g = GetGValue(p), b = GetBValue(p);
                // Blue text blended on white keeps full blue with equal red and green, red keeps
                // full red with equal green and blue, and black text gives greys with all three
                // equal.
                const bool ok = c.tint == Blue ? (r == g && b == 255) : c.tint == Red ? (g == b && r == 255)
                                                                                    : (r == g && g == b);
                ASSERT_TRUE(ok) << c.name << " pixel " << r << "," << g << "," << b;
            }
        // More than 10 inked pixels, so a blank picture fails rather than passing vacuously.
        EXPECT_GT(inked, 10) << c.name;
    }
}

// A deep path would make a picture wider than the screen, and the popup of
// two columns of them could not open beside its menu.
TEST_F(FlashBack, APictureIsNeverWiderThanItsShareOfThePopup) {
    // Repeats a long folder name until the path passes 400 characters.
    std::string deep = "c:";
    while (deep.size() < 400) deep += "\\a rather long folder name";
    deep += "\\letter.txt";
    const int limit = RunPictureWidthLimit();
    // Two columns, each at the width limit, are expected to take at most half the screen's width.
    EXPECT_LE(2 * limit, GetSystemMetrics(SM_CXSCREEN) / 2) << "two columns leave half the screen";
    CreateRunFiles();
    RecordRun(deep.c_str(), 1);
    RecordRun("c:\\a.txt", 1);
    ASSERT_EQ(RunFileCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(RunFileAt(i)->name);
        BITMAP info{};
        ASSERT_TRUE(GetObjectA(RunFileAt(i)->hbitmap, sizeof info, &info));
        // The deep path's picture is held to the limit, and neither picture may be empty.
        EXPECT_LE(info.bmWidth, limit);
        EXPECT_GT(info.bmWidth, 0);
    }
    BITMAP shortOne{};
    // Index 0 is c:\a.txt, recorded last; its width under the limit shows the limit caps wide
    // pictures rather than fixing every width.
    GetObjectA(RunFileAt(0)->hbitmap, sizeof shortOne, &shortOne);
    EXPECT_LT(shortOne.bmWidth, limit) << "a short entry keeps its own width";
}

// With ShowLong on, a document of a registered type shows its type's
// description, then the name in parentheses or the command's arguments.
TEST_F(FlashBack, ShowLongTextsCarryTheDescription) {
    // .tnq points to the class TarnTest.tnq, whose default value is the description; the lengths
    // 12 and 10 are those of the two strings.
    RegSetValueA(HKEY_CLASSES_ROOT, ".tnq", REG_SZ, "TarnTest.tnq", 12);
    RegSetValueA(HKEY_CLASSES_ROOT, "TarnTest.tnq", REG_SZ, "Tarn Quire", 10);
    bShowLong = true;
    char text[512];
    RunFileText("c:\\docs\\a.tnq", text, sizeof text);
    // A document alone shows its description, two blanks, then its name in parentheses.
    EXPECT_STREQ(text, "Tarn Quire  (c:\\docs\\a.tnq)");
    RunFileText("c:\\docs\\a.tnq c:\\docs\\b.txt", text, sizeof text);
    // A command line shows the first word's description, then the arguments without parentheses.
    EXPECT_STREQ(text, "Tarn Quire  c:\\docs\\b.txt");
    RunFileText("c:\\docs", text, sizeof text);
    // A directory has no registered type, so its text is empty.
    EXPECT_STREQ(text, "");
    RecordRun("c:\\docs\\a.tnq", 1);
    // The text is stored in the record when the run is recorded.
    EXPECT_STREQ(RunFileAt(0)->text, "Tarn Quire  (c:\\docs\\a.tnq)");
    bShowLong = false;
    RunFileText("c:\\docs\\a.tnq", text, sizeof text);
    // With ShowLong off the text is the name itself.
    EXPECT_STREQ(text, "c:\\docs\\a.tnq");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ".tnq");
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "TarnTest.tnq");
}

}  // namespace

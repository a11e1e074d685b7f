// Directory searches against real files: DOS names, attribute masks, the
// volume label and the "not found" outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "tempdir.h"

namespace {

struct Listed {
    std::string name;
    unsigned attrib;
    int32_t size;
};

// Runs a whole search; fails the test when a name repeats.
std::vector<Listed> Search(const std::string& pattern, unsigned mask, int* firstResult = nullptr) {
    std::vector<Listed> out;
    DosFindData fd;
    int rc = DosFindFirst(pattern.c_str(), mask, &fd);
    if (firstResult) *firstResult = rc;
    std::set<std::string> seen;
    while (rc == 0) {
        EXPECT_TRUE(seen.insert(fd.name).second) << "listed twice: " << fd.name;
        out.push_back({fd.name, fd.attrib, fd.size});
        rc = DosFindNext(&fd);
    }
    EXPECT_EQ(rc, ENOENT);
    EXPECT_EQ(fd.state, nullptr) << "a finished walk must be closed";
    return out;
}

std::set<std::string> NamesOf(const std::vector<Listed>& list) {
    std::set<std::string> names;
    for (const Listed& l : list) names.insert(l.name);
    return names;
}

bool IsDosName(const std::string& name) {
    if (name == "." || name == "..") return true;
    size_t dot = name.find('.');
    size_t baseLen = dot == std::string::npos ? name.size() : dot;
    size_t extLen = dot == std::string::npos ? 0 : name.size() - dot - 1;
    if (baseLen < 1 || baseLen > 8 || extLen > 3) return false;
    if (dot != std::string::npos && (extLen == 0 || name.find('.', dot + 1) != std::string::npos)) return false;
    for (unsigned char c : name) {
        if (c == '.') continue;
        if (c <= ' ' || std::string("\"*+,/:;<=>?[\\]|").find(static_cast<char>(c)) != std::string::npos) return false;
        if (c >= 'a' && c <= 'z') return false;
    }
    return true;
}

// The name a file is expected under, taken from Win32's own short path.
std::string ExpectedDosName(const std::string& fullPath) {
    char shortPath[MAX_PATH + 1];
    DWORD n = GetShortPathNameA(fullPath.c_str(), shortPath, sizeof shortPath);
    EXPECT_GT(n, 0u) << fullPath;
    std::string s(shortPath, n);
    s = s.substr(s.find_last_of('\\') + 1);
    CharUpperBuffA(&s[0], static_cast<DWORD>(s.size()));
    return s;
}

// Every file holds its own long name, so opening a listed name shows which file it reaches.
class DosFindTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "hid.txt", "sys.txt"})
            dir.writeFile(name, name);
        dir.makeDir("sub");
        dir.makeDir("pkg.d");
        dir.writeFile("sub\\inner.dat", "sub\\inner.dat");
        ASSERT_TRUE(SetFileAttributesA((dir / "ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
        ASSERT_TRUE(SetFileAttributesA((dir / "hid.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
        ASSERT_TRUE(SetFileAttributesA((dir / "sys.txt").c_str(), FILE_ATTRIBUTE_SYSTEM));
        for (const char* name : {"readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "hid.txt", "sys.txt",
                                 "sub", "pkg.d"})
            dos[name] = ExpectedDosName(dir / name);
    }

    std::set<std::string> Dos(std::initializer_list<const char*> longNames) {
        std::set<std::string> s;
        for (const char* n : longNames) s.insert(n[0] == '.' ? std::string(n) : dos.at(n));
        return s;
    }

    TempDir dir;
    std::map<std::string, std::string> dos;
};

TEST_F(DosFindTest, AliasesAreUpperCase83WithoutBlanks) {
    for (const auto& entry : dos) {
        EXPECT_TRUE(IsDosName(entry.second)) << entry.first << " -> " << entry.second;
    }
    EXPECT_EQ(dos["readme.txt"], "README.TXT");
    EXPECT_EQ(dos["noext"], "NOEXT");
}

TEST_F(DosFindTest, MaskAndPatternSelectEntriesAsDos) {
    struct Case {
        const char* pattern;
        unsigned mask;
        std::initializer_list<const char*> expected;
    };
    const Case cases[] = {
        {"*.*", 0x00, {"readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt"}},
        {"*.*", 0x02, {"readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "hid.txt"}},
        {"*.*", 0x04, {"readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "sys.txt"}},
        {"*.*", 0x10, {".", "..", "readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "sub", "pkg.d"}},
        {"*.*", 0x17,
         {".", "..", "readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "hid.txt", "sys.txt", "sub",
          "pkg.d"}},
        {"*.txt", 0x17, {"readme.txt", "a b.txt", "ro.txt", "hid.txt", "sys.txt"}},
        {"*", 0x10, {".", "..", "noext", "sub"}},  // a bare star means no extension
        {"r*.*", 0x00, {"readme.txt", "ro.txt"}},
        {"????.TXT", 0x00, {"ro.txt"}},           // "?" also matches the blank padding
        {"README.TXT", 0x00, {"readme.txt"}},
        {"ReadMe.Txt", 0x00, {"readme.txt"}},
        {"hid.txt", 0x00, {}},                    // hidden, not asked for
        {"hid.txt", 0x02, {"hid.txt"}},
        {"sub", 0x00, {}},
        {"sub", 0x10, {"sub"}},
        {"My Long Name.docx", 0x00, {"My Long Name.docx"}},  // a long name finds its DOS entry
        {"*.zzz", 0x17, {}},
    };
    for (const Case& c : cases) {
        int rc = -1;
        std::vector<Listed> got = Search(dir / c.pattern, c.mask, &rc);
        EXPECT_EQ(NamesOf(got), Dos(c.expected)) << c.pattern << " mask " << c.mask;
        EXPECT_EQ(rc, c.expected.size() ? 0 : ENOENT) << c.pattern << " mask " << c.mask;
    }
}

TEST_F(DosFindTest, AttributesSizesAndDates) {
    std::vector<Listed> got = Search(dir / "*.*", 0x17);
    for (const Listed& l : got) {
        if (l.name == dos["ro.txt"]) {
            EXPECT_EQ(l.attrib & 0x17, 0x01u);
        }
        if (l.name == dos["hid.txt"]) {
            EXPECT_EQ(l.attrib & 0x17, 0x02u);
        }
        if (l.name == dos["sys.txt"]) {
            EXPECT_EQ(l.attrib & 0x17, 0x04u);
        }
        if (l.name == "SUB" || l.name == dos["pkg.d"]) {
            EXPECT_EQ(l.attrib & 0x17, 0x10u);
            EXPECT_EQ(l.size, 0);
        }
        if (l.name == "README.TXT") {
            EXPECT_EQ(l.attrib & 0x17, 0x00u);
            EXPECT_EQ(l.size, 10);
        }
    }
    DosFindData fd;
    ASSERT_EQ(DosFindFirst((dir / "readme.txt").c_str(), 0, &fd), 0);
    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_EQ(fd.wr_date >> 9, now.wYear - 1980);
    EXPECT_GE((fd.wr_date >> 5) & 0x0F, 1);
    EXPECT_LE((fd.wr_date >> 5) & 0x0F, 12);
    EXPECT_LE(fd.wr_time >> 11, 23);
    DosFindClose(&fd);
    EXPECT_EQ(fd.state, nullptr);
}

TEST_F(DosFindTest, EveryListedNameOpensTheFileItLists) {
    std::vector<Listed> got = Search(dir / "*.*", 0x17);
    ASSERT_EQ(got.size(), 11u);  // with "." and ".."
    std::set<std::string> reached;
    for (const Listed& l : got) {
        std::string path = dir / l.name;
        DWORD a = GetFileAttributesA(path.c_str());
        ASSERT_NE(a, INVALID_FILE_ATTRIBUTES) << path;
        if (a & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string content = ReadWholeFile(path);
        EXPECT_EQ(dos.at(content), l.name) << "listed " << l.name << " opens " << content;
        EXPECT_EQ(static_cast<size_t>(l.size), content.size());
        reached.insert(content);
    }
    EXPECT_EQ(reached.size(), 7u);
}

TEST_F(DosFindTest, LowerCaseDosPathsReachAliasedDirectories) {
    std::string alias = dos["My Long Name.docx"];
    std::string lower = alias;
    CharLowerBuffA(&lower[0], static_cast<DWORD>(lower.size()));
    std::vector<Listed> got = Search(dir / lower, 0);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].name, alias);

    std::string longDir = dir.makeDir("Program Files");
    std::string dirAlias = ExpectedDosName(longDir);
    CharLowerBuffA(&dirAlias[0], static_cast<DWORD>(dirAlias.size()));
    dir.writeFile("Program Files\\app.exe", "x");
    EXPECT_EQ(NamesOf(Search(dir / (dirAlias + "\\*.*"), 0)), std::set<std::string>{"APP.EXE"});
}

TEST_F(DosFindTest, SubdirectoryHasDotEntriesAsDirectories) {
    std::vector<Listed> got = Search(dir / "sub\\*.*", 0x10);
    EXPECT_EQ(NamesOf(got), (std::set<std::string>{".", "..", "INNER.DAT"}));
    for (const Listed& l : got)
        if (l.name[0] == '.') {
            EXPECT_EQ(l.attrib & 0x10, 0x10u);
        }
    // Without the directory bit the dot entries are not asked for.
    EXPECT_EQ(NamesOf(Search(dir / "sub\\*.*", 0)), std::set<std::string>{"INNER.DAT"});
}

TEST(DosFind, DriveRootHasNoDotEntries) {
    std::set<std::string> names = NamesOf(Search("C:\\*.*", 0x17));
    EXPECT_EQ(names.count("."), 0u);
    EXPECT_EQ(names.count(".."), 0u);
    EXPECT_EQ(names.count("WINDOWS"), 1u);
}

TEST(DosFind, BigDirectoryListsOnlyUniqueDosNames) {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    for (const std::string& sub : {std::string("\\*.*"), std::string("\\system32\\*.*")}) {
        std::vector<Listed> got = Search(windows + sub, 0x17);  // Search checks uniqueness
        EXPECT_GT(got.size(), 10u);
        for (const Listed& l : got) {
            EXPECT_TRUE(IsDosName(l.name)) << l.name;
        }
    }
}

// Linux directories may hold names that differ only in case. Each file of a
// twin set holds its own name and as many "#" as its place in the set, so
// what a path opens shows which file it reached, and twins differ in size.
struct TwinSet {
    std::vector<std::string> names;
    bool known;                        // whether `listed` is certain, or up to Wine's lookup
    std::vector<std::string> listed;  // DOS names a search of *.* lists, besides at most one twin when not known
};

std::string TwinContent(const TwinSet& set, size_t i) { return set.names[i] + std::string(i, '#'); }

// Makes the set in a fresh directory; false when not under Wine.
bool MakeTwins(const TempDir& dir, const TwinSet& set) {
    std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) return false;
    std::string script = "cd " + ShellQuote(unixDir);
    for (size_t i = 0; i < set.names.size(); ++i)
        script += " && printf %s " + ShellQuote(TwinContent(set, i)) + " > " + ShellQuote(set.names[i]);
    EXPECT_TRUE(RunUnixShell(script));
    return true;
}

std::string LowerText(std::string s) {
    CharLowerBuffA(&s[0], static_cast<DWORD>(s.size()));
    return s;
}

// The contents of every file of a directory, read through Win32's own walk.
std::multiset<std::string> ContentsOf(const TempDir& dir) {
    std::multiset<std::string> contents;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir / "*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return contents;
    std::vector<std::string> names;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    for (const std::string& n : names) contents.insert(ReadWholeFile(dir / n));
    return contents;
}

const TwinSet kTwinSets[] = {
    // The upper spelling opens one twin, the lower the other: neither is listed.
    {{"a.txt", "A.TXT", "other.txt"}, true, {"OTHER.TXT"}},
    {{"readme.txt", "README.TXT"}, true, {}},
    {{"Mixed.Txt", "mixed.txt", "MIXED.TXT"}, true, {}},
    {{"data", "Data", "DATA"}, true, {}},
    // One spelling or neither exists as written: whichever twin Wine's lookup
    // gives for the others, at most one entry can be listed.
    {{"x.txt", "X.txt"}, false, {}},
    {{"NOTE.txt", "Note.TXT"}, false, {}},
    {{"keep.txt", "Keep.txt", "kEEP.txt"}, false, {}},
};

// Whatever Wine's case-insensitive lookup picks, a listed name must open one
// file in both cases, and it must be the file listed.
TEST(DosFindLinuxNames, EveryListedTwinIsTheFileBothSpellingsOpen) {
    for (const TwinSet& set : kTwinSets) {
        TempDir dir;
        if (!MakeTwins(dir, set)) GTEST_SKIP() << "not running under Wine";
        ASSERT_EQ(ReadWholeFile(dir / set.names.back()), TwinContent(set, set.names.size() - 1)) << "fixture not made";
        std::string title = set.names[0] + "...";
        std::vector<Listed> got = Search(dir / "*.*", 0);
        for (const Listed& l : got) {
            std::string upper = ReadWholeFile(dir / l.name), lower = ReadWholeFile(dir / LowerText(l.name));
            EXPECT_EQ(upper, lower) << title << ": " << l.name << " opens another file in lower case";
            EXPECT_EQ(static_cast<size_t>(l.size), upper.size()) << title << ": " << l.name << " lists another file";
        }
        if (set.known) {
            EXPECT_EQ(NamesOf(got), std::set<std::string>(set.listed.begin(), set.listed.end())) << title;
        }
        EXPECT_LE(got.size(), 1u + set.listed.size()) << title;
    }
}

// A search of one name gives what the walk gives for that name: the entry
// both spellings reach, or nothing.
TEST(DosFindLinuxNames, ADirectSearchOfATwinObeysTheSameRule) {
    for (const TwinSet& set : kTwinSets) {
        TempDir dir;
        if (!MakeTwins(dir, set)) GTEST_SKIP() << "not running under Wine";
        std::vector<Listed> walked = Search(dir / "*.*", 0);
        for (const std::string& name : set.names) {
            std::string upper = name;
            CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
            std::vector<Listed> expected;
            for (const Listed& l : walked)
                if (l.name == upper) expected.push_back(l);
            for (const std::string& spelling : {name, upper, LowerText(name)}) {
                int rc = -1;
                std::vector<Listed> got = Search(dir / spelling, 0, &rc);
                ASSERT_EQ(got.size(), expected.size()) << spelling;
                EXPECT_EQ(rc, expected.empty() ? ENOENT : 0) << spelling;
                if (!got.empty()) {
                    EXPECT_EQ(got[0].name, expected[0].name) << spelling;
                    EXPECT_EQ(got[0].size, expected[0].size) << spelling;
                }
            }
        }
    }
    // Twins of different sizes, each spelling exact for one of them.
    TempDir dir;
    if (!MakeTwins(dir, kTwinSets[0])) GTEST_SKIP() << "not running under Wine";
    for (const char* spelling : {"a.txt", "A.TXT", "A.txt"}) {
        DosFindData fd;
        EXPECT_EQ(DosFindFirst((dir / spelling).c_str(), 0, &fd), ENOENT) << spelling;
    }
}

// Deleting by the listed name removes the file the listing showed, and only it.
TEST(DosFindLinuxNames, DeletingAListedTwinRemovesExactlyThatFile) {
    int deleted = 0;
    for (const TwinSet& set : kTwinSets) {
        TempDir dir;
        if (!MakeTwins(dir, set)) GTEST_SKIP() << "not running under Wine";
        for (const Listed& l : Search(dir / "*.*", 0)) {
            std::multiset<std::string> before = ContentsOf(dir);
            std::string shown = ReadWholeFile(dir / l.name);
            ASSERT_EQ(static_cast<size_t>(l.size), shown.size()) << l.name;
            ASSERT_EQ(DosDelete((dir / l.name).c_str()), 0) << l.name;
            ++deleted;
            auto gone = before.find(shown);
            ASSERT_NE(gone, before.end()) << l.name << " opens no file of the set";
            before.erase(gone);
            EXPECT_EQ(ContentsOf(dir), before) << l.name << ": another file went, or a twin with it";
        }
    }
    EXPECT_GT(deleted, 0);
}

// A twin left out by the mask still decides what the shared name opens: the
// visible twin must not be listed under a name that opens the hidden one.
TEST(DosFindLinuxNames, AHiddenTwinIsNotReachedThroughTheVisibleOnesListing) {
    TempDir dir;
    std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) GTEST_SKIP() << "not running under Wine";
    ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(unixDir) + " && printf lower > readme.txt && printf Mixed-Case > ReadMe.TXT"));
    ASSERT_EQ(ReadWholeFile(dir / "ReadMe.TXT"), "Mixed-Case") << "fixture not made";
    // The lower-case name opens the lower-case twin; hide that one.
    ASSERT_TRUE(SetFileAttributesA((dir / "readme.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
    DWORD reached = GetFileAttributesA((dir / "readme.txt").c_str());
    if (reached == INVALID_FILE_ATTRIBUTES || !(reached & FILE_ATTRIBUTE_HIDDEN))
        GTEST_SKIP() << "the hidden bit did not stay on the lower-case twin";
    for (const std::string& pattern : {std::string("*.*"), std::string("readme.txt"), std::string("README.TXT")}) {
        for (unsigned mask : {0x00u, 0x02u}) {
            for (const Listed& l : Search(dir / pattern, mask)) {
                DWORD a = GetFileAttributesA((dir / l.name).c_str());
                EXPECT_EQ(static_cast<size_t>(l.size), ReadWholeFile(dir / l.name).size())
                    << pattern << " mask " << mask << ": " << l.name << " opens another file";
                EXPECT_EQ(l.attrib & 0x02, a & 0x02) << pattern << " mask " << mask << ": " << l.name;
                EXPECT_TRUE((a & 0x02) == 0 || (mask & 0x02)) << pattern << " mask " << mask
                                                                 << ": a hidden file listed without being asked for";
            }
        }
    }
}

// Names Windows cannot create: every one that is listed must be a DOS name
// that opens that very file; the others must not appear at all.
TEST(DosFindLinuxNames, NamesWindowsForbidsAreListedSafelyOrSkipped) {
    TempDir dir;
    std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) GTEST_SKIP() << "not running under Wine";
    const char* names[] = {"a:b.txt", "q?.txt", "star*", "back\\slash", "trailing.", "a.b.c",
                           " lead.txt", "Mixed Case.TXT", "tab\tname", "caf\303\251.txt", "<angle>.txt"};
    std::string script = "cd " + ShellQuote(unixDir);
    for (const char* n : names) script += std::string(" && f=\"$(printf '") + n + "')\" && printf %s \"$f\" > \"$f\"";
    ASSERT_TRUE(RunUnixShell(script));
    ASSERT_EQ(ReadWholeFile(dir / "a.b.c"), "a.b.c") << "fixture not made";

    std::vector<Listed> got = Search(dir / "*.*", 0x17);  // Search checks uniqueness
    std::set<std::string> reached;
    for (const Listed& l : got) {
        EXPECT_TRUE(IsDosName(l.name)) << l.name;
        if (l.attrib & 0x10) continue;
        std::string content = ReadWholeFile(dir / l.name);
        EXPECT_FALSE(content.empty()) << l.name << " opens nothing";
        EXPECT_EQ(static_cast<size_t>(l.size), content.size()) << l.name << " opens another file";
        EXPECT_TRUE(reached.insert(content).second) << l.name << " opens a file listed already";
    }
    // Wine gives every name an alias except the one with a tab, and the
    // alias of "a:b.txt" keeps its colon: those two cannot be reached.
    EXPECT_EQ(reached.size(), 9u);
    EXPECT_EQ(reached.count("a:b.txt"), 0u);
}

TEST(DosFindErrors, NotFoundOutcomesAreEnoentAndTellMissingPathApart) {
    TempDir dir;
    dir.writeFile("file.txt", "x");
    char missingDrive = 0;
    DWORD drives = GetLogicalDrives();
    for (char d = 'Z'; d >= 'D'; --d)
        if (!(drives & (1u << (d - 'A')))) missingDrive = d;
    ASSERT_NE(missingDrive, 0);

    struct Case {
        std::string pattern;
        unsigned mask;
        std::set<unsigned> dosErrors;
    };
    const Case cases[] = {
        {dir / "nothing\\*.*", 0x17, {3}},
        {dir / "file.txt\\*.*", 0x17, {3}},
        {std::string(1, missingDrive) + ":\\*.*", 0x17, {3, 15}},
        {std::string(1, missingDrive) + ":\\*.*", 0x08, {3, 15, 18}},
        {dir / "*.zzz", 0x17, {2, 18}},
        {dir / "gone.txt", 0x17, {2, 18}},
        {dir.path() + "\\" + std::string(300, 'a') + "\\*.*", 0x17, {3}},
        {dir / "", 0x17, {2, 3, 18}},
    };
    for (const Case& c : cases) {
        DosFindData fd;
        EXPECT_EQ(DosFindFirst(c.pattern.c_str(), c.mask, &fd), ENOENT) << c.pattern;
        EXPECT_EQ(c.dosErrors.count(DosLastError()), 1u) << c.pattern << " gave DOS error " << DosLastError();
        EXPECT_EQ(fd.state, nullptr);
    }
    DosFindData fd;
    EXPECT_EQ(DosFindFirst(nullptr, 0, &fd), EINVAL);
    EXPECT_EQ(DosFindFirst("*.*", 0, nullptr), EINVAL);
}

TEST(DosFind, AbandonedWalkCanBeClosedOrRestarted) {
    TempDir dir;
    for (const char* n : {"a.txt", "b.txt", "c.txt"}) dir.writeFile(n);
    DosFindData fd;
    ASSERT_EQ(DosFindFirst((dir / "*.*").c_str(), 0, &fd), 0);
    ASSERT_EQ(DosFindFirst((dir / "b.*").c_str(), 0, &fd), 0);  // restarts on the same record
    EXPECT_STREQ(fd.name, "B.TXT");
    EXPECT_EQ(DosFindNext(&fd), ENOENT);
    EXPECT_EQ(DosFindNext(&fd), ENOENT);  // asking again after the end stays harmless
    ASSERT_EQ(DosFindFirst((dir / "*.*").c_str(), 0, &fd), 0);
    DosFindClose(&fd);
    DosFindClose(&fd);
    EXPECT_EQ(fd.state, nullptr);
}

TEST(DosLabel, FormatsAsEightDotThree) {
    const std::pair<const char*, const char*> cases[] = {
        {"MYLONGLABEL", "MYLONGLA.BEL"}, {"DISK", "DISK"},          {"ABCDEFGH", "ABCDEFGH"},
        {"ABCDEFGHI", "ABCDEFGH.I"},     {"lower", "LOWER"},         {"", ""},
        {"TWELVECHARSX", "TWELVECH.ARS"}, {"MY DISK 1", "MY DISK .1"}, {"TRAILING   ", "TRAILING"},
    };
    for (const auto& c : cases) {
        char out[13];
        std::memset(out, 'x', sizeof out);
        DosFormatLabel(c.first, out);
        EXPECT_STREQ(out, c.second) << c.first;
    }
}

// Wine's drives get no label at run time (the mount manager reads them when
// it starts), so the real check compares with what Win32 reports.
TEST(DosLabel, LabelSearchAgreesWithTheVolumeAndNeverListsFiles) {
    DWORD drives = GetLogicalDrives();
    int checked = 0;
    for (char d = 'C'; d <= 'Z'; ++d) {
        if (!(drives & (1u << (d - 'A')))) continue;
        std::string root = std::string(1, d) + ":\\";
        char label[MAX_PATH + 1] = {};
        if (!GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0)) continue;
        ++checked;
        char expected[13];
        DosFormatLabel(label, expected);
        DosFindData fd;
        int rc = DosFindFirst((root + "*.*").c_str(), 0x08, &fd);
        if (expected[0]) {
            ASSERT_EQ(rc, 0) << root;
            EXPECT_STREQ(fd.name, expected);
            EXPECT_EQ(fd.attrib, 0x08);
            EXPECT_EQ(DosFindNext(&fd), ENOENT) << "files must not follow the label";
        } else {
            EXPECT_EQ(rc, ENOENT) << root << " has no label";
        }
        // The label lives in the root only, and ordinary searches never see it.
        EXPECT_EQ(DosFindFirst((std::string(1, d) + ":\\WINDOWS\\*.*").c_str(), 0x08, &fd), ENOENT);
    }
    EXPECT_GT(checked, 0);
    for (const Listed& l : Search("C:\\*.*", 0x17)) EXPECT_EQ(l.attrib & 0x08, 0u) << l.name;
}

}  // namespace

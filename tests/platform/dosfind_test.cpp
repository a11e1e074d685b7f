// Directory searches against real files: long names as on disk, attribute
// masks, 64-bit sizes, names no ANSI path reaches, the volume label and the
// "not found" outcomes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
    int64_t size;
};

// Runs a whole search; fails the test when a name repeats.
std::vector<Listed> Search(const std::string& pattern, unsigned mask, int* firstResult = nullptr,
                           unsigned* leftOut = nullptr) {
    std::vector<Listed> out;
    DosFindData fd;
    int rc = DosFindFirst(pattern.c_str(), mask, &fd);
    if (firstResult) *firstResult = rc;
    if (leftOut) *leftOut = fd.left_out;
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

// Win32's own short alias of a path's last element ("" when it has none).
std::string AliasOf(const std::string& fullPath) {
    char shortPath[MAX_PATH + 1];
    DWORD n = GetShortPathNameA(fullPath.c_str(), shortPath, sizeof shortPath);
    if (n == 0 || n >= sizeof shortPath) return std::string();
    std::string s(shortPath, n);
    return s.substr(s.find_last_of('\\') + 1);
}

// Every entry of a directory by an independent walk: Win32's own.
std::map<std::string, int64_t> WalkOf(const std::string& directory) {
    std::map<std::string, int64_t> entries;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((directory + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return entries;
    do {
        if (std::strcmp(fd.cFileName, ".") == 0 || std::strcmp(fd.cFileName, "..") == 0) continue;
        entries[fd.cFileName] = (static_cast<int64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return entries;
}

std::map<std::string, int64_t> ListingOf(const std::string& directory, unsigned mask = 0x16) {
    std::map<std::string, int64_t> entries;
    for (const Listed& l : Search(directory + "\\*.*", mask))
        if (l.name != "." && l.name != "..") entries[l.name] = l.size;
    return entries;
}

// Makes files through the Linux shell (names Windows could not create); each
// holds its own name. False when not running under Wine.
bool MakeLinuxFiles(const TempDir& dir, const std::vector<std::string>& names) {
    std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) return false;
    std::string script = "cd " + ShellQuote(unixDir);
    for (const std::string& n : names) script += " && printf %s " + ShellQuote(n) + " > " + ShellQuote(n);
    EXPECT_TRUE(RunUnixShell(script));
    return true;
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
    }

    TempDir dir;
};

TEST_F(DosFindTest, MaskAndPatternSelectEntriesByLongName) {
    struct Case {
        std::string pattern;
        unsigned mask;
        std::set<std::string> expected;
    };
    const std::string alias = AliasOf(dir / "My Long Name.docx");
    ASSERT_FALSE(alias.empty());
    const Case cases[] = {
        {"*.*", 0x00, {"readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt"}},
        {"*.*", 0x02, {"readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "hid.txt"}},
        {"*.*", 0x04, {"readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "sys.txt"}},
        {"*.*", 0x10, {".", "..", "readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "sub", "pkg.d"}},
        {"*.*", 0x17,
         {".", "..", "readme.txt", "My Long Name.docx", "a b.txt", "noext", "ro.txt", "hid.txt", "sys.txt", "sub",
          "pkg.d"}},
        {"*.txt", 0x17, {"readme.txt", "a b.txt", "ro.txt", "hid.txt", "sys.txt"}},
        {"*.docx", 0x00, {"My Long Name.docx"}},  // a long extension
        {"r*.*", 0x00, {"readme.txt", "ro.txt"}},
        {"?o.txt", 0x00, {"ro.txt"}},
        {"README.TXT", 0x00, {"readme.txt"}},  // another case finds the name as on disk
        {"ReadMe.Txt", 0x00, {"readme.txt"}},
        {"hid.txt", 0x00, {}},                 // hidden, not asked for
        {"hid.txt", 0x02, {"hid.txt"}},
        {"sub", 0x00, {}},
        {"sub", 0x10, {"sub"}},
        {"My Long Name.docx", 0x00, {"My Long Name.docx"}},
        {alias, 0x00, {"My Long Name.docx"}},  // the short alias finds the long name
        {"*.zzz", 0x17, {}},
    };
    for (const Case& c : cases) {
        int rc = -1;
        std::vector<Listed> got = Search(dir / c.pattern, c.mask, &rc);
        EXPECT_EQ(NamesOf(got), c.expected) << c.pattern << " mask " << c.mask;
        EXPECT_EQ(rc, c.expected.size() ? 0 : ENOENT) << c.pattern << " mask " << c.mask;
    }
}

TEST_F(DosFindTest, AttributesSizesAndDates) {
    std::vector<Listed> got = Search(dir / "*.*", 0x17);
    const std::map<std::string, unsigned> attributes = {{"ro.txt", 0x01}, {"hid.txt", 0x02}, {"sys.txt", 0x04},
                                                        {"sub", 0x10},    {"pkg.d", 0x10},   {"readme.txt", 0x00}};
    for (const Listed& l : got) {
        auto known = attributes.find(l.name);
        if (known == attributes.end()) continue;
        EXPECT_EQ(l.attrib & 0x17, known->second) << l.name;
        EXPECT_EQ(l.size, (known->second & 0x10) ? 0 : static_cast<int64_t>(l.name.size())) << l.name;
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

// Sizes of 2 GB and more come through whole (sparse files: no disk used).
TEST(DosFind, SizesOfTwoGigabytesAndMoreAreWhole) {
    TempDir dir;
    std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) GTEST_SKIP() << "not running under Wine";
    const std::pair<const char*, int64_t> cases[] = {
        {"just below.bin", 2147483647LL}, {"two gb.bin", 2147483648LL}, {"five gb.bin", 5000000000LL}};
    std::string script = "cd " + ShellQuote(unixDir);
    for (const auto& c : cases) script += " && truncate -s " + std::to_string(c.second) + " " + ShellQuote(c.first);
    ASSERT_TRUE(RunUnixShell(script));
    std::map<std::string, int64_t> listed = ListingOf(dir.path());
    for (const auto& c : cases) {
        EXPECT_EQ(listed[c.first], c.second) << c.first;
        DosFindData fd;
        ASSERT_EQ(DosFindFirst((dir / c.first).c_str(), 0, &fd), 0) << c.first;
        EXPECT_EQ(fd.size, c.second) << c.first;
        DosFindClose(&fd);
    }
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
        EXPECT_EQ(content, l.name) << "listed " << l.name << " opens " << content;
        EXPECT_EQ(static_cast<size_t>(l.size), content.size());
        reached.insert(content);
    }
    EXPECT_EQ(reached.size(), 7u);
}

TEST_F(DosFindTest, AliasedDirectoriesListTheirLongNames) {
    std::string longDir = dir.makeDir("Program Files");
    dir.writeFile("Program Files\\My App.exe", "x");
    std::string alias = AliasOf(longDir);
    ASSERT_FALSE(alias.empty());
    CharLowerBuffA(&alias[0], static_cast<DWORD>(alias.size()));
    EXPECT_EQ(NamesOf(Search(dir / (alias + "\\*.*"), 0)), std::set<std::string>{"My App.exe"});
}

TEST_F(DosFindTest, SubdirectoryHasDotEntriesAsDirectories) {
    std::vector<Listed> got = Search(dir / "sub\\*.*", 0x10);
    EXPECT_EQ(NamesOf(got), (std::set<std::string>{".", "..", "inner.dat"}));
    for (const Listed& l : got)
        if (l.name[0] == '.') {
            EXPECT_EQ(l.attrib & 0x10, 0x10u);
        }
    // Without the directory bit the dot entries are not asked for.
    EXPECT_EQ(NamesOf(Search(dir / "sub\\*.*", 0)), std::set<std::string>{"inner.dat"});
}

TEST(DosFind, DriveRootHasNoDotEntries) {
    std::set<std::string> names = NamesOf(Search("C:\\*.*", 0x17));
    EXPECT_EQ(names.count("."), 0u);
    EXPECT_EQ(names.count(".."), 0u);
    EXPECT_EQ(names.count("windows"), 1u);
}

// The listing against Win32's own walk, entry by entry: a big system folder,
// and 10,000 names whose short aliases collide (Wine gives them about 7,360).
TEST(DosFind, ListingMatchesAnIndependentWalkEntryByEntry) {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    const std::string system32 = std::string(windows) + "\\system32";
    EXPECT_EQ(ListingOf(system32, 0x16), WalkOf(system32)) << system32;

    TempDir dir;
    std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) GTEST_SKIP() << "not running under Wine";
    ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(unixDir) +
                             " && for i in $(seq -f %05g 1 10000); do printf %s file$i.txt > file$i.txt; done"));
    std::map<std::string, int64_t> walk = WalkOf(dir.path());
    ASSERT_EQ(walk.size(), 10000u) << "fixture not made";
    unsigned leftOut = 99;
    Search(dir / "*.*", 0, nullptr, &leftOut);
    EXPECT_EQ(leftOut, 0u);
    std::map<std::string, int64_t> listed = ListingOf(dir.path(), 0);
    EXPECT_EQ(listed, walk);
    // Each listed name opens its own file.
    int wrong = 0;
    for (const auto& entry : listed)
        if (ReadWholeFile(dir / entry.first) != entry.first && ++wrong <= 5)
            ADD_FAILURE() << entry.first << " opens another file";
    EXPECT_EQ(wrong, 0);
}

// A folder changed while it is listed: the walk delivers what it saw when it
// began, never a name twice nor a broken one; the next search sees the change.
TEST(DosFind, AFolderChangedDuringTheWalkGivesItsStateAtTheStart) {
    TempDir dir;
    for (int i = 0; i < 300; ++i) dir.writeFile("before " + std::to_string(i) + ".txt", "x");
    std::map<std::string, int64_t> atStart = WalkOf(dir.path());
    DosFindData fd;
    ASSERT_EQ(DosFindFirst((dir / "*.*").c_str(), 0, &fd), 0);
    std::map<std::string, int64_t> listed;
    int step = 0;
    int rc = 0;
    for (; rc == 0; rc = DosFindNext(&fd), ++step) {
        EXPECT_TRUE(listed.emplace(fd.name, fd.size).second) << "listed twice: " << fd.name;
        if (step == 100) {
            for (int i = 0; i < 50; ++i) DeleteFileA((dir / ("before " + std::to_string(i * 2) + ".txt")).c_str());
            for (int i = 0; i < 50; ++i) dir.writeFile("during " + std::to_string(i) + ".txt", "yy");
        }
    }
    EXPECT_EQ(rc, ENOENT);
    EXPECT_EQ(listed, atStart);
    EXPECT_EQ(ListingOf(dir.path(), 0), WalkOf(dir.path()));
}

// Linux directories may hold names that differ only in case: each is an
// entry of its own, listed under its own name, and that name opens it.
const std::vector<std::vector<std::string>> kTwinSets = {
    {"a.txt", "A.TXT", "other.txt"},
    {"readme.txt", "README.TXT", "ReadMe.txt"},
    {"Mixed.Txt", "mixed.txt", "MIXED.TXT"},
    {"data", "Data", "DATA"},
    {"x.txt", "X.txt"},
};

TEST(DosFindLinuxNames, EveryTwinIsListedUnderItsOwnNameAndOpensItself) {
    for (const auto& set : kTwinSets) {
        TempDir dir;
        if (!MakeLinuxFiles(dir, set)) GTEST_SKIP() << "not running under Wine";
        ASSERT_EQ(ReadWholeFile(dir / set.back()), set.back()) << "fixture not made";
        std::vector<Listed> got = Search(dir / "*.*", 0);
        EXPECT_EQ(NamesOf(got), std::set<std::string>(set.begin(), set.end())) << set[0];
        for (const Listed& l : got) {
            EXPECT_EQ(ReadWholeFile(dir / l.name), l.name) << l.name << " opens another file";
            // A search of the exact spelling finds that very twin.
            DosFindData fd;
            ASSERT_EQ(DosFindFirst((dir / l.name).c_str(), 0, &fd), 0) << l.name;
            EXPECT_EQ(fd.name, l.name);
            DosFindClose(&fd);
        }
    }
}

// Deleting by the listed name removes the file the listing showed, and only it.
TEST(DosFindLinuxNames, DeletingAListedTwinRemovesExactlyThatFile) {
    for (const auto& set : kTwinSets) {
        TempDir dir;
        if (!MakeLinuxFiles(dir, set)) GTEST_SKIP() << "not running under Wine";
        std::set<std::string> left(set.begin(), set.end());
        for (const Listed& l : Search(dir / "*.*", 0)) {
            ASSERT_EQ(DosDelete((dir / l.name).c_str()), 0) << l.name;
            left.erase(l.name);
            std::set<std::string> now;
            for (const auto& entry : WalkOf(dir.path())) now.insert(entry.first);
            EXPECT_EQ(now, left) << l.name << ": another file went, or a twin with it";
        }
    }
}

// A twin left out by the mask stays out; the visible one is listed alone.
TEST(DosFindLinuxNames, AHiddenTwinStaysOutOfTheVisibleOnesListing) {
    TempDir dir;
    if (!MakeLinuxFiles(dir, {"readme.txt", "ReadMe.TXT"})) GTEST_SKIP() << "not running under Wine";
    ASSERT_TRUE(SetFileAttributesA((dir / "readme.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
    DWORD reached = GetFileAttributesA((dir / "readme.txt").c_str());
    if (reached == INVALID_FILE_ATTRIBUTES || !(reached & FILE_ATTRIBUTE_HIDDEN))
        GTEST_SKIP() << "the hidden bit did not stay on the lower-case twin";
    for (const std::string& pattern : {std::string("*.*"), std::string("readme.txt"), std::string("ReadMe.TXT")}) {
        for (unsigned mask : {0x00u, 0x02u}) {
            for (const Listed& l : Search(dir / pattern, mask)) {
                DWORD a = GetFileAttributesA((dir / l.name).c_str());
                EXPECT_EQ(ReadWholeFile(dir / l.name), l.name) << pattern << " mask " << mask;
                EXPECT_EQ(l.attrib & 0x02, a & 0x02) << pattern << " mask " << mask << ": " << l.name;
                EXPECT_TRUE((a & 0x02) == 0 || (mask & 0x02)) << pattern << " mask " << mask
                                                                 << ": a hidden file listed without being asked for";
            }
        }
    }
    EXPECT_EQ(NamesOf(Search(dir / "*.*", 0)), std::set<std::string>{"ReadMe.TXT"});
    EXPECT_EQ(NamesOf(Search(dir / "*.*", 0x02)), (std::set<std::string>{"readme.txt", "ReadMe.TXT"}));
}

// The names of the table: whatever the name, an entry is listed once under a
// name that opens exactly it, or left out and counted; never both, never
// neither. Names an ANSI path reaches as they are keep their own name.
TEST(DosFindLinuxNames, EveryNameIsListedUnderANameThatOpensItOrCounted) {
    TempDir dir;
    const std::vector<std::string> reachable = {
        "Meeting Notes 2024.txt", "archive.tar.gz", "several.dots.in.a.name", "noext", ".hidden-by-dot",
        " lead.txt", "Mixed Case.TXT", "caf\303\251 na\303\257ve.txt", std::string(200, 'L') + ".txt",
        "a;b,c=d+e[f].txt", "it's.txt", "~$draft.doc"};
    const std::vector<std::string> doubtful = {"a:b.txt", "q?.txt", "star*", "back\\slash", "trailing.",
                                               "trailing ", "tab\tname", "<angle>.txt", "\346\227\245\346\234\254\350\252\236.txt"};
    std::vector<std::string> all = reachable;
    all.insert(all.end(), doubtful.begin(), doubtful.end());
    if (!MakeLinuxFiles(dir, all)) GTEST_SKIP() << "not running under Wine";
    ASSERT_EQ(WalkOf(dir.path()).size(), all.size()) << "fixture not made";

    unsigned leftOut = 0;
    std::vector<Listed> got = Search(dir / "*.*", 0x17, nullptr, &leftOut);  // Search checks uniqueness
    std::set<std::string> contents;
    for (const Listed& l : got) {
        if (l.name == "." || l.name == "..") continue;
        std::string content = ReadWholeFile(dir / l.name);
        EXPECT_FALSE(content.empty()) << l.name << " opens nothing";
        EXPECT_EQ(static_cast<size_t>(l.size), content.size()) << l.name << " opens another file";
        EXPECT_TRUE(contents.insert(content).second) << l.name << " opens a file listed already";
    }
    EXPECT_EQ(contents.size() + leftOut, all.size()) << "an entry vanished without being counted";
    std::set<std::string> names = NamesOf(got);
    for (const std::string& n : reachable) {
        std::string ansi = n;
        if (n.compare(0, 4, "caf\303") == 0) ansi = "caf\351 na\357ve.txt";  // UTF-8 on disk, code page 1252 here
        EXPECT_EQ(names.count(ansi), 1u) << n << " is not listed under its own name";
    }
    // The Japanese name comes back as "???.txt": its unique alias stands in.
    EXPECT_EQ(names.count("???.txt"), 0u);
    EXPECT_GE(contents.count("\346\227\245\346\234\254\350\252\236.txt"), 1u) << "the alias did not stand in";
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
    EXPECT_STREQ(fd.name, "b.txt");
    EXPECT_EQ(DosFindNext(&fd), ENOENT);
    EXPECT_EQ(DosFindNext(&fd), ENOENT);  // asking again after the end stays harmless
    ASSERT_EQ(DosFindFirst((dir / "*.*").c_str(), 0, &fd), 0);
    DosFindClose(&fd);
    DosFindClose(&fd);
    EXPECT_EQ(fd.state, nullptr);
}

// A watched search tells how far it got while it gathers, and one the
// watcher gives up stops there: it fails, holding nothing to deliver.
TEST(DosFind, AWatchedSearchTellsItsCountAndStopsWhenToldTo) {
    TempDir dir;
    ASSERT_TRUE(MakeLinuxFiles(dir, [] {
        std::vector<std::string> names;
        for (int i = 0; i < 2000; ++i) names.push_back("f" + std::to_string(i) + ".txt");
        return names;
    }()));
    std::vector<size_t> told;
    DosFindData fd;
    ASSERT_EQ(DosFindFirstWatched((dir / "*.*").c_str(), 0, &fd, [&](size_t gathered) {
                  told.push_back(gathered);
                  return true;
              }),
              0);
    size_t listed = 1;
    while (DosFindNext(&fd) == 0) ++listed;
    EXPECT_EQ(listed, 2000u) << "the files (a mask of 0 leaves the dot entries out)";
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_LE(told.back(), listed);

    int asked = 0;
    EXPECT_NE(DosFindFirstWatched((dir / "*.*").c_str(), 0, &fd, [&](size_t) { return ++asked < 2; }), 0);
    EXPECT_EQ(asked, 2) << "no more looks once it was told to stop";
    EXPECT_EQ(fd.state, nullptr);
    EXPECT_NE(DosFindNext(&fd), 0);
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

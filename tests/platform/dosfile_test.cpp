// Attributes, file times, file and directory operations, drives, free space,
// the clock and the PATH search, against real files.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "tempdir.h"

namespace {

// Returns the path as written by GetCurrentDirectoryA, using its returned count as the length
// rather than searching for the terminator.
std::string CurrentDirectory() {
    char cwd[MAX_PATH + 1];
    DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
    return std::string(cwd, n);
}

// Restores the current directory (and with it the current drive) after a test.
class KeepCurrentDirectory {
public:
    // Takes the snapshot when the guard is built, so it must be declared before the test changes
    // drive or directory.
    KeepCurrentDirectory() : saved_(CurrentDirectory()) {}
    // Runs when the test's scope ends, including after a failed ASSERT returns early, so later
    // tests start in the same place.
    ~KeepCurrentDirectory() { SetCurrentDirectoryA(saved_.c_str()); }

private:
    std::string saved_;
};

// Any attribute answer counts as present, so this is true for both files and directories.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Three characters of drive root plus 300 more make a path longer than MAX_PATH; every "too long"
// case below uses it.
const std::string kTooLong = "C:\\" + std::string(300, 'x');

TEST(DosAttr, SetThenGetGivesTheSameBits) {
    TempDir dir;
    std::string file = dir.writeFile("file.txt", "x");
    std::string sub = dir.makeDir("sub");
    struct Case {
        const std::string* path;
        unsigned set;
        unsigned expected;
    };
    // The set values are DOS attribute bits: 0x01 read-only, 0x02 hidden, 0x04 system, 0x10
    // directory and 0x20 archive; 0x27 combines all four file bits. The cases run in order on the
    // same entries, so each one also overwrites the bits left by the previous one.
    const Case cases[] = {
        {&file, 0x01, 0x01}, {&file, 0x02, 0x02}, {&file, 0x04, 0x04}, {&file, 0x20, 0x20},
        {&file, 0x27, 0x27}, {&file, 0x00, 0x00}, {&sub, 0x12, 0x12},  {&sub, 0x10, 0x10},
        {&sub, 0x00, 0x10},  // the directory bit stays what the entry is
    };
    for (const Case& c : cases) {
        ASSERT_EQ(DosSetFileAttr(c.path->c_str(), c.set), 0) << *c.path << " set " << c.set;
        // Starts with bits no case expects, so a call that returns 0 without writing the result
        // still fails the comparison.
        unsigned got = 0xFF;
        ASSERT_EQ(DosGetFileAttr(c.path->c_str(), &got), 0);
        // Wine may report a file as archived when the bit was cleared; the
        // archive bit is checked where it was set, the others always.
        unsigned care = (c.set & 0x20) ? 0x37 : 0x17;
        // For example, setting 0x00 on the file masks with 0x17, so a reported 0x20 still compares
        // as 0 against 0.
        EXPECT_EQ(got & care, c.expected & care) << *c.path << " set " << c.set;
    }
}

// Each bad request must map to its own errno rather than a generic failure, and none of them may
// create or change anything.
TEST(DosAttr, BadRequestsGiveClearCodes) {
    TempDir dir;
    std::string file = dir.writeFile("file.txt", "x");
    unsigned attrib = 0;
    // 0x10 on a plain file asks to turn it into a directory, which is refused rather than ignored.
    EXPECT_EQ(DosSetFileAttr(file.c_str(), 0x10), EACCES) << "a file cannot become a directory";
    EXPECT_EQ(DosSetFileAttr(file.c_str(), 0x08), EACCES) << "the volume bit cannot be set";
    EXPECT_EQ(DosGetFileAttr((dir / "gone.txt").c_str(), &attrib), ENOENT);
    EXPECT_EQ(DosSetFileAttr((dir / "gone\\x.txt").c_str(), 0), ENOENT);
    // A wildcard is not treated as a search here: the pattern names no real entry, so the result
    // is ENOENT.
    EXPECT_EQ(DosGetFileAttr((dir / "*.txt").c_str(), &attrib), ENOENT);
    EXPECT_EQ(DosGetFileAttr(kTooLong.c_str(), &attrib), ENAMETOOLONG);
    EXPECT_EQ(DosSetFileAttr(kTooLong.c_str(), 0), ENAMETOOLONG);
    // Both the path and the output pointer are checked for null before anything is looked up.
    EXPECT_EQ(DosGetFileAttr(nullptr, &attrib), EINVAL);
    EXPECT_EQ(DosGetFileAttr(file.c_str(), nullptr), EINVAL);
}

// Packs a date the DOS way: year minus 1980 in bits 9 to 15, month in bits 5 to 8, day in bits 0
// to 4. For 1993-06-15 this gives (13<<9)|(6<<5)|15 = 6863.
uint16_t PackDate(int y, int m, int d) { return static_cast<uint16_t>(((y - 1980) << 9) | (m << 5) | d); }
// Seconds are stored halved, so only even seconds round-trip, and every case uses one. For
// 13:45:30 this gives (13<<11)|(45<<5)|15 = 28079.
uint16_t PackTime(int h, int m, int s) { return static_cast<uint16_t>((h << 11) | (m << 5) | (s / 2)); }

TEST(DosFTime, SetOnOpenFileReadsBackAndShowsInSearches) {
    TempDir dir;
    std::string file = dir.writeFile("stamp.txt", "x");
    // The cases include the first and last representable years (1980 and 2107, where the year
    // field 127 is full), a leap day, and a single-digit minute with 2 seconds.
    const std::pair<uint16_t, uint16_t> cases[] = {
        {PackDate(1980, 1, 1), PackTime(0, 0, 0)},    {PackDate(1993, 6, 15), PackTime(13, 45, 30)},
        {PackDate(1993, 1, 15), PackTime(8, 5, 2)},   {PackDate(2005, 12, 31), PackTime(23, 59, 58)},
        {PackDate(2107, 12, 31), PackTime(12, 0, 0)}, {PackDate(2024, 2, 29), PackTime(2, 30, 0)},
    };
    for (const auto& c : cases) {
        // Share mode 0 opens the file exclusively, so the stamp is set on a handle nothing else
        // holds.
        HANDLE h = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(DosSetFTime(h, c.first, c.second), 0);
        CloseHandle(h);

        // Reopening read-only after the close shows the stamp was stored on disk, not just kept in
        // the earlier handle.
        h = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        uint16_t date = 0, time = 0;
        EXPECT_EQ(DosGetFTime(h, &date, &time), 0);
        CloseHandle(h);
        EXPECT_EQ(date, c.first);
        EXPECT_EQ(time, c.second);

        DosFindData fd;
        // Directory searches report the same packed fields, so all three views of the stamp must
        // agree.
        ASSERT_EQ(DosFindFirst(file.c_str(), 0, &fd), 0);
        EXPECT_EQ(fd.wr_date, c.first);
        EXPECT_EQ(fd.wr_time, c.second);
        DosFindClose(&fd);
    }
}

TEST(DosFTime, BadHandlesAndDatesGiveClearCodes) {
    TempDir dir;
    std::string file = dir.writeFile("stamp.txt", "x");
    uint16_t date, time;
    EXPECT_EQ(DosGetFTime(INVALID_HANDLE_VALUE, &date, &time), EBADF);
    EXPECT_EQ(DosSetFTime(nullptr, PackDate(1990, 1, 1), 0), EBADF);
    HANDLE h = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Month 13 still fits in the four-bit month field, so the value is well formed but out of
    // range and must be rejected rather than wrapped.
    EXPECT_EQ(DosSetFTime(h, PackDate(1990, 13, 1), 0), EINVAL);
    // February 30 is caught by a calendar check, not just a 1 to 31 range check.
    EXPECT_EQ(DosSetFTime(h, PackDate(1990, 2, 30), 0), EINVAL);
    // Hour 24 fits in five bits, so it is the range check that rejects it.
    EXPECT_EQ(DosSetFTime(h, PackDate(1990, 1, 1), PackTime(24, 0, 0)), EINVAL);
    EXPECT_EQ(DosGetFTime(h, nullptr, &time), EINVAL);
    CloseHandle(h);
}

TEST(DosFileOps, OperationsAndTheirFailures) {
    TempDir dir;
    KeepCurrentDirectory keep;
    dir.writeFile("a.txt", "a");
    dir.writeFile("b.txt", "b");
    dir.writeFile("ro.txt", "r");
    // Marks the file read-only so that the "delete read-only" case is refused with EACCES.
    SetFileAttributesA((dir / "ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    dir.makeDir("full");
    dir.writeFile("full\\inside.txt", "i");
    dir.makeDir("empty");
    // a and b are built once because the lambdas capture them by reference and several cases
    // rename between them.
    std::string a = dir / "a.txt", b = dir / "b.txt";

    struct Case {
        const char* what;
        std::function<int()> run;
        int expected;
    };
    const Case cases[] = {
        {"delete missing", [&] { return DosDelete((dir / "gone.txt").c_str()); }, ENOENT},
        {"delete in missing dir", [&] { return DosDelete((dir / "gone\\x.txt").c_str()); }, ENOENT},
        {"delete a directory", [&] { return DosDelete((dir / "empty").c_str()); }, EACCES},
        {"delete read-only", [&] { return DosDelete((dir / "ro.txt").c_str()); }, EACCES},
        {"delete a pattern", [&] { return DosDelete((dir / "*.txt").c_str()); }, ENOENT},
        {"delete too long", [&] { return DosDelete(kTooLong.c_str()); }, ENAMETOOLONG},
        {"rename onto existing", [&] { return DosRename(a.c_str(), b.c_str()); }, EEXIST},
        {"rename missing", [&] { return DosRename((dir / "gone.txt").c_str(), (dir / "c.txt").c_str()); }, ENOENT},
        {"rename across drives", [&] { return DosRename(a.c_str(), "Z:\\tmp\\tarn-never.txt"); }, EXDEV},
        {"rename too long", [&] { return DosRename(a.c_str(), kTooLong.c_str()); }, ENAMETOOLONG},
        {"mkdir existing", [&] { return DosMkDir((dir / "empty").c_str()); }, EEXIST},
        {"mkdir in missing parent", [&] { return DosMkDir((dir / "gone\\new").c_str()); }, ENOENT},
        {"mkdir too long", [&] { return DosMkDir(kTooLong.c_str()); }, ENAMETOOLONG},
        {"rmdir not empty", [&] { return DosRmDir((dir / "full").c_str()); }, ENOTEMPTY},
        {"rmdir missing", [&] { return DosRmDir((dir / "gone").c_str()); }, ENOENT},
        {"rmdir a file", [&] { return DosRmDir(a.c_str()); }, ENOENT},
        {"chdir missing", [&] { return DosChDir((dir / "gone").c_str()); }, ENOENT},
        {"chdir to a file", [&] { return DosChDir(a.c_str()); }, ENOENT},
        {"chdir too long", [&] { return DosChDir(kTooLong.c_str()); }, ENAMETOOLONG},
        {"null path", [&] { return DosDelete(nullptr); }, EINVAL},
    };
    // The DOS error code is printed alongside each errno, which helps when a mapping goes wrong.
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what << " (DOS error " << DosLastError() << ")";
    // Every case above is a failure, so all the seeded entries must still be in place afterwards.
    EXPECT_TRUE(Exists(a) && Exists(b) && Exists(dir / "ro.txt") && Exists(dir / "full\\inside.txt"))
        << "a failed operation changed something";

    // The same operations where they can succeed.
    EXPECT_EQ(DosRename(a.c_str(), (dir / "empty\\moved.txt").c_str()), 0);
    EXPECT_FALSE(Exists(a));
    EXPECT_EQ(ReadWholeFile(dir / "empty\\moved.txt"), "a");
    EXPECT_EQ(DosDelete((dir / "empty\\moved.txt").c_str()), 0);
    EXPECT_EQ(DosMkDir((dir / "made").c_str()), 0);
    // The current drive is set first because, as DosDrive below shows, DosChDir on another drive
    // leaves the current drive unchanged.
    ASSERT_EQ(DosSetDrive(3), 0);  // Wine may start a program on Z:
    EXPECT_EQ(DosChDir((dir / "made").c_str()), 0);
    // The comparison ignores case because Win32 path comparison does.
    EXPECT_EQ(lstrcmpiA(CurrentDirectory().c_str(), (dir / "made").c_str()), 0);
    // The four spellings all name the current directory: plain, with a trailing backslash, in
    // another case with ".", and through "..". Each must be recognised as the current directory
    // and refused.
    for (const std::string& current : {dir / "made", dir / "made\\", dir / "MADE\\.", dir / "made\\..\\made"}) {
        EXPECT_EQ(DosRmDir(current.c_str()), EACCES) << current << ": the current directory cannot go";
        EXPECT_EQ(DosLastError(), 16u) << current << ": DOS names it the current directory";
    }
    EXPECT_TRUE(Exists(dir / "made"));
    // Moves up one level first, because the removal below is refused while "made" is the current
    // directory.
    EXPECT_EQ(DosChDir("..") , 0);
    EXPECT_EQ(DosRmDir((dir / "made").c_str()), 0);
    EXPECT_FALSE(Exists(dir / "made"));
    EXPECT_EQ(DosRename((dir / "empty").c_str(), (dir / "renamed").c_str()), 0) << "directories can be renamed";
}

// Renames keep long names whole, and a new spelling of the same name (case
// alone) renames the file in place; a twin that the spelling opens exactly is
// another file and is never replaced.
TEST(DosFileOps, RenamesKeepLongNamesAndCaseOnlyRenamesWork) {
    TempDir dir;
    dir.writeFile("readme.txt", "lower");
    // Each step renames the target of the step before it, so the steps must run in this order.
    const struct {
        const char* from;
        const char* to;
    } steps[] = {
        {"readme.txt", "README.TXT"},                     // case alone
        {"README.TXT", "Meeting Notes 2024.final.txt"},   // blanks and several dots
        {"Meeting Notes 2024.final.txt", "meeting notes 2024.FINAL.txt"},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(DosRename((dir / step.from).c_str(), (dir / step.to).c_str()), 0) << step.from << " -> " << step.to;
        // Exactly one entry must remain, which shows the case-only rename did not leave a second
        // copy behind.
        EXPECT_EQ(EntriesOf(dir.path()), std::vector<std::string>{step.to}) << "after " << step.from << " -> " << step.to;
        EXPECT_EQ(ReadWholeFile(dir / step.to), "lower");
    }

    TempDir twins;
    std::string unixDir = UnixPathOf(twins.path());
    // Twins that differ only in case can only be made from the Linux side, so this part needs
    // Wine's shell.
    if (unixDir.empty()) GTEST_SKIP() << "not running under Wine";
    ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(unixDir) + " && printf one > notes.txt && printf two > NOTES.TXT"));
    // The target spelling opens an existing, separate file, so the rename refuses with EEXIST
    // instead of replacing it; both contents stay intact.
    EXPECT_EQ(DosRename((twins / "notes.txt").c_str(), (twins / "NOTES.TXT").c_str()), EEXIST);
    EXPECT_EQ(ReadWholeFile(twins / "notes.txt"), "one");
    EXPECT_EQ(ReadWholeFile(twins / "NOTES.TXT"), "two");
}

// One form for any spelling of a path: long names in their case on disk,
// "." and ".." resolved, no trailing backslash, "X:" for a root; nothing for
// a path that does not exist.
TEST(DosLongPath, AnySpellingGivesTheOneLongForm) {
    TempDir dir;
    std::string docs = dir.makeDir("My Documents");
    dir.makeDir("My Documents\\Sub Folder");
    dir.writeFile("My Documents\\letter 1.txt", "1");
    char shortDocs[MAX_PATH];
    // This is the 8.3 alias of "My Documents", used as a spelling that must expand back to the
    // long name.
    ASSERT_GT(GetShortPathNameA(docs.c_str(), shortDocs, sizeof shortDocs), 0u);
    char base[MAX_PATH];
    // The expected values are built on DosLongPath's own form of the temp directory, because the
    // path TempDir reports may be spelled differently.
    ASSERT_EQ(DosLongPath(dir.path().c_str(), base, sizeof base), 0);
    const std::string longDocs = std::string(base) + "\\My Documents";
    std::string upper = docs;
    CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));

    const struct {
        std::string spelling;
        std::string expected;
    } cases[] = {
        {docs, longDocs},
        {docs + "\\", longDocs},
        {shortDocs, longDocs},
        {upper, longDocs},
        {docs + "\\Sub Folder\\..", longDocs},
        {docs + "\\.\\Sub Folder\\..\\.", longDocs},
        {std::string(shortDocs) + "\\SUB FOLDER", longDocs + "\\Sub Folder"},
        {docs + "/letter 1.txt", longDocs + "\\letter 1.txt"},
        {"c:\\windows", "C:\\windows"},
        {"c:", "C:"},
        {"C:\\", "C:"},
        {"c:\\windows\\..", "C:"},
    };
    for (const auto& c : cases) {
        // The buffer starts non-empty so that a success which wrote nothing would be caught.
        char out[MAX_PATH] = "x";
        EXPECT_EQ(DosLongPath(c.spelling.c_str(), out, sizeof out), 0) << c.spelling;
        EXPECT_EQ(std::string(out), c.expected) << c.spelling;
    }
    // The failing inputs are a missing leaf, a missing parent, an unreachable share, an absent
    // drive, a wildcard and an empty string. Each must fail and leave the output empty.
    for (const std::string& missing : {docs + "\\gone", dir / "gone\\deeper", std::string("\\\\noserver\\noshare"),
                                       std::string("Q:\\"), docs + "\\*.txt", std::string("")}) {
        char out[MAX_PATH] = "x";
        EXPECT_NE(DosLongPath(missing.c_str(), out, sizeof out), 0) << missing;
        EXPECT_STREQ(out, "") << missing;
    }
    char small[8];
    // Eight bytes cannot hold the long path, and this is reported as ENAMETOOLONG rather than
    // cutting the path short.
    EXPECT_EQ(DosLongPath(docs.c_str(), small, sizeof small), ENAMETOOLONG);
}

// Twins that differ only in case are told apart by their exact spelling.
TEST(DosLongPath, ExactSpellingsOfTwinFoldersKeepTheirOwnCase) {
    TempDir dir;
    std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) GTEST_SKIP() << "not running under Wine";
    ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(unixDir) + " && mkdir Docs docs"));
    char base[MAX_PATH];
    ASSERT_EQ(DosLongPath(dir.path().c_str(), base, sizeof base), 0);
    // Each exact spelling must come back in its own case, not in the case of its twin.
    for (const char* name : {"Docs", "docs"}) {
        char out[MAX_PATH];
        ASSERT_EQ(DosLongPath((dir / name).c_str(), out, sizeof out), 0) << name;
        EXPECT_EQ(std::string(out), std::string(base) + "\\" + name);
    }
}

TEST(DosIsValidName, WhatWin32CanCreateAndOpen) {
    // The valid names include blanks, several dots, a leading dot and 200 characters. The invalid
    // ones include reserved characters, a tab, a trailing dot or blank, the dot names and 300
    // characters.
    const std::pair<std::string, bool> cases[] = {
        {"Meeting Notes 2024.txt", true}, {"a.b.c.d", true},   {".bashrc", true},  {"noext", true},
        {std::string(200, 'n'), true},     {"caf\xE9.txt", true}, {"it's", true},     {"~$draft.doc", true},
        {"", false},                       {".", false},          {"..", false},      {"a:b", false},
        {"a/b", false},                    {"a\\b", false},       {"a*", false},      {"a?", false},
        {"a\"b", false},                   {"<a>", false},        {"a|b", false},     {"tab\tname", false},
        {"trailing.", false},              {"trailing ", false},  {std::string(300, 'n'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(DosIsValidName(c.first.c_str()), c.second) << c.first;
    EXPECT_FALSE(DosIsValidName(nullptr));
}

TEST(DosDrive, ChDirOnAnotherDriveKeepsTheCurrentDrive) {
    KeepCurrentDirectory keep;
    TempDir dir;
    // C: is made current first so the test starts from a known drive.
    ASSERT_EQ(DosSetDrive(3), 0);
    ASSERT_EQ(DosChDir(dir.path().c_str()), 0);
    ASSERT_EQ(DosGetDrive(), 3u);
    std::string unixTmp = "Z:\\tmp";
    if (!Exists(unixTmp)) GTEST_SKIP() << "no Z:\\tmp";
    // Changing to a directory on Z: records it as Z:'s own directory but leaves C: current.
    EXPECT_EQ(DosChDir(unixTmp.c_str()), 0);
    EXPECT_EQ(DosGetDrive(), 3u);
    EXPECT_EQ(lstrcmpiA(CurrentDirectory().c_str(), dir.path().c_str()), 0);
    // Changing to that drive then lands in the directory remembered for it,
    // and changing back finds the directory left on C:.
    ASSERT_EQ(DosSetDrive(26), 0);
    EXPECT_EQ(DosGetDrive(), 26u);
    EXPECT_EQ(lstrcmpiA(CurrentDirectory().c_str(), unixTmp.c_str()), 0);
    ASSERT_EQ(DosSetDrive(3), 0);
    EXPECT_EQ(lstrcmpiA(CurrentDirectory().c_str(), dir.path().c_str()), 0);

    // Bit d-1 of the mask is drive d, with A: as bit 0. Only the first absent drive is tried.
    DWORD drives = GetLogicalDrives();
    for (unsigned d = 1; d <= 26; ++d)
        if (!(drives & (1u << (d - 1)))) {
            EXPECT_EQ(DosSetDrive(d), ENOENT) << d;
            break;
        }
    // Numbers outside 1 to 26 are rejected as missing drives.
    EXPECT_EQ(DosSetDrive(0), ENOENT);
    EXPECT_EQ(DosSetDrive(27), ENOENT);
    EXPECT_EQ(DosGetDrive(), 3u);
}

TEST(DosDiskFree, FiguresArePlausibleAndMissingDrivesFail) {
    // Drive 0 is accepted here even though DosSetDrive rejects it.
    for (unsigned drive : {0u, 3u}) {
        DosDiskFree f;
        ASSERT_EQ(DosGetDiskFree(drive, &f), 0) << drive;
        EXPECT_GT(f.total_clusters, 0u);
        EXPECT_LE(f.avail_clusters, f.total_clusters);
        EXPECT_GE(f.sectors_per_cluster, 1u);
        EXPECT_GE(f.bytes_per_sector, 512u);
        EXPECT_LE(f.bytes_per_sector, 65536u);
    }
    DWORD drives = GetLogicalDrives();
    DosDiskFree f;
    // The loop stops at 25, so Z: is never picked as the missing drive.
    for (unsigned d = 4; d <= 25; ++d)
        if (!(drives & (1u << (d - 1)))) {
            EXPECT_EQ(DosGetDiskFree(d, &f), ENOENT) << d;
            break;
        }
    EXPECT_EQ(DosGetDiskFree(27, &f), ENOENT);
    // A null result pointer is rejected with EINVAL even for a drive that exists.
    EXPECT_EQ(DosGetDiskFree(3, nullptr), EINVAL);
}

TEST(DosTime, MatchesTheRunTimeClock) {
    // The call is bracketed by two reads of the C run-time clock, so matching seconds must fall
    // between them.
    long long before = static_cast<long long>(std::time(nullptr));
    long long now = DosTime();
    long long after = static_cast<long long>(std::time(nullptr));
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

TEST(DosSearchEnv, CurrentDirectoryFirstThenEachPathEntry) {
    KeepCurrentDirectory keep;
    TempDir dir;
    dir.makeDir("first");
    dir.makeDir("second");
    dir.makeDir("here");
    dir.makeDir("second\\dirname.exe");
    dir.writeFile("first\\tool.exe");
    dir.writeFile("second\\tool.exe");
    dir.writeFile("second\\other.exe");
    dir.writeFile("here\\tool.exe");
    // The list holds a missing directory, an empty entry, a quoted entry and one with a trailing
    // backslash. All of these must be tolerated while the entries are walked in order.
    std::string list = dir / "missing" + ";;\"" + (dir / "first") + "\";" + (dir / "second") + "\\";
    ASSERT_TRUE(SetEnvironmentVariableA("TARNTESTPATH", list.c_str()));
    ASSERT_EQ(DosSetDrive(3), 0);
    // The temp directory's top level holds no tool.exe, so the searches below fall through to the
    // list.
    ASSERT_EQ(DosChDir(dir.path().c_str()), 0);

    struct Case {
        const char* file;
        std::string expected;
    };
    // The first list entry that holds the file wins, so tool.exe comes from "first" even though
    // "second" also has one.
    const Case cases[] = {
        {"tool.exe", dir / "first\\tool.exe"},
        {"TOOL.EXE", dir / "first\\TOOL.EXE"},
        {"other.exe", dir / "second\\other.exe"},
        {"none.exe", ""},
        {"dirname.exe", ""},  // directories are not programs
        {"", ""},
    };
    for (const Case& c : cases) {
        // The buffer starts with junk so that a "not found" result is seen to clear it.
        char out[MAX_PATH] = "junk";
        DosSearchEnv(c.file, "TARNTESTPATH", out, sizeof out);
        EXPECT_EQ(lstrcmpiA(out, c.expected.c_str()), 0) << c.file << " gave " << out;
    }
    // The current directory comes first.
    ASSERT_EQ(DosChDir((dir / "here").c_str()), 0);
    char out[MAX_PATH];
    DosSearchEnv("tool.exe", "TARNTESTPATH", out, sizeof out);
    EXPECT_EQ(lstrcmpiA(out, (dir / "here\\tool.exe").c_str()), 0) << out;
    // A result that does not fit gives an empty text, never a cut path.
    char small[8] = "junk";
    DosSearchEnv("other.exe", "TARNTESTPATH", small, sizeof small);
    EXPECT_STREQ(small, "");
    DosSearchEnv("other.exe", "TARN_NO_SUCH_VARIABLE", out, sizeof out);
    EXPECT_STREQ(out, "");
    // Passing null removes the variable, so later tests do not see it.
    SetEnvironmentVariableA("TARNTESTPATH", nullptr);
}

}  // namespace

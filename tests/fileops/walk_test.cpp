// The path dispatch and the walk of a pattern: which sources are copied,
// which are passed over, how a walk ends.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "fakeobserver.h"
#include "fileops/walk.h"
#include "tempdir.h"
#include "testdrive.h"

namespace {

using Names = std::vector<std::string>;

const Names kEveryFile = {"a.txt", "b.txt", "c.dat", "hid.sys", "readme"};

class Walk : public ::testing::Test {
protected:
    void SetUp() override {
        source = dir.makeDir("src");
        target = dir.makeDir("dst");
        for (const char* name : {"a.txt", "b.txt", "c.dat", "readme"}) dir.writeFile(std::string("src\\") + name, name);
        SetFileAttributesA(dir.writeFile("src\\hid.sys", "hid.sys").c_str(), FILE_ATTRIBUTE_HIDDEN);
        dir.makeDir("src\\sub");
        dir.writeFile("src\\sub\\inner.txt", "inner");
        dir.makeDir("src\\sub.x");
        dir.writeFile("src\\sub.x\\inner.txt", "inner");
    }
    // Every copied file holds its own name.
    void ExpectCopied(const Names& names, const std::string& except = "") {
        EXPECT_EQ(EntriesOf(target), names);
        for (const std::string& name : names)
            if (name != except) {
                EXPECT_EQ(ReadWholeFile(target + "\\" + name), name);
            }
    }
    TempDir dir;
    std::string source, target;
};

TEST_F(Walk, DispatchOfEachKindOfSource) {
    struct Case {
        const char* what;
        std::string from, to;
        int result;
        Names copied;
    } cases[] = {
        {"a file with an extension", "\\a.txt", "\\a.txt", COPY_GO_ON, {"a.txt"}},
        {"a directory", "\\sub", "\\sub", COPY_GO_ON, {}},
        {"a directory with an extension", "\\sub.x", "\\sub.x", COPY_GO_ON, {}},
        {"a file without extension", "\\readme", "\\readme", COPY_GO_ON, {"readme"}},
        {"a hidden file", "\\hid.sys", "\\hid.sys", COPY_GO_ON, {"hid.sys"}},
        {"a pattern", "\\*.txt", "\\*.*", COPY_GO_ON, {"a.txt", "b.txt"}},
        {"a pattern with ?", "\\?.*", "\\*.*", COPY_GO_ON, {"a.txt", "b.txt", "c.dat"}},
        {"every entry, directories passed over", "\\*.*", "\\*.*", COPY_GO_ON, kEveryFile},
        {"a directory written with a backslash", "\\", "\\*.*", COPY_GO_ON, kEveryFile},
        {"a pattern matching nothing", "\\*.xyz", "\\*.*", COPY_NO_SOURCE, {}},
        {"a missing file", "\\gone.txt", "\\gone.txt", COPY_NO_SOURCE, {}},
        {"a missing directory", "\\gone\\*.*", "\\*.*", COPY_NO_SOURCE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RemoveTree(target);
        CreateDirectoryA(target.c_str(), nullptr);
        FakeObserver observer;
        EXPECT_EQ(CopyPathWith((source + c.from).c_str(), (target + c.to).c_str(), observer), c.result);
        ExpectCopied(c.copied);
        EXPECT_TRUE(observer.asked.empty());
        EXPECT_EQ(EntriesOf(source), (Names{"a.txt", "b.txt", "c.dat", "hid.sys", "readme", "sub", "sub.x"}));
    }
}

// An overwrite question inside a walk: Cancel ends the walk at that file,
// No skips it and the walk goes on.
TEST_F(Walk, AnswersInsideAWalk) {
    struct Case {
        int answer;
        int result;
        Names copied;
    } cases[] = {
        {IDCANCEL, COPY_REPLACE_CANCEL, {"a.txt", "b.txt"}},
        {IDNO, COPY_GO_ON, kEveryFile},
        {IDYES, COPY_GO_ON, kEveryFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        RemoveTree(target);
        CreateDirectoryA(target.c_str(), nullptr);
        dir.writeFile("dst\\b.txt", "old b");
        FakeObserver observer;
        observer.answers[ASK_REPLACE] = c.answer;
        EXPECT_EQ(CopyPathWith((source + "\\*.*").c_str(), (target + "\\*.*").c_str(), observer), c.result);
        EXPECT_EQ(observer.asked, std::vector<CopyQuestion>{ASK_REPLACE});
        ExpectCopied(c.copied, "b.txt");
        EXPECT_EQ(ReadWholeFile(target + "\\b.txt"), c.answer == IDYES ? "b.txt" : "old b");
    }
}

TEST_F(Walk, StopGoesOnCancelEnds) {
    for (CopyRequest request : {REQUEST_STOP, REQUEST_CANCEL}) {
        SCOPED_TRACE(request);
        RemoveTree(target);
        CreateDirectoryA(target.c_str(), nullptr);
        FakeObserver observer;
        observer.requestAtPoll = 0;  // the first file's first poll
        observer.request = request;
        EXPECT_EQ(CopyPathWith((source + "\\*.*").c_str(), (target + "\\*.*").c_str(), observer),
                  request == REQUEST_STOP ? COPY_GO_ON : COPY_CANCELLED);
        ExpectCopied(request == REQUEST_STOP ? Names{"b.txt", "c.dat", "hid.sys", "readme"} : Names{});
    }
}

TEST_F(Walk, MoveOfAPattern) {
    FakeObserver observer;
    EXPECT_EQ(MovePathWith((source + "\\*.txt").c_str(), (target + "\\*.*").c_str(), observer), COPY_GO_ON);
    ExpectCopied({"a.txt", "b.txt"});
    EXPECT_EQ(EntriesOf(source), (Names{"c.dat", "hid.sys", "readme", "sub", "sub.x"}));
    EXPECT_EQ(MovePathWith((source + "\\sub").c_str(), (target + "\\sub").c_str(), observer), COPY_GO_ON);
    EXPECT_EQ(EntriesOf(source + "\\sub"), Names{"inner.txt"}) << "a directory is not moved";
}

TEST_F(Walk, DriveRootIsWalked) {
    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    const std::string root = std::string(kTestDrive) + "\\";
    const Names mine = {"walkroot.dat", "walkroot.txt"};
    for (const std::string& name : mine) {
        const std::string path = root + name;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD put;
        WriteFile(file, name.data(), static_cast<DWORD>(name.size()), &put, nullptr);
        CloseHandle(file);
    }
    for (const std::string& spelled : {root, std::string(kTestDrive)}) {
        SCOPED_TRACE(spelled);
        RemoveTree(target);
        CreateDirectoryA(target.c_str(), nullptr);
        FakeObserver observer;
        EXPECT_EQ(CopyPathWith(spelled.c_str(), (target + "\\*.*").c_str(), observer), COPY_GO_ON);
        for (const std::string& name : mine) EXPECT_EQ(ReadWholeFile(target + "\\" + name), name);
    }
    for (const std::string& name : mine) DeleteFileA((root + name).c_str());
}

// Long names through copies and moves: every name arrives exactly as it was
// (blanks, several dots, a leading dot, 200 characters, case twins), with
// its content byte for byte, and a twin is never taken for another. On the
// same drive, and onto the test drive.
const Names kLongNames = {"Meeting Notes 2024.txt", "archive.tar.gz", "no extension", ".profile",
                          std::string(196, 'L') + ".txt", "readme.txt", "README.TXT", "ReadMe.txt",
                          "caf\xE9 cr\xE8me.txt", "CamelCase.TXT"};

// Each file's content: its name and bytes of every value, so a file that
// reached another name, or was cut, shows.
std::string ContentFor(const std::string& name) {
    std::string content = name;
    for (int i = 0; i < 256; ++i) content += static_cast<char>(i);
    return content;
}

// Written under plain names, then renamed by the Linux shell: Win32 itself
// cannot make a second file whose name differs only in case. False when not
// running under Wine.
bool FillWithLongNames(const std::string& directory) {
    const std::string unixDir = UnixPathOf(directory);
    if (unixDir.empty()) return false;
    std::string script = "cd " + ShellQuote(unixDir);
    for (size_t i = 0; i < kLongNames.size(); ++i) {
        const std::string plain = "plain" + std::to_string(i) + ".tmp";
        HANDLE file = CreateFileA((directory + "\\" + plain).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << plain;
        const std::string content = ContentFor(kLongNames[i]);
        DWORD put = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &put, nullptr);
        CloseHandle(file);
        std::string unixName = kLongNames[i];
        // The Latin-1 name as the Linux disk spells it, in UTF-8.
        if (unixName.compare(0, 3, "caf") == 0) unixName = "caf\303\251 cr\303\250me.txt";
        script += " && mv " + plain + " " + ShellQuote(unixName);
    }
    return RunUnixShell(script);
}

void ExpectLongNamesIn(const std::string& directory, const Names& expected) {
    Names sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(EntriesOf(directory), sorted) << directory;
    for (const std::string& name : expected) EXPECT_EQ(ReadWholeFile(directory + "\\" + name), ContentFor(name)) << name;
}

// Win32 under Wine cannot make a name beside its case twin: a copy of twins
// into one folder brings the first of them, and each other one is refused
// with the create-error question (answered No) rather than replacing it.
const Names kTwins = {"readme.txt", "README.TXT", "ReadMe.txt"};

bool IsTwin(const std::string& name) { return std::find(kTwins.begin(), kTwins.end(), name) != kTwins.end(); }

// What a folder holds after the twins arrived: every other name, and exactly
// one twin, whole.
void ExpectNamesWithOneTwin(const std::string& directory) {
    Names others, twins;
    for (const std::string& name : EntriesOf(directory)) (IsTwin(name) ? twins : others).push_back(name);
    Names expected;
    for (const std::string& name : kLongNames)
        if (!IsTwin(name)) expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(others, expected) << directory;
    ASSERT_EQ(twins.size(), 1u) << directory;
    for (const std::string& name : EntriesOf(directory))
        EXPECT_EQ(ReadWholeFile(directory + "\\" + name), ContentFor(name)) << name;
}

TEST(WalkLongNames, CopyAndMoveKeepEveryNameAndNeverReplaceATwin) {
    TempDir dir;
    const std::string t = std::string(kTestDrive) + "\\longnames";
    std::vector<std::string> destinations = {dir / "copy"};
    if (TestDrivePresent()) {
        RemoveTree(t);
        destinations.push_back(t);
    }
    const std::string source = dir.makeDir("Source Folder");
    if (!FillWithLongNames(source)) GTEST_SKIP() << "not running under Wine";
    ASSERT_EQ(EntriesOf(source).size(), kLongNames.size()) << "fixture not made";
    for (const std::string& to : destinations) {
        SCOPED_TRACE(to);
        ASSERT_TRUE(CreateDirectoryA(to.c_str(), nullptr));
        FakeObserver observer;
        observer.answers[ASK_CREATE_FAILED] = IDNO;
        EXPECT_EQ(CopyPathWith((source + "\\*.*").c_str(), (to + "\\*.*").c_str(), observer), COPY_GO_ON);
        EXPECT_EQ(observer.asked, std::vector<CopyQuestion>(2, ASK_CREATE_FAILED));
        ExpectNamesWithOneTwin(to);
        ExpectLongNamesIn(source, kLongNames);
        // One name at a time, each by its own path, into an empty folder.
        RemoveTree(to);
        ASSERT_TRUE(CreateDirectoryA(to.c_str(), nullptr));
        for (const std::string& name : kLongNames) {
            if (IsTwin(name) && name != "README.TXT") continue;
            EXPECT_EQ(CopyPathWith((source + "\\" + name).c_str(), (to + "\\" + name).c_str(), observer), COPY_GO_ON)
                << name;
        }
        ExpectNamesWithOneTwin(to);
        EXPECT_TRUE(Exists(to + "\\README.TXT"));
        RemoveTree(to);
    }
    // Moves: within the drive a rename to the same name, across a copy. A
    // twin the destination cannot take stays where it was, whole.
    for (size_t i = 0; i < destinations.size(); ++i) {
        const std::string& to = destinations[i];
        SCOPED_TRACE(to);
        const std::string from = dir.makeDir("Moved From " + std::to_string(i));
        ASSERT_TRUE(FillWithLongNames(from));
        ASSERT_TRUE(CreateDirectoryA(to.c_str(), nullptr));
        FakeObserver observer;
        EXPECT_EQ(MovePathWith((from + "\\*.*").c_str(), (to + "\\*.*").c_str(), observer), COPY_GO_ON);
        ExpectNamesWithOneTwin(to);
        EXPECT_EQ(observer.refused.size(), 2u);
        Names left = EntriesOf(from);
        EXPECT_EQ(left.size(), 2u);
        for (const std::string& name : left) {
            EXPECT_TRUE(IsTwin(name)) << name;
            EXPECT_EQ(ReadWholeFile(from + "\\" + name), ContentFor(name)) << name;
        }
        // And back, one name at a time, each by its own path: all but the
        // twin, whose name the two left behind hold.
        for (const std::string& name : EntriesOf(to))
            EXPECT_EQ(MovePathWith((to + "\\" + name).c_str(), (from + "\\" + name).c_str(), observer), COPY_GO_ON)
                << name;
        Names stranded = EntriesOf(to);
        ASSERT_EQ(stranded.size(), 1u);
        EXPECT_TRUE(IsTwin(stranded[0]));
        EXPECT_EQ(EntriesOf(from).size(), kLongNames.size() - 1);
        RemoveTree(to);
    }
}

}  // namespace

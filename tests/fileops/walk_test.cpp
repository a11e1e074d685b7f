// The path dispatch and the walk of a pattern: which sources are copied,
// which are passed over, how a walk ends.
#include <gtest/gtest.h>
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

}  // namespace

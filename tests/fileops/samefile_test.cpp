// A copy or move whose destination is the source itself, reached through
// another spelling, is refused and leaves the source as it was, byte for byte.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "fakeobserver.h"
#include "fileops/copy.h"
#include "fileops/prompts.h"
#include "fileops/walk.h"
#include "keep.h"
#include "tempdir.h"

namespace {

// Uppercases a copy in place, giving a spelling that differs only in case, e.g. "C:\tmp\data.txt"
// becomes "C:\TMP\DATA.TXT".
std::string Upper(std::string text) {
    CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

std::string ShortPathOf(const std::string& path) {
    char shortPath[MAX_PATH + 1];
    // A result of 0 means the call failed, and one not below the buffer size is the size it would
    // need; either way an empty string is returned, which then fails the first assertion in
    // ExpectRefusedEverywhere.
    DWORD n = GetShortPathNameA(path.c_str(), shortPath, sizeof shortPath);
    return n > 0 && n < sizeof shortPath ? std::string(shortPath) : std::string();
}

using Operation = std::function<int(const char*, const char*, CopyObserver&)>;

struct NamedOperation {
    const char* name;
    Operation run;
};

// All four entry points take the same source, destination and observer, so one loop runs every
// kind of operation onto the same spelling.
const NamedOperation kOperations[] = {
    {"copy", [](const char* a, const char* b, CopyObserver& o) { return CopyFileWith(a, b, o); }},
    {"move", MoveFileWith},
    {"copy path", CopyPathWith},
    {"move path", MovePathWith},
};

// Each spelling of the source, then each operation onto it.
void ExpectRefusedEverywhere(const TempDir& dir, const std::string& source, const std::string& spelling) {
    // A missing or identical spelling would prove nothing, so the check stops here.
    ASSERT_FALSE(spelling.empty());
    ASSERT_NE(spelling, source);
    // Taken once before the loop, so an operation that slipped through shows in its own check and
    // in every later one.
    const std::string contents = ReadWholeFile(source);
    const std::vector<std::string> before = EntriesOf(dir.path());
    for (const NamedOperation& operation : kOperations) {
        SCOPED_TRACE(std::string(operation.name) + " onto " + spelling);
        FakeObserver observer;
        // Both questions are answered Yes, so a wrongly asked question would go ahead and damage
        // the file, which the contents check would catch.
        observer.answers[ASK_REPLACE] = IDYES;
        observer.answers[ASK_MOVE_REPLACE] = IDYES;
        // A refusal does not end the operation: it returns COPY_GO_ON, records one refusal and
        // never begins a transfer.
        EXPECT_EQ(operation.run(source.c_str(), spelling.c_str(), observer), COPY_GO_ON);
        EXPECT_EQ(observer.refused.size(), 1u);
        EXPECT_TRUE(observer.asked.empty()) << "no overwrite question: its Yes would lose the file";
        EXPECT_EQ(observer.begun, 0);
        EXPECT_EQ(ReadWholeFile(source), contents);
        EXPECT_EQ(EntriesOf(dir.path()), before);
    }
}

TEST(CopyOntoItself, LetterCase) {
    TempDir dir;
    const std::string source = dir.writeFile("data.txt", Pattern(150000));
    ExpectRefusedEverywhere(dir, source, Upper(source));
}

TEST(CopyOntoItself, ShortName) {
    TempDir dir;
    const std::string source = dir.writeFile("Long Name Data.txt", Pattern(150000));
    ExpectRefusedEverywhere(dir, source, ShortPathOf(source));
}

TEST(CopyOntoItself, AnotherDriveLetterForTheSameFolder) {
    TempDir dir;
    const std::string source = dir.writeFile("data.txt", Pattern(150000));
    MappedDrive drive(dir.path());
    if (!drive.letter()) GTEST_SKIP() << "no drive letter could be mapped";
    ExpectRefusedEverywhere(dir, source, std::string(1, drive.letter()) + ":\\data.txt");
}

TEST(CopyOntoItself, HardLink) {
    TempDir dir;
    const std::string source = dir.writeFile("data.txt", Pattern(150000));
    const std::string link = dir / "link.txt";
    // The link is made before the snapshot, so it counts among the entries expected to stay.
    if (!CreateHardLinkA(link.c_str(), source.c_str(), nullptr)) GTEST_SKIP() << "no hard links here";
    ExpectRefusedEverywhere(dir, source, link);
}

// The program's own entries refuse with a beep and go on.
TEST(CopyOntoItself, TheProgramBeepsAndGoesOn) {
    TempDir dir;
    const std::string source = dir.writeFile("data.txt", Pattern(1000));
    // Puts the global file-operation UI back when the test ends.
    Keep<FileOpsUi> keptUi(fileOpsUi);
    fileOpsUi = {FakeUser::Ask, FakeUser::Beep};
    FakeUser::Reset();
    EXPECT_EQ(CopyPath(source.c_str(), Upper(source).c_str()), COPY_GO_ON);
    EXPECT_EQ(MovePath(source.c_str(), Upper(source).c_str()), COPY_GO_ON);
    // One hand-icon beep for each refused command, and no message box text.
    EXPECT_EQ(FakeUser::beeps, (std::vector<UINT>{MB_ICONHAND, MB_ICONHAND}));
    EXPECT_TRUE(FakeUser::texts.empty());
    EXPECT_EQ(ReadWholeFile(source), Pattern(1000));
}

}  // namespace

// Moves: a rename within a drive, a copy and a delete across drives (and
// between letters that differ only in case), and a source that stays
// whenever the copy did not finish in full.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "fakeobserver.h"
#include "fileops/copy.h"
#include "keep.h"
#include "tempdir.h"
#include "testdrive.h"

namespace {

// The volume serial plus the 64-bit file index name one file object, so a renamed file keeps its
// identity and a copy gets a new one.
struct FileIdentity {
    DWORD volume = 0, high = 0, low = 0;
    bool operator==(const FileIdentity& o) const { return volume == o.volume && high == o.high && low == o.low; }
};

FileIdentity IdentityOf(const std::string& path) {
    FileIdentity id;
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    // A path that cannot be opened or queried gives the all-zero identity.
    if (file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, &info))
        id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return id;
}

// The same path with its drive letter in the other case.
std::string OtherCaseLetter(std::string path) {
    // Only the first character changes, e.g. "C:\\t" becomes "c:\\t".
    path[0] = static_cast<char>(IsCharUpperA(path[0]) ? path[0] - 'A' + 'a' : path[0] - 'a' + 'A');
    return path;
}

// Bytes the fake disk still accepts; each case of the unfinished-copy test sets it to 20000.
DWORD roomLeft = 0;
BOOL WINAPI WriteToFullDisk(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD put, LPOVERLAPPED overlapped) {
    // With 4096-byte blocks and 20000 bytes of room, four writes take 16384. The fifth puts 3616
    // of its 4096 bytes and returns FALSE, and later writes put nothing.
    DWORD now = size < roomLeft ? size : roomLeft;
    roomLeft -= now;
    if (!WriteFile(file, buffer, now, put, overlapped)) return FALSE;
    // TRUE only when the whole block fit; put reports the bytes actually written.
    return now == size;
}

// Every read fails with zero bytes.
BOOL WINAPI FailingRead(HANDLE, LPVOID, DWORD, LPDWORD got, LPOVERLAPPED) {
    *got = 0;
    return FALSE;
}

// Every allocation fails.
HGLOBAL WINAPI NoMemory(UINT, SIZE_T) { return nullptr; }

TEST(Move, WithinADriveIsARename) {
    TempDir dir;
    const std::string source = dir.writeFile("a.txt", Pattern(200000));
    const std::string target = dir.makeDir("other") + "\\b.txt";
    // Taken before the move, to tell a rename from a copy afterwards.
    const FileIdentity before = IdentityOf(source);
    FakeObserver observer;
    EXPECT_EQ(MoveFileWith(source.c_str(), target.c_str(), observer), COPY_GO_ON);
    // A rename copies nothing, so the observer never began a copy.
    EXPECT_EQ(observer.begun, 0) << "nothing was copied";
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(ReadWholeFile(target), Pattern(200000));
    EXPECT_TRUE(IdentityOf(target) == before) << "the same file under its new name";
}

TEST(Move, AcrossDrivesCopiesThenDeletes) {
    // Skipped when the test drive is absent.
    if (!TestDrivePresent()) GTEST_SKIP() << "no test drive";
    TempDir dir;
    const std::string source = dir.writeFile("a.txt", Pattern(300000));
    const std::string folder = std::string(kTestDrive) + "\\MOVETEST";
    // Leftovers from an earlier run are cleared first so the directory can be created.
    RemoveTree(folder);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string target = folder + "\\a.txt";
    FakeObserver observer;
    EXPECT_EQ(MoveFileWith(source.c_str(), target.c_str(), observer), COPY_GO_ON);
    EXPECT_EQ(observer.begun, 1);
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(ReadWholeFile(target), Pattern(300000));
    RemoveTree(folder);
}

TEST(Move, LettersDifferingOnlyInCaseCopyAndDelete) {
    TempDir dir;
    const std::string source = dir.writeFile("a.txt", Pattern(300000));
    // The same directory, with its drive letter in the other case.
    const std::string target = OtherCaseLetter(dir.makeDir("other") + "\\a.txt");
    const FileIdentity before = IdentityOf(source);
    FakeObserver observer;
    EXPECT_EQ(MoveFileWith(source.c_str(), target.c_str(), observer), COPY_GO_ON);
    EXPECT_EQ(observer.begun, 1) << "copied with the progress window";
    EXPECT_FALSE(Exists(source));
    EXPECT_EQ(ReadWholeFile(target), Pattern(300000));
    // A new identity shows a copy and delete, not a rename.
    EXPECT_FALSE(IdentityOf(target) == before) << "a new file, not the old one renamed";
}

// Every way a copy can end without finishing leaves the source where it was.
TEST(Move, EveryUnfinishedCopyLeavesTheSource) {
    // existing puts an old target in place first; atPoll and request say at which poll the
    // observer asks to stop or cancel; io replaces the read, write and allocate calls;
    // failureAnswer answers the write, read and no-memory questions; windowFails makes the
    // observer's begin fail.
    struct Case {
        const char* what;
        bool existing;
        int replaceAnswer;
        int atPoll;
        CopyRequest request;
        CopyIo io;
        int failureAnswer;
        bool windowFails;
        int result;
    };
    // The real calls, saved before any case replaces them.
    const CopyIo plain = copyIo;
    const Case cases[] = {
        {"overwrite No", true, IDNO, -1, REQUEST_NONE, plain, 0, false, COPY_GO_ON},
        {"overwrite Cancel", true, IDCANCEL, -1, REQUEST_NONE, plain, 0, false, COPY_REPLACE_CANCEL},
        {"stopped", false, 0, 2, REQUEST_STOP, plain, 0, false, COPY_GO_ON},
        {"stopped, replacing", true, IDYES, 2, REQUEST_STOP, plain, 0, false, COPY_GO_ON},
        {"cancelled", false, 0, 3, REQUEST_CANCEL, plain, 0, false, COPY_CANCELLED},
        {"disk full, OK", true, IDYES, -1, REQUEST_NONE, {ReadFile, WriteToFullDisk, GlobalAlloc}, IDOK, false, COPY_GO_ON},
        {"disk full, Cancel", false, 0, -1, REQUEST_NONE, {ReadFile, WriteToFullDisk, GlobalAlloc}, IDCANCEL, false,
         COPY_FAILED_CANCEL},
        {"read error", false, 0, -1, REQUEST_NONE, {FailingRead, WriteFile, GlobalAlloc}, IDOK, false, COPY_GO_ON},
        {"no memory", false, 0, -1, REQUEST_NONE, {ReadFile, WriteFile, NoMemory}, IDOK, false, COPY_GO_ON},
        {"no progress window", false, 0, -1, REQUEST_NONE, plain, 0, true, COPY_FAILED_CANCEL},
    };
    Keep<CopyIo> keptIo(copyIo);
    Keep<CopyBlockSizes> keptBlocks(copyBlocks);
    // 4096-byte blocks split the 50000-byte file into 13 blocks, so polls 2 and 3 and the
    // 20000-byte disk all fall mid-copy.
    copyBlocks = {4096, 4096};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string source = dir.writeFile("a.txt", Pattern(50000));
        const std::string folder = dir.makeDir("other");
        if (c.existing) dir.writeFile("other\\a.txt", "the old one");
        copyIo = c.io;
        roomLeft = 20000;
        FakeObserver observer;
        // Cases that should never ask a question leave its answer 0.
        observer.answers[ASK_MOVE_REPLACE] = c.replaceAnswer;
        observer.answers[ASK_WRITE_FAILED] = c.failureAnswer;
        observer.answers[ASK_READ_FAILED] = c.failureAnswer;
        observer.answers[ASK_NO_MEMORY] = c.failureAnswer;
        observer.requestAtPoll = c.atPoll;
        observer.request = c.request;
        observer.beginSucceeds = !c.windowFails;
        // The other-case letter makes every case take the copy path, not a rename.
        EXPECT_EQ(MoveFileWith(source.c_str(), OtherCaseLetter(folder + "\\a.txt").c_str(), observer), c.result);
        EXPECT_EQ(ReadWholeFile(source), Pattern(50000));
        // An old target keeps its content; with none, the folder holds no partial file.
        if (c.existing)
            EXPECT_EQ(ReadWholeFile(folder + "\\a.txt"), "the old one");
        else
            EXPECT_TRUE(EntriesOf(folder).empty());
        // Nothing else is left beside the source either.
        EXPECT_EQ(EntriesOf(dir.path()), (std::vector<std::string>{"a.txt", "other"}));
        EXPECT_EQ(std::count(observer.asked.begin(), observer.asked.end(), ASK_REPLACE), 0)
            << "the move's own question is the only one about replacing";
    }
}

TEST(Move, ExistingDestinationIsAskedAboutOnce) {
    struct Case {
        const char* what;
        bool sameDrive;
        bool readOnly;
        int answer;
        int result;
        bool moved;
    } cases[] = {
        {"rename, Yes", true, false, IDYES, COPY_GO_ON, true},
        {"rename, No", true, false, IDNO, COPY_GO_ON, false},
        {"rename, Cancel", true, false, IDCANCEL, COPY_REPLACE_CANCEL, false},
        {"rename over a read-only file", true, true, IDYES, MOVE_RENAME_FAILED, false},
        {"copy, Yes", false, false, IDYES, COPY_GO_ON, true},
        {"copy, No", false, false, IDNO, COPY_GO_ON, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string source = dir.writeFile("a.txt", Pattern(70000));
        const std::string target = dir.makeDir("other") + "\\a.txt";
        dir.writeFile("other\\a.txt", "the old one");
        // On the rename path a read-only target makes the rename fail after Yes, with
        // MOVE_RENAME_FAILED and the old file kept.
        if (c.readOnly) SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
        FakeObserver observer;
        observer.answers[ASK_MOVE_REPLACE] = c.answer;
        // The same spelling renames; the other-case letter takes the copy path.
        const std::string spelled = c.sameDrive ? target : OtherCaseLetter(target);
        EXPECT_EQ(MoveFileWith(source.c_str(), spelled.c_str(), observer), c.result);
        // Exactly one question, the move's own, whichever path the move took.
        ASSERT_EQ(observer.asked, std::vector<CopyQuestion>{ASK_MOVE_REPLACE});
        // The text starts with "Overwrite ", the path as given, then "\n\r\n\rCreated on:" in that
        // order.
        EXPECT_EQ(observer.texts[0].find("Overwrite " + spelled + "\n\r\n\rCreated on:"), 0u);
        EXPECT_EQ(Exists(source), !c.moved);
        EXPECT_EQ(ReadWholeFile(target), c.moved ? Pattern(70000) : std::string("the old one"));
        if (!c.moved) {
            EXPECT_EQ(ReadWholeFile(source), Pattern(70000));
        }
    }
}

// An observer that, at one poll of the copy, lets another program touch the
// source (it may, whatever sharing the copy asked for).
class MeddlingObserver : public FakeObserver {
public:
    std::function<void()> meddle;
    CopyRequest Poll() override {
        // The meddling runs once, at the poll where polls is 1, before the base class answers.
        if (polls == 1 && meddle) meddle();
        return FakeObserver::Poll();
    }
};

// A complete copy whose source cannot go afterwards: it changed meanwhile,
// or it cannot be deleted. Both files stay, and the user is told which and why.
TEST(Move, SourceThatChangedOrCannotBeDeletedStaysAndIsReported) {
    enum Change { NONE, NEW_TIME, REWRITTEN };
    struct Case {
        const char* what;
        Change change;  // during the copy: a new time, or its first bytes rewritten by a Linux program
        bool readOnly;  // the source cannot be deleted
        int answer;
        CopyQuestion question;
        int result;
    } cases[] = {
        {"new time, OK", NEW_TIME, false, IDOK, ASK_SOURCE_CHANGED, COPY_GO_ON},
        {"new time, Cancel", NEW_TIME, false, IDCANCEL, ASK_SOURCE_CHANGED, COPY_FAILED_CANCEL},
        {"rewritten in place, same size", REWRITTEN, false, IDOK, ASK_SOURCE_CHANGED, COPY_GO_ON},
        {"read-only, OK", NONE, true, IDOK, ASK_SOURCE_NOT_DELETED, COPY_GO_ON},
        {"read-only, Cancel", NONE, true, IDCANCEL, ASK_SOURCE_NOT_DELETED, COPY_FAILED_CANCEL},
    };
    Keep<CopyBlockSizes> keptBlocks(copyBlocks);
    copyBlocks = {4096, 4096};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string source = dir.writeFile("a.txt", Pattern(50000));
        // A fixed time, so moving it to 04:07:00 from 04:05:06 is a change.
        SetWriteTime(source, 2001, 2, 3, 4, 5, 6);
        if (c.readOnly) SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_READONLY);
        const std::string target = OtherCaseLetter(dir.makeDir("other") + "\\a.txt");
        MeddlingObserver observer;
        // Only the question the case expects is answered.
        observer.answers[c.question] = c.answer;
        // "REWRITTEN" is 9 bytes and replaces the first 9 of the pattern, so the size stays 50000.
        const std::string rewritten = "REWRITTEN" + Pattern(50000).substr(9);
        if (c.change == NEW_TIME) observer.meddle = [&] { SetWriteTime(source, 2001, 2, 3, 4, 7, 0); };
        if (c.change == REWRITTEN) {
            observer.meddle = [&] {
                // conv=notrunc writes in place without shortening the file, and status=none keeps
                // dd quiet.
                EXPECT_TRUE(RunUnixShell("printf REWRITTEN | dd of=" + ShellQuote(UnixPathOf(source)) +
                                         " conv=notrunc status=none"));
            };
        }
        EXPECT_EQ(MoveFileWith(source.c_str(), target.c_str(), observer), c.result);
        ASSERT_EQ(observer.asked, std::vector<CopyQuestion>{c.question});
        const std::string& text = observer.texts[0];
        // A read-only case starts with "Unable To Delete " and the source; a changed one starts
        // with the source.
        EXPECT_EQ(text.find(c.readOnly ? "Unable To Delete " + source : source), 0u) << text;
        EXPECT_NE(text.find(target), std::string::npos) << text;
        if (c.readOnly) {
            EXPECT_NE(text.find(FailureCause(ERROR_ACCESS_DENIED)), std::string::npos) << "and why: " << text;
        }
        EXPECT_EQ(ReadWholeFile(source), c.change == REWRITTEN ? rewritten : Pattern(50000)) << "the source stays";
        // The target's content is not checked after the rewrite.
        if (c.change != REWRITTEN) {
            EXPECT_EQ(ReadWholeFile(target), Pattern(50000));
        }
        // The attribute is cleared so no read-only file is left after the case.
        SetFileAttributesA(source.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// Two files of one drive, one moved and one merely looked at: a move holds
// its own paths, so buffers changed during the copy change nothing.
TEST(Move, PathsChangedDuringTheMoveChangeNothing) {
    Keep<CopyBlockSizes> keptBlocks(copyBlocks);
    copyBlocks = {4096, 4096};
    TempDir dir;
    const std::string source = dir.writeFile("a.txt", Pattern(50000));
    const std::string victim = dir.writeFile("victim.txt", "victim");
    const std::string folder = dir.makeDir("other");
    // The caller's own buffers; the move gets only their addresses.
    char from[256], to[256];
    lstrcpynA(from, source.c_str(), sizeof from);
    lstrcpynA(to, OtherCaseLetter(folder + "\\a.txt").c_str(), sizeof to);
    MeddlingObserver observer;
    // Mid-copy, the buffers are made to name the victim file and the destination folder.
    observer.meddle = [&] {
        lstrcpynA(from, victim.c_str(), sizeof from);
        lstrcpynA(to, folder.c_str(), sizeof to);
    };
    EXPECT_EQ(MoveFileWith(from, to, observer), COPY_GO_ON);
    EXPECT_TRUE(observer.asked.empty());
    // The file named at the call is the one moved.
    EXPECT_EQ(ReadWholeFile(folder + "\\a.txt"), Pattern(50000));
    EXPECT_FALSE(Exists(source));
    // The victim is untouched.
    EXPECT_EQ(ReadWholeFile(victim), "victim");
}

TEST(Move, SourcesThatCannotBeMoved) {
    TempDir dir;
    const std::string folder = dir.makeDir("folder.x");
    FakeObserver observer;
    // A missing file and a directory both count as having no source.
    EXPECT_EQ(MoveFileWith((dir / "missing.txt").c_str(), (dir / "b.txt").c_str(), observer), COPY_NO_SOURCE);
    EXPECT_EQ(MoveFileWith(folder.c_str(), (dir / "b.txt").c_str(), observer), COPY_NO_SOURCE);
    // Neither call created b.txt.
    EXPECT_EQ(EntriesOf(dir.path()), std::vector<std::string>{"folder.x"});
}

}  // namespace

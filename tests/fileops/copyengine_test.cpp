// The copy engine against real files: sizes around the block, attributes and
// times, the overwrite question, stopping and cancelling, and every failure
// (full disk, read error, no memory, no progress window) leaving the source
// whole and no partial file under any name.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "fakeobserver.h"
#include "fileops/copyengine.h"
#include "keep.h"
#include "platform/dos.h"
#include "tempdir.h"

namespace {

// Counts every call that reaches CountedRead; it is global, so the test resets it before each
// copy.
int reads = 0;
// Forwards each read to ReadFile unchanged and counts it, including the final read that returns 0
// bytes at the end of the file.
BOOL WINAPI CountedRead(HANDLE file, LPVOID buffer, DWORD size, LPDWORD got, LPOVERLAPPED overlapped) {
    ++reads;
    return ReadFile(file, buffer, size, got, overlapped);
}

// A disk with room for this many more bytes: a write beyond it is cut short.
DWORD roomLeft = 0;
// The bytes that still fit are really written before the failure is reported, so the destination
// holds a truncated copy that the engine has to get rid of. For example, with roomLeft 10000 and
// 4096-byte blocks: 4096 leaves 5904, the next 4096 leaves 1808, and the third write puts 1808
// bytes and fails with ERROR_DISK_FULL.
BOOL WINAPI WriteToFullDisk(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD put, LPOVERLAPPED overlapped) {
    // Takes the smaller of the request and the room left, so roomLeft only falls to 0 and never
    // wraps below it.
    DWORD now = size < roomLeft ? size : roomLeft;
    roomLeft -= now;
    // A failure from WriteFile itself is passed on with its own error code rather than
    // ERROR_DISK_FULL.
    if (!WriteFile(file, buffer, now, put, overlapped)) return FALSE;
    if (now < size) {
        SetLastError(ERROR_DISK_FULL);
        return FALSE;
    }
    return TRUE;
}

// The number of reads that succeed before ReadFailingLater starts to fail.
int readsBeforeError = 0;
BOOL WINAPI ReadFailingLater(HANDLE file, LPVOID buffer, DWORD size, LPDWORD got, LPOVERLAPPED overlapped) {
    // The counter is decremented after the test. With 2, the first call sees 2 and the second sees
    // 1, so both read; the third sees 0 and fails. The counter then keeps going negative, so every
    // later call fails too.
    if (readsBeforeError-- <= 0) {
        *got = 0;
        SetLastError(ERROR_CRC);
        return FALSE;
    }
    return ReadFile(file, buffer, size, got, overlapped);
}

// Refuses every allocation whatever the flags and size, so the engine never gets a buffer.
HGLOBAL WINAPI NoMemory(UINT, SIZE_T) { return nullptr; }

// Each test gets its own temporary directory and observer. The tests assign the globals copyIo and
// copyBlocks, which the two Keep members are built from.
class CopyEngine : public ::testing::Test {
protected:
    // Writes source.dat into the fixture's directory with the pattern for the size and seed, and
    // returns its full path.
    std::string Source(size_t size, unsigned seed = 1) { return dir.writeFile("source.dat", Pattern(size, seed)); }
    // Only the named files in the directory: no temporary file left behind.
    void ExpectOnly(const std::vector<std::string>& names) { EXPECT_EQ(EntriesOf(dir.path()), names); }

    TempDir dir;
    FakeObserver observer;
    Keep<CopyIo> keptIo{copyIo};
    Keep<CopyBlockSizes> keptBlocks{copyBlocks};
    // Blocks of one size unless a test lets them grow.
    void SetUp() override { copyBlocks = {kDefaultCopyBlocks.first, kDefaultCopyBlocks.first}; }
};

// The expected read counts fix the first block size at 120000: each full block takes one read, a
// partial block one more, and a read returning 0 ends the copy. For 360005 bytes that is three
// full reads, one of 5 bytes and one of 0, which makes 5. An empty file needs no read and opens no
// progress window.
TEST_F(CopyEngine, SizesAroundTheBlockAreCopiedWhole) {
    struct Case {
        size_t size;
        int reads;  // the last read returns 0 bytes
        bool progressWindow;
    } cases[] = {{0, 0, false}, {1, 2, true}, {119999, 2, true}, {120000, 2, true}, {120001, 3, true}, {360005, 5, true}};
    copyIo.read = CountedRead;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // A fresh directory per case keeps the listing check on the last line of the loop limited
        // to this case's two files.
        TempDir here;
        const std::string source = here.writeFile("source.dat", Pattern(c.size));
        FakeObserver watch;
        CopyOutcome outcome;
        // The counter is global, so it is zeroed before each case; otherwise the counts would add
        // up across cases.
        reads = 0;
        EXPECT_EQ(CopyFileWith(source.c_str(), (here / "copy.dat").c_str(), watch, CopyOptions(), &outcome), COPY_GO_ON);
        EXPECT_TRUE(outcome.complete);
        EXPECT_EQ(ReadWholeFile(here / "copy.dat"), Pattern(c.size));
        EXPECT_EQ(reads, c.reads);
        // Wherever a window opens it must also be closed, which is why ended is compared with
        // begun.
        EXPECT_EQ(watch.begun, c.progressWindow ? 1 : 0);
        EXPECT_EQ(watch.ended, watch.begun);
        if (c.progressWindow) {
            ASSERT_FALSE(watch.progress.empty());
            // However many blocks there are, the last progress step reports that the copy is done
            // at 100 percent.
            EXPECT_EQ(watch.progress.back(), std::make_pair(PHASE_DONE, 100));
        }
        EXPECT_EQ(EntriesOf(here.path()), (std::vector<std::string>{"copy.dat", "source.dat"}));
    }
}

// With 1000-byte blocks, 2500 bytes go as blocks of 1000, 1000 and 500. Each reading step shows
// how much has been read so far: 0, 1000/2500 = 40, 2000/2500 = 80, and 100 before the final empty
// read. Writing steps carry -1.
TEST_F(CopyEngine, ProgressShowsEachBlockReadThenWritten) {
    copyBlocks = {1000, 1000};
    const std::string source = Source(2500);
    ASSERT_EQ(CopyFileWith(source.c_str(), (dir / "copy.dat").c_str(), observer), COPY_GO_ON);
    const std::vector<std::pair<CopyPhase, int>> expected = {
        {PHASE_READING, 0},  {PHASE_WRITING, -1}, {PHASE_READING, 40}, {PHASE_WRITING, -1}, {PHASE_READING, 80},
        {PHASE_WRITING, -1}, {PHASE_READING, 100}, {PHASE_DONE, 100}};
    EXPECT_EQ(observer.progress, expected);
    // Three blocks give 1 + 2 × 3 = 7 polls.
    EXPECT_EQ(observer.polls, 7) << "once after the start, twice per block";
}

// Holds the size asked for by each read, in order; each test clears it before copying.
std::vector<DWORD> requested;
BOOL WINAPI RecordedRead(HANDLE file, LPVOID buffer, DWORD size, LPDWORD got, LPOVERLAPPED overlapped) {
    requested.push_back(size);
    return ReadFile(file, buffer, size, got, overlapped);
}

// Every write sleeps a little longer than kQuickBlockMs, so no block ever counts as quick.
BOOL WINAPI SlowWrite(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD put, LPOVERLAPPED overlapped) {
    Sleep(static_cast<DWORD>(kQuickBlockMs) + 10);
    return WriteFile(file, buffer, size, put, overlapped);
}

// A disk that turns very slow after three writes.
int quickWritesLeft = 0;
// The counter is decremented after the test, so with 3 the first three writes are quick and every
// later write sleeps past kSlowBlockMs.
BOOL WINAPI SlowingWrite(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD put, LPOVERLAPPED overlapped) {
    if (quickWritesLeft-- <= 0) Sleep(static_cast<DWORD>(kSlowBlockMs) + 10);
    return WriteFile(file, buffer, size, put, overlapped);
}

// Grants only requests of up to 1000 bytes, so a buffer of the first block size can be had and any
// larger one cannot.
HGLOBAL WINAPI SmallMemory(UINT flags, SIZE_T size) { return size > 1000 ? nullptr : GlobalAlloc(flags, size); }

// Blocks double while they go through quickly, up to the largest size, and
// halve again when they turn very slow; on a slow disk they keep their first
// size; short of memory, the first size does.
TEST_F(CopyEngine, BlocksGrowOnlyWhileTheyAreQuick) {
    // Trace of the "fast" case: 1000 + 2000 + 4000 + 8000 makes 15000, three more reads of 8000
    // make 39000, the next 8000 request gets 1000 bytes and the last gets 0. In "slowing" the
    // fourth write (8000) is slow, so the size halves to 4000; that write is slow too, giving
    // 2000, which reads the last 1000; after that slow write comes 1000, which finds 0.
    struct Case {
        const char* what;
        CopyIo io;
        size_t size;
        std::vector<DWORD> requested;
    } cases[] = {
        {"fast", {RecordedRead, WriteFile, GlobalAlloc}, 40000, {1000, 2000, 4000, 8000, 8000, 8000, 8000, 8000, 8000}},
        {"slow", {RecordedRead, SlowWrite, GlobalAlloc}, 3500, {1000, 1000, 1000, 1000, 1000}},
        {"slowing", {RecordedRead, SlowingWrite, GlobalAlloc}, 20000, {1000, 2000, 4000, 8000, 4000, 2000, 1000}},
        {"short of memory", {RecordedRead, WriteFile, SmallMemory}, 3500, {1000, 1000, 1000, 1000, 1000}},
    };
    // The first block size is 1000 and the largest is 8000.
    copyBlocks = {1000, 8000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir here;
        const std::string source = here.writeFile("source.dat", Pattern(c.size));
        copyIo = c.io;
        // requested and quickWritesLeft are global and shared by all cases, so both are reset for
        // each case.
        requested.clear();
        quickWritesLeft = 3;
        FakeObserver watch;
        ASSERT_EQ(CopyFileWith(source.c_str(), (here / "copy.dat").c_str(), watch), COPY_GO_ON);
        EXPECT_EQ(ReadWholeFile(here / "copy.dat"), Pattern(c.size));
        EXPECT_EQ(requested, c.requested);
    }
}

// A block larger than a piece is read and written piece by piece, still
// with one progress step and two polls per block; a failure in a later piece
// of a block leaves no partial file.
TEST_F(CopyEngine, LargeBlocksGoThroughPieceByPiece) {
    // Each block is two full pieces plus a 1000-byte remainder. With 2 blocks + 500 bytes, the
    // third block's first piece gets only 500 bytes, which ends the file, and one more piece
    // request finds nothing.
    const DWORD block = 2 * kCopyPiece + 1000;
    const size_t size = 2 * block + 500;
    copyBlocks = {block, block};
    const std::string source = Source(size);
    copyIo.read = RecordedRead;
    requested.clear();
    // The single copy passes because copyIo.write and copyIo.alloc keep the values the earlier
    // tests assigned or the fixture began with.
    ASSERT_EQ(CopyFileWith(source.c_str(), (dir / "copy.dat").c_str(), observer), COPY_GO_ON);
    EXPECT_EQ(ReadWholeFile(dir / "copy.dat"), Pattern(size));
    EXPECT_EQ(requested, (std::vector<DWORD>{kCopyPiece, kCopyPiece, 1000, kCopyPiece, kCopyPiece, 1000, kCopyPiece,
                                             kCopyPiece}))
        << "a short read ends the file; the next block finds nothing more";
    const std::vector<std::pair<CopyPhase, int>> expected = {
        {PHASE_READING, 0},  {PHASE_WRITING, -1}, {PHASE_READING, 49},  {PHASE_WRITING, -1},
        {PHASE_READING, 99}, {PHASE_WRITING, -1}, {PHASE_READING, 100}, {PHASE_DONE, 100}};
    EXPECT_EQ(observer.progress, expected);
    EXPECT_EQ(observer.polls, 7);

    struct Case {
        const char* what;
        CopyIo io;
        CopyQuestion question;
    } failures[] = {
        {"a full disk in the second piece", {ReadFile, WriteToFullDisk, GlobalAlloc}, ASK_WRITE_FAILED},
        {"a read error in the second piece", {ReadFailingLater, WriteFile, GlobalAlloc}, ASK_READ_FAILED},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        // Removes the copy from the successful run, so the later ExpectOnly check shows that the
        // failed copy left nothing behind.
        DeleteFileA((dir / "copy.dat").c_str());
        copyIo = c.io;
        // Both globals are set in every case, though each case uses only one of them. The room
        // lets the first piece be written and cuts the second short. One good read makes the
        // second piece's read fail. Either way the failure comes inside the first block.
        roomLeft = kCopyPiece + 10;
        readsBeforeError = 1;
        FakeObserver watch;
        // With OK the copy goes on past the failure, so the result is COPY_GO_ON even though the
        // file is not complete.
        watch.answers[c.question] = IDOK;
        CopyOutcome outcome;
        EXPECT_EQ(CopyFileWith(source.c_str(), (dir / "copy.dat").c_str(), watch, CopyOptions(), &outcome),
                  COPY_GO_ON);
        EXPECT_FALSE(outcome.complete);
        EXPECT_EQ(watch.asked, std::vector<CopyQuestion>{c.question});
        EXPECT_EQ(watch.ended, 1);
        ExpectOnly({"source.dat"});
    }
}

// Wine reports the archive bit on every file, so the archive bit is checked
// against what the source shows, and the other bits must be gone.
TEST_F(CopyEngine, CarriesDateTimeAndArchiveBitOnly) {
    const DWORD cases[] = {
        FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_READONLY,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
        FILE_ATTRIBUTE_NORMAL,
    };
    // Size 0 is included because an empty file takes the path that opens no progress window, and
    // its attributes and time must still be carried over.
    for (size_t size : {size_t(0), size_t(5000)}) {
        for (DWORD attributes : cases) {
            SCOPED_TRACE(testing::Message() << "size " << size << " attributes " << attributes);
            TempDir here;
            const std::string source = here.writeFile("source.dat", Pattern(size));
            // The write times must be exactly equal, so the copy's time cannot have been rounded
            // to the two-second steps of DOS times.
            SetWriteTime(source, 1993, 5, 17, 14, 37, 23);  // an odd second, which DOS times cannot hold
            ASSERT_TRUE(SetFileAttributesA(source.c_str(), attributes));
            const DWORD shown = AttributesOf(source);
            const std::string copy = here / "copy.dat";
            ASSERT_EQ(CopyFileWith(source.c_str(), copy.c_str(), observer), COPY_GO_ON);
            const DWORD archive = shown & FILE_ATTRIBUTE_ARCHIVE;
            // A copy without the archive bit must show FILE_ATTRIBUTE_NORMAL, which the system
            // reports when no other bit is set.
            EXPECT_EQ(AttributesOf(copy), archive ? archive : DWORD(FILE_ATTRIBUTE_NORMAL));
            EXPECT_EQ(AttributesOf(source), shown) << "the source keeps its own";
            const FILETIME a = WriteTimeOf(source), b = WriteTimeOf(copy);
            EXPECT_EQ(CompareFileTime(&a, &b), 0);
            EXPECT_EQ(ReadWholeFile(copy), Pattern(size));
        }
    }
}

// Yes replaces the file, No skips it and still returns COPY_GO_ON, and Cancel returns
// COPY_REPLACE_CANCEL. Only a replacement counts as complete.
TEST_F(CopyEngine, ExistingDestinationAnsweredYesNoCancel) {
    struct Case {
        int answer;
        int result;
        bool replaced;
    } cases[] = {{IDYES, COPY_GO_ON, true}, {IDNO, COPY_GO_ON, false}, {IDCANCEL, COPY_REPLACE_CANCEL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TempDir here;
        const std::string source = here.writeFile("new.dat", Pattern(130000, 2));
        const std::string target = here.writeFile("old.dat", "old contents");
        FakeObserver watch;
        watch.answers[ASK_REPLACE] = c.answer;
        CopyOutcome outcome;
        EXPECT_EQ(CopyFileWith(source.c_str(), target.c_str(), watch, CopyOptions(), &outcome), c.result);
        ASSERT_EQ(watch.asked, std::vector<CopyQuestion>{ASK_REPLACE});
        // Both paths and both "Created on" lines, destination first.
        const std::string& text = watch.texts[0];
        // The line breaks are matched exactly as "\n\r", in that order, so the prompt has to keep
        // that order.
        EXPECT_EQ(text.find("Overwrite " + target + "\n\r\n\rCreated on:"), 0u) << text;
        EXPECT_NE(text.find("         With\n\r\n\r" + source + "\n\r\n\rCreated on:"), std::string::npos);
        // 12 is the length of "old contents", the destination's size shown in its Created on line.
        // The source's 130000 bytes must appear with a thousands separator.
        EXPECT_NE(text.find("  12 Bytes"), std::string::npos);
        EXPECT_NE(text.find("  130,000 Bytes"), std::string::npos);
        EXPECT_EQ(ReadWholeFile(target), c.replaced ? Pattern(130000, 2) : "old contents");
        EXPECT_EQ(outcome.complete, c.replaced);
        EXPECT_EQ(ReadWholeFile(source), Pattern(130000, 2));
        // After every answer the directory holds only the two files, so no temporary file remains.
        EXPECT_EQ(EntriesOf(here.path()), (std::vector<std::string>{"new.dat", "old.dat"}));
    }
}

// Polls are counted from 0. With 1000-byte blocks, poll 0 is the one right after the start, and
// polls 3 and 4 are the two polls of the second block. Stopping returns COPY_GO_ON and cancelling
// returns COPY_CANCELLED. In every case an existing destination keeps its contents, even though
// the replacement was already allowed.
TEST_F(CopyEngine, StopAndCancelDuringACopyLeaveNoPartialFile) {
    struct Case {
        CopyRequest request;
        int atPoll;
        int result;
    } cases[] = {
        {REQUEST_STOP, 0, COPY_GO_ON},     {REQUEST_STOP, 3, COPY_GO_ON},     {REQUEST_STOP, 4, COPY_GO_ON},
        {REQUEST_CANCEL, 0, COPY_CANCELLED}, {REQUEST_CANCEL, 3, COPY_CANCELLED}, {REQUEST_CANCEL, 4, COPY_CANCELLED},
    };
    copyBlocks = {1000, 1000};
    for (bool existing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "request " << c.request << " at poll " << c.atPoll << " existing "
                                            << existing);
            TempDir here;
            const std::string source = here.writeFile("source.dat", Pattern(5000));
            const std::string target = here / "copy.dat";
            // Only when the destination exists is the replace question asked; the Yes answer set
            // below makes the copy go ahead to the point where the request comes.
            if (existing) here.writeFile("copy.dat", "keep me");
            FakeObserver watch;
            watch.answers[ASK_REPLACE] = IDYES;
            watch.requestAtPoll = c.atPoll;
            watch.request = c.request;
            CopyOutcome outcome;
            EXPECT_EQ(CopyFileWith(source.c_str(), target.c_str(), watch, CopyOptions(), &outcome), c.result);
            EXPECT_FALSE(outcome.complete);
            EXPECT_EQ(watch.ended, 1);
            EXPECT_EQ(watch.polls, c.atPoll + 1) << "nothing is read or written after the request";
            EXPECT_EQ(ReadWholeFile(source), Pattern(5000));
            if (existing) {
                EXPECT_EQ(ReadWholeFile(target), "keep me");
                EXPECT_EQ(EntriesOf(here.path()), (std::vector<std::string>{"copy.dat", "source.dat"}));
            } else {
                EXPECT_EQ(EntriesOf(here.path()), std::vector<std::string>{"source.dat"});
            }
        }
    }
}

// A disk that fills part-way: the prompt comes, no truncated copy is left
// and a file that was to be replaced keeps its contents.
TEST_F(CopyEngine, FullDiskLeavesNoTruncatedDestination) {
    // 4096-byte blocks with 10000 bytes of room fail on the third write after 1808 bytes.
    copyIo.write = WriteToFullDisk;
    copyBlocks = {4096, 4096};
    for (int answer : {IDOK, IDCANCEL}) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(testing::Message() << "answer " << answer << " existing " << existing);
            TempDir here;
            const std::string source = here.writeFile("source.dat", Pattern(50000));
            if (existing) here.writeFile("copy.dat", "the old copy");
            FakeObserver watch;
            watch.answers[ASK_REPLACE] = IDYES;
            watch.answers[ASK_WRITE_FAILED] = answer;
            roomLeft = 10000;
            CopyOutcome outcome;
            EXPECT_EQ(CopyFileWith(source.c_str(), (here / "copy.dat").c_str(), watch, CopyOptions(), &outcome),
                      answer == IDOK ? COPY_GO_ON : COPY_FAILED_CANCEL);
            EXPECT_FALSE(outcome.complete);
            ASSERT_FALSE(watch.asked.empty());
            EXPECT_EQ(watch.asked.back(), ASK_WRITE_FAILED);
            EXPECT_EQ(watch.texts.back(), "Unable To Write " + (here / "copy.dat") +
                                              ".\n\r\n\rIs The Disk Full?\n\r\n\rOK to Continue, Cancel To Stop Copying");
            EXPECT_EQ(watch.ended, 1) << "the progress window goes before the question";
            EXPECT_EQ(ReadWholeFile(source), Pattern(50000));
            if (existing)
                EXPECT_EQ(ReadWholeFile(here / "copy.dat"), "the old copy");
            else
                EXPECT_FALSE(Exists(here / "copy.dat"));
            // Besides the source, the only entry allowed is the old copy, when there was one.
            EXPECT_EQ(EntriesOf(here.path()).size(), existing ? 2u : 1u);
        }
    }
}

TEST_F(CopyEngine, ReadErrorIsAFailureNotAFinishedCopy) {
    // With 1000-byte blocks and two good reads set below, the first two blocks are read and the
    // third read fails with ERROR_CRC.
    copyIo.read = ReadFailingLater;
    copyBlocks = {1000, 1000};
    const std::string source = Source(5000);
    readsBeforeError = 2;
    observer.answers[ASK_READ_FAILED] = IDOK;
    CopyOutcome outcome;
    EXPECT_EQ(CopyFileWith(source.c_str(), (dir / "copy.dat").c_str(), observer, CopyOptions(), &outcome), COPY_GO_ON);
    EXPECT_FALSE(outcome.complete);
    EXPECT_EQ(observer.asked, std::vector<CopyQuestion>{ASK_READ_FAILED});
    ASSERT_EQ(observer.texts.size(), 1u);
    EXPECT_EQ(observer.texts[0], "Unable To Read " + source + ".\n\r\n\r" + FailureCause(ERROR_CRC) +
                                     "\n\r\n\rOK to Continue, Cancel To Stop Copying")
        << "the file that could not be read, and why";
    // The cause must hold some visible text, so the message cannot pass with a blank cause.
    EXPECT_NE(FailureCause(ERROR_CRC).find_first_not_of(' '), std::string::npos);
    ExpectOnly({"source.dat"});

    // The very first read fails now. The new observer has no answer set, and the result it gets is
    // COPY_FAILED_CANCEL.
    readsBeforeError = 0;
    FakeObserver cancelling;
    EXPECT_EQ(CopyFileWith(source.c_str(), (dir / "copy.dat").c_str(), cancelling), COPY_FAILED_CANCEL);
    ExpectOnly({"source.dat"});
}

TEST_F(CopyEngine, NoBufferOrNoProgressWindowFailsTheFile) {
    const std::string source = Source(5000);
    copyIo.alloc = NoMemory;
    observer.answers[ASK_NO_MEMORY] = IDOK;
    EXPECT_EQ(CopyFileWith(source.c_str(), (dir / "copy.dat").c_str(), observer), COPY_GO_ON);
    EXPECT_EQ(observer.asked, std::vector<CopyQuestion>{ASK_NO_MEMORY});
    // The progress window is closed once, before or after the question, even though no buffer was
    // ever had.
    EXPECT_EQ(observer.ended, 1);
    ExpectOnly({"source.dat"});
    FakeObserver cancelling;
    EXPECT_EQ(CopyFileWith(source.c_str(), (dir / "copy.dat").c_str(), cancelling), COPY_FAILED_CANCEL);
    ExpectOnly({"source.dat"});

    copyIo.alloc = GlobalAlloc;
    FakeObserver windowless;
    windowless.beginSucceeds = false;
    // When the progress window cannot be opened the file fails as cancelled, and ended stays 0
    // because no window was begun.
    EXPECT_EQ(CopyFileWith(source.c_str(), (dir / "copy.dat").c_str(), windowless), COPY_FAILED_CANCEL);
    EXPECT_EQ(windowless.ended, 0);
    ExpectOnly({"source.dat"});
}

TEST_F(CopyEngine, SourcesThatCannotBeRead) {
    const std::string folder = dir.makeDir("folder.x");
    // A missing file, a directory and a null path all give COPY_NO_SOURCE without asking anything
    // or creating the destination.
    EXPECT_EQ(CopyFileWith((dir / "missing.txt").c_str(), (dir / "copy.txt").c_str(), observer), COPY_NO_SOURCE);
    EXPECT_EQ(CopyFileWith(folder.c_str(), (dir / "copy.txt").c_str(), observer), COPY_NO_SOURCE);
    EXPECT_EQ(CopyFileWith(nullptr, (dir / "copy.txt").c_str(), observer), COPY_NO_SOURCE);
    EXPECT_TRUE(observer.asked.empty());
    ExpectOnly({"folder.x"});
}

// A destination that cannot be made: an existing directory (a file's
// destination names the new file itself), a read-only file, a missing folder.
TEST_F(CopyEngine, DestinationThatCannotBeCreated) {
    const std::string source = Source(3000);
    const std::string folder = dir.makeDir("folder");
    const std::string locked = dir.writeFile("locked.dat", "read only");
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    // The folder "nowhere" does not exist, so the file cannot be created and the system supplies
    // the cause.
    const std::string nowhere = dir / "nowhere\\copy.dat";
    // The cause named after the path; empty: the system's words, whatever they are.
    const std::string isFolder = "A Folder Has That Name.", isReadOnly = "The File Is Read Only.";
    struct Case {
        std::string destination;
        int createAnswer;
        int writeAnswer;
        int result;
        std::string cause;
    } cases[] = {
        {folder, IDNO, 0, COPY_GO_ON, isFolder},       {folder, IDCANCEL, 0, COPY_FAILED_CANCEL, isFolder},
        {folder, IDYES, IDOK, COPY_GO_ON, isFolder},   {folder, IDYES, IDCANCEL, COPY_FAILED_CANCEL, isFolder},
        {locked, IDNO, 0, COPY_GO_ON, isReadOnly},     {nowhere, IDCANCEL, 0, COPY_FAILED_CANCEL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination + " " + std::to_string(c.createAnswer));
        FakeObserver watch;
        // The folder and the read-only file already exist, so the replace question may come first;
        // answering Yes lets the attempt reach file creation.
        watch.answers[ASK_REPLACE] = IDYES;
        watch.answers[ASK_CREATE_FAILED] = c.createAnswer;
        watch.answers[ASK_WRITE_FAILED] = c.writeAnswer;
        EXPECT_EQ(CopyFileWith(source.c_str(), c.destination.c_str(), watch), c.result);
        size_t question = 0;
        while (question < watch.asked.size() && watch.asked[question] != ASK_CREATE_FAILED) ++question;
        ASSERT_LT(question, watch.asked.size());
        const std::string head = "Create File " + c.destination + " Error.  \n\r\n\r";
        const std::string tail = "\n\r\n\rYes to Overwrite, No To SKIP, Cancel To Stop Copying";
        const std::string& text = watch.texts[question];
        // The text must be longer than the head and tail together, so the cause between them
        // cannot be empty.
        ASSERT_GT(text.size(), head.size() + tail.size()) << text;
        EXPECT_EQ(text.substr(0, head.size()), head);
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
        const std::string cause = text.substr(head.size(), text.size() - head.size() - tail.size());
        if (!c.cause.empty()) {
            EXPECT_EQ(cause, c.cause);
        } else {
            EXPECT_FALSE(cause.empty());
        }
        // Yes presses on and the write fails; that second message must name the same cause as the
        // create message.
        if (c.createAnswer == IDYES) {
            EXPECT_NE(watch.texts.back().find(c.cause), std::string::npos) << "the write failure tells the same cause";
        }
        EXPECT_EQ(watch.asked.back(), c.createAnswer == IDYES ? ASK_WRITE_FAILED : ASK_CREATE_FAILED);
        // No progress window is opened when the destination cannot be created.
        EXPECT_EQ(watch.begun, 0);
        EXPECT_EQ(ReadWholeFile(locked), "read only");
        // The folder gets no file inside it, and the read-only file keeps its contents whatever
        // the answer.
        EXPECT_TRUE(EntriesOf(folder).empty());
        EXPECT_EQ(EntriesOf(dir.path()), (std::vector<std::string>{"folder", "locked.dat", "source.dat"}));
    }
}

// An observer that, at one poll while the blocks go, does what the rest of
// the program may do meanwhile.
class MeddlingObserver : public FakeObserver {
public:
    // The poll at which meddle runs, compared with polls before the base Poll runs.
    int atPoll = 1;
    std::function<void()> meddle;
    // Runs the meddle once when the poll count matches, then answers as the base observer would.
    CopyRequest Poll() override {
        if (polls == atPoll && meddle) meddle();
        return FakeObserver::Poll();
    }
};

// The caller's buffers rewritten during the copy (a right-click, another
// dialog): the file still goes where it was sent, and nothing else changes.
TEST_F(CopyEngine, PathsChangedDuringTheCopyChangeNothing) {
    copyBlocks = {1000, 1000};
    const std::string source = Source(5000);
    const std::string victim = dir.writeFile("victim.txt", "victim");
    // lstrcpynA cuts each path to fit the 256-byte buffers.
    char from[256], to[256];
    lstrcpynA(from, source.c_str(), sizeof from);
    lstrcpynA(to, (dir / "copy.dat").c_str(), sizeof to);
    MeddlingObserver watch;
    watch.atPoll = 2;
    // At poll 2, during the first block, both the caller's buffers are made to name the victim
    // file.
    watch.meddle = [&] {
        lstrcpynA(from, victim.c_str(), sizeof from);
        lstrcpynA(to, victim.c_str(), sizeof to);
    };
    CopyOutcome outcome;
    EXPECT_EQ(CopyFileWith(from, to, watch, CopyOptions(), &outcome), COPY_GO_ON);
    // No question is asked, so the engine never saw the victim as the source or the destination.
    EXPECT_TRUE(watch.asked.empty());
    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(ReadWholeFile(dir / "copy.dat"), Pattern(5000));
    EXPECT_EQ(ReadWholeFile(victim), "victim");
    ExpectOnly({"copy.dat", "source.dat", "victim.txt"});
}

// The whole copy cannot take the destination's name (a folder of that name
// came meanwhile): the user is told which name and why, the copy is not
// called complete, and the source and what had the name stay as they were.
TEST_F(CopyEngine, CopyThatCannotTakeItsNameIsReported) {
    // OK skips the file with COPY_GO_ON; Cancel gives COPY_FAILED_CANCEL.
    struct Case {
        int answer;
        int result;
    } cases[] = {{IDOK, COPY_GO_ON}, {IDCANCEL, COPY_FAILED_CANCEL}};
    copyBlocks = {1000, 1000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TempDir here;
        const std::string source = here.writeFile("source.dat", Pattern(5000));
        const std::string target = here / "copy.dat";
        MeddlingObserver watch;
        watch.answers[ASK_PLACE_FAILED] = c.answer;
        watch.atPoll = 0;
        // At the first poll a directory takes the destination's name, so the finished copy cannot
        // be given that name.
        watch.meddle = [&] { CreateDirectoryA(target.c_str(), nullptr); };
        CopyOutcome outcome;
        EXPECT_EQ(CopyFileWith(source.c_str(), target.c_str(), watch, CopyOptions(), &outcome), c.result);
        EXPECT_FALSE(outcome.complete);
        ASSERT_EQ(watch.asked, std::vector<CopyQuestion>{ASK_PLACE_FAILED});
        const std::string& text = watch.texts[0];
        EXPECT_EQ(text.find("Unable To Give The Copy The Name " + target + ".\n\r\n\r"), 0u) << text;
        EXPECT_NE(text.find(source + " Is Kept As It Was."), std::string::npos) << text;
        EXPECT_EQ(ReadWholeFile(source), Pattern(5000));
        EXPECT_EQ(EntriesOf(here.path()), (std::vector<std::string>{"copy.dat", "source.dat"}))
            << "no temporary file stays";
        // The directory that took the name is still there.
        EXPECT_TRUE(AttributesOf(target) & FILE_ATTRIBUTE_DIRECTORY);
    }
}

// The outcome records the source as the copy found it, and the check a move
// makes before deleting tells a change of size or of time.
TEST_F(CopyEngine, SourceUnchangedComparesSizeAndTime) {
    const std::string source = Source(3000);
    SetWriteTime(source, 2001, 2, 3, 4, 5, 6);
    CopyOutcome outcome;
    ASSERT_EQ(CopyFileWith(source.c_str(), (dir / "copy.dat").c_str(), observer, CopyOptions(), &outcome), COPY_GO_ON);
    // The outcome records the source's size as it was at copy time.
    EXPECT_EQ(outcome.sourceSize, 3000);
    EXPECT_TRUE(SourceUnchanged(source.c_str(), outcome));
    // Two seconds later is a different write time, so the check must see the change.
    SetWriteTime(source, 2001, 2, 3, 4, 5, 8);
    EXPECT_FALSE(SourceUnchanged(source.c_str(), outcome)) << "a new time";
    SetWriteTime(source, 2001, 2, 3, 4, 5, 6);
    // Rewriting the file gives it a new write time, so the time is set back afterwards and only
    // the size differs.
    dir.writeFile("source.dat", Pattern(3001));
    SetWriteTime(source, 2001, 2, 3, 4, 5, 6);
    EXPECT_FALSE(SourceUnchanged(source.c_str(), outcome)) << "a new size";
    // A file that is not there is never reported as unchanged.
    EXPECT_FALSE(SourceUnchanged((dir / "gone.dat").c_str(), outcome));
}

TEST(CreatedLine, FormatsTheDirectoryEntry) {
    struct Case {
        int year, month, day, hour, minute;
        int32_t size;
        const char* line;
    } cases[] = {
        {1993, 5, 7, 0, 5, 0, "Created on:05/07/93 At 12:05 am  0 Bytes"},
        {1993, 12, 31, 11, 59, 999, "Created on:12/31/93 At 11:59 am  999 Bytes"},
        {1980, 1, 1, 12, 0, 1000, "Created on:01/01/80 At 12:00 pm  1,000 Bytes"},
        {2004, 2, 29, 23, 9, 1234567, "Created on:02/29/04 At 11:09 pm  1,234,567 Bytes"},
        {2026, 12, 13, 5, 3, 42, "Created on:12/13/26 At 05:03 am  42 Bytes"},
        {1999, 10, 3, 13, 30, 0x7FFFFFFF, "Created on:10/03/99 At 01:30 pm  2,147,483,647 Bytes"},
    };
    for (const Case& c : cases) {
        // Packs a DOS date: years since 1980 from bit 9, month from bit 5 and day in the low five
        // bits. For example, 1993-05-07 is (13 << 9) | (5 << 5) | 7 = 6823. The time packs the
        // hour from bit 11 and the minute from bit 5, with the seconds left at 0.
        const uint16_t date = static_cast<uint16_t>(((c.year - 1980) << 9) | (c.month << 5) | c.day);
        const uint16_t time = static_cast<uint16_t>((c.hour << 11) | (c.minute << 5));
        char line[128];
        FormatCreatedLine(date, time, c.size, line, sizeof line);
        // The table covers a 12-hour clock where hour 0 shows as 12 am and hour 12 as 12 pm,
        // two-digit years and months, zero padding, and thousands separators up to the largest
        // 32-bit signed size.
        EXPECT_STREQ(line, c.line);
    }
}

}  // namespace

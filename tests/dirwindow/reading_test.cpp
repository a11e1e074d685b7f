// A directory window reads its directory on a worker: shown at once with
// "Reading..." on its status line, filled with the whole list when the read
// is handed over, read again by F5, and its read stopped when it closes.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "dirwindows.h"
#include "drives/drives.h"
#include "fileops/dropblock.h"
#include "model/dirread.h"
#include "model/scan.h"
#include "recordwindow.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "tempdir.h"

namespace {

class Reading : public DirectoryWindowTest {
protected:
    // A folder of `files` empty files, made by the system's shell: Win32
    // would take seconds for twenty thousand.
    static void Fill(const TempDir& dir, int files) {
        ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(UnixPathOf(dir.path())) + " && seq -f 'f%05g.txt' 1 " +
                                 std::to_string(files) + " | xargs touch"));
        ASSERT_EQ(EntriesOf(dir.path()).size(), static_cast<size_t>(files));
    }
    // Opens without waiting for the read, as a double-click does.
    HWND OpenReading(const std::string& path) {
        HWND w = OpenDirectoryWindow(nullptr, path.c_str());
        if (w) Adopt(w);
        return w;
    }
    static std::string BarText(HWND w) {
        char text[400] = "";
        GetWindowTextA(GetRecordHandle<HWND>(w, hStatusBar), text, sizeof text);
        return text;
    }
    // The names listed, the parent entry left out, sorted as EntriesOf sorts.
    static std::vector<std::string> Listed(HWND w) {
        std::vector<std::string> names;
        if (const FileList* list = WindowFileList(w))
            for (const DirEntry& e : *list)
                if (std::string(e.name) != "..") names.push_back(e.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    // Pumps until every read that was started has ended and been freed.
    static bool ReadsFreed(long baseline) {
        for (int i = 0; i < 3000 && LiveDirectoryReads() != baseline; ++i) {
            PumpMessages();
            Sleep(10);
        }
        return LiveDirectoryReads() == baseline;
    }
};

TEST_F(Reading, TheWindowIsShownReadingAndGetsTheWholeList) {
    TempDir dir;
    Fill(dir, 20000);
    HWND w = OpenReading(dir.path());
    ASSERT_TRUE(w);
    // Nothing has been pumped: the hand-over cannot have come yet.
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(DirectoryScanUnderWay(w));
    EXPECT_EQ(WindowFileList(w), nullptr) << "no list before the read ends";
    EXPECT_EQ(BarText(w).rfind("Reading... ", 0), 0u) << BarText(w);
    char title[300] = "";
    GetWindowTextA(w, title, sizeof title);
    EXPECT_EQ(std::string(title), dir.path() + " ");
    // Opened again while it reads: the same window, reading anew.
    EXPECT_EQ(OpenDirectoryWindow(nullptr, dir.path().c_str()), w);
    EXPECT_EQ(DirectoryWindowsTitled(dir.path() + " ").size(), 1u);
    EXPECT_TRUE(DirectoryScanUnderWay(w));

    ASSERT_TRUE(WaitForRead(w));
    EXPECT_EQ(Listed(w), EntriesOf(dir.path())) << "the list handed over is the directory";
    EXPECT_EQ(GetRecordWord(w, nFiles), 20001) << "and the parent entry";
    EXPECT_EQ(BarText(w).rfind("20000 File(s), 1 Folder(s), 0 Bytes Used", 0), 0u) << BarText(w);
}

TEST_F(Reading, GesturesAndCommandsOnEntriesWaitButDropsAreTaken) {
    TempDir dir, elsewhere;
    Fill(dir, 5000);
    dir.makeDir("sub");
    const std::string dropped = elsewhere.writeFile("dropped.txt", "drop");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);

    // F5: the list stays on show while the directory is read again.
    SendMessageA(w, WM_COMMAND, IDM_UPDATE, 0);
    ASSERT_TRUE(DirectoryScanUnderWay(w));
    ASSERT_NE(WindowFileList(w), nullptr);
    SendMessageA(w, WM_COMMAND, IDM_MARKALL, 0);
    for (const DirEntry& e : *WindowFileList(w)) ASSERT_FALSE(e.marked) << e.name << " marked while reading";
    const int index = [&] {
        const FileList& list = *WindowFileList(w);
        for (size_t i = 0; i < list.size(); ++i)
            if (std::string(list[i].name) == "sub") return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GE(index, 0);
    const RECT sub = (*WindowFileList(w))[static_cast<size_t>(index)].iconRect;
    ASSERT_FALSE(IsRectEmpty(&sub)) << "the folder is painted";
    const LPARAM at = MAKELPARAM((sub.left + sub.right) / 2, (sub.top + sub.bottom) / 2);
    SendMessageA(w, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    EXPECT_TRUE(DirectoryWindowsTitled(dir / "sub" + " ").empty()) << "no folder opens while reading";

    // A drop from another program goes into the window's directory all the same.
    PostMessageA(w, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDropBlock({dropped}, POINT{5, 5})), 0);
    ASSERT_TRUE(WaitForRead(w));
    PumpMessages();
    EXPECT_EQ(ReadWholeFile(dir / "dropped.txt"), "drop");

    // With the list there, the same command marks.
    ASSERT_TRUE(WaitForRead(w));
    SendMessageA(w, WM_COMMAND, IDM_MARKALL, 0);
    const FileList& list = *WindowFileList(w);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const DirEntry& e) { return e.marked != 0; }));
}

TEST_F(Reading, F5DuringAReadStartsItAgainAndOnlyTheLastReadIsShown) {
    TempDir dir;
    Fill(dir, 5000);
    const long baseline = LiveDirectoryReads();
    HWND w = OpenReading(dir.path());
    ASSERT_TRUE(w);
    for (int i = 0; i < 10; ++i) {
        dir.writeFile("new" + std::to_string(i) + ".txt");
        SendMessageA(w, WM_COMMAND, IDM_UPDATE, 0);
        ASSERT_TRUE(DirectoryScanUnderWay(w));
        if (i % 3 == 0) PumpMessages();  // some earlier reads end and come back stale
    }
    ASSERT_TRUE(WaitForRead(w));
    EXPECT_EQ(Listed(w), EntriesOf(dir.path())) << "the newest read, with all ten new files";
    EXPECT_EQ(GetRecordWord(w, nFiles), 5011);
    EXPECT_TRUE(ReadsFreed(baseline)) << LiveDirectoryReads() - baseline << " reads still alive";
}

// Closed before its read ends, a hundred times over: nothing is left alive,
// and the hand-overs posted to windows that are gone do nothing.
TEST_F(Reading, ClosingTheWindowStopsItsReadAndFreesIt) {
    TempDir dir;
    Fill(dir, 5000);
    const long baseline = LiveDirectoryReads();
    for (int i = 0; i < 100; ++i) {
        HWND w = OpenDirectoryWindow(nullptr, dir.path().c_str());
        ASSERT_TRUE(w);
        ASSERT_TRUE(DirectoryScanUnderWay(w));
        SendMessageA(w, WM_CLOSE, 0, 0);
        ASSERT_FALSE(IsWindow(w));
        ASSERT_FALSE(DirectoryScanUnderWay(w));
        if (i % 10 == 0) PumpMessages();
    }
    EXPECT_TRUE(ReadsFreed(baseline)) << LiveDirectoryReads() - baseline << " reads still alive";
    // The folder still opens and lists everything after all that.
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    EXPECT_EQ(GetRecordWord(w, nFiles), 5001);
}

// A folder taken away while it is read (renamed by the system, at once, so
// that no file of it goes before the folder does) shows either all it held
// or nothing, never a part of it as if it were all.
TEST_F(Reading, AFolderGoneDuringItsReadShowsNoHalfList) {
    TempDir parent;
    for (int round = 0; round < 3; ++round) {
        const std::string name = "r" + std::to_string(round);
        const std::string path = parent.makeDir(name);
        const std::string unixPath = UnixPathOf(path);
        ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(unixPath) + " && seq -f 'f%05g.txt' 1 20000 | xargs touch"));
        HWND w = OpenReading(path);
        ASSERT_TRUE(w);
        ASSERT_TRUE(RunUnixShell("mv " + ShellQuote(unixPath) + " " + ShellQuote(unixPath + ".gone")));
        ASSERT_TRUE(WaitForRead(w));
        PumpMessages();
        if (!IsWindow(w)) continue;  // could not be read at all: closed
        const RecordWord listed = GetRecordWord(w, nFiles);
        EXPECT_TRUE(listed == 0 || listed == 20001) << "round " << round << ": " << listed << " entries shown";
        SendMessageA(w, WM_CLOSE, 0, 0);
    }
}

// The hand-over takes only the window's latest read: the generation the
// worker posts must be the one the window waits for, once.
TEST(ReadHandOver, OnlyTheLatestGenerationIsTakenAndOnlyOnce) {
    TempDir dir;
    dir.makeDir("one");
    dir.makeDir("two");
    HWND w = MakeRecordWindow((dir.path() + " ").c_str());
    ASSERT_TRUE(w);
    ASSERT_TRUE(StartDirectoryScan(w));
    MSG done{};
    for (int i = 0; i < 3000 && !PeekMessageA(&done, w, DM_READDONE, DM_READDONE, PM_REMOVE); ++i) Sleep(10);
    ASSERT_EQ(done.message, static_cast<UINT>(DM_READDONE));
    const unsigned generation = static_cast<unsigned>(done.wParam);
    EXPECT_EQ(FinishDirectoryScan(w, generation + 1), ReadHandOver::Stale);
    EXPECT_EQ(WindowFileList(w), nullptr);
    EXPECT_TRUE(DirectoryScanUnderWay(w));
    EXPECT_EQ(FinishDirectoryScan(w, generation), ReadHandOver::Listed);
    EXPECT_FALSE(DirectoryScanUnderWay(w));
    ASSERT_NE(WindowFileList(w), nullptr);
    EXPECT_EQ(WindowFileList(w)->size(), 3u) << "two folders and the parent entry";
    EXPECT_EQ(FinishDirectoryScan(w, generation), ReadHandOver::Stale) << "taken once";
    ReleaseWindowFileList(w);
    DestroyWindow(w);
}

}  // namespace

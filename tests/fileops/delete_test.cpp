// Delete Marked in a real directory window: the question naming what goes
// to the Trash, the read-only question, folders going whole, the failure
// messages, and the drop on the program's own icon. The shell's Trash is the
// test run's fake (tests/support/faketrash.h).
#include <string>
#include <vector>
#include "dirwindow/statusbar.h"
#include "faketrash.h"
#include "fileops/delete.h"
#include "fileops/fileops.h"
#include "fileops/trash.h"
#include "model/scan.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "windowfixture.h"

namespace {

using Names = std::vector<std::string>;

// Clears the mark on every entry so the next case in a loop starts with only its own marks; a
// window without a file list is left alone.
void UnmarkEverything(HWND window) {
    if (FileList* list = WindowFileList(window))
        for (DirEntry& entry : *list) entry.marked = 0;
}

// Resets the fake Trash after the window fixture is set up and before it is torn down, so recorded
// paths and flags, and any path set to fail or be declined, never carry over between tests.
class DeleteMarkedFiles : public FileWindow {
protected:
    void SetUp() override {
        FileWindow::SetUp();
        FakeTrash::Reset();
    }
    void TearDown() override {
        FakeTrash::Reset();
        FileWindow::TearDown();
    }
};

TEST_F(DeleteMarkedFiles, ConfirmedThroughTheWindowsCommand) {
    // Runs once per answer: No must leave a.txt on disk, out of the Trash and still listed; Yes
    // must hand exactly its full path to the Trash and leave the refreshed window listing only
    // b.txt.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        TempDir here;
        here.writeFile("a.txt", "a");
        here.writeFile("b.txt", "b");
        HWND window = Open(here.path());
        ASSERT_TRUE(window);
        Mark(window, {"a.txt"});
        const std::string marked = PathOf(window, "a.txt");
        FakeUser::Reset({answer});
        // Sent through the window's command so the confirmation is asked; calling DeleteMarked
        // directly, as the tests below do, brings no such question.
        SendMessageA(window, WM_COMMAND, IDM_DELETEMARKED, 0);
        // With a single entry marked the question names it instead of counting, and the box is
        // owned by the window.
        ASSERT_EQ(FakeUser::captions, Names{"Confirm"});
        EXPECT_EQ(FakeUser::texts, Names{"Move a.txt To The Trash?"});
        EXPECT_EQ(FakeUser::owners, std::vector<HWND>{window});
        EXPECT_EQ(Exists(here / "a.txt"), answer == IDNO);
        EXPECT_EQ(FakeTrash::paths, answer == IDNO ? Names{} : Names{marked}) << "to the Trash";
        EXPECT_EQ(Listed(window), answer == IDNO ? (Names{"a.txt", "b.txt"}) : Names{"b.txt"})
            << "refreshed after the deletion";
    }
}

// Cancel at a read-only file skips it; the entries after it are deleted.
TEST_F(DeleteMarkedFiles, ReadOnlyFileAnsweredCancelOrOk) {
    // b, c and d are marked and only b is read-only, so exactly one box comes: Cancel keeps b
    // while c and d still go, leaving a.txt and b.txt; OK lets b go too, leaving only a.txt.
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        TempDir here;
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) here.writeFile(name, name);
        SetFileAttributesA((here / "b.txt").c_str(), FILE_ATTRIBUTE_READONLY);
        HWND window = Open(here.path());
        ASSERT_TRUE(window);
        Mark(window, {"b.txt", "c.txt", "d.txt"});
        FakeUser::Reset({answer});
        DeleteMarked(window);
        ASSERT_EQ(FakeUser::texts, Names{PathOf(window, "b.txt") + " Is Read Only.  Delete Anyway?"});
        EXPECT_EQ(FakeUser::captions, Names{"Warning"});
        EXPECT_EQ(FakeUser::owners, std::vector<HWND>{window});
        EXPECT_EQ(FakeUser::beeps, std::vector<UINT>{MB_ICONQUESTION});
        EXPECT_EQ(EntriesOf(here.path()), answer == IDCANCEL ? (Names{"a.txt", "b.txt"}) : Names{"a.txt"});
    }
}

// With one entry the question names it; with more it counts them, says Files And Folders once a
// folder is among them, and lists names in the window's order (sub before a.txt here). After five
// names the rest are summed up: seven marked gives a.txt to e.txt, then and 2 more.
TEST_F(DeleteMarkedFiles, QuestionNamesEveryMarkedEntryOrCountsThem) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt", "g.txt"}) dir.writeFile(name, name);
    dir.makeDir("sub");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    const struct {
        Names marked;
        const char* question;
    } cases[] = {
        {{"sub"}, "Move sub To The Trash?"},
        {{"a.txt", "b.txt"}, "Move 2 Files To The Trash?\n\na.txt\nb.txt"},
        {{"a.txt", "sub"}, "Move 2 Files And Folders To The Trash?\n\nsub\na.txt"},  // in the window's order
        {{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt", "g.txt"},
         "Move 7 Files To The Trash?\n\na.txt\nb.txt\nc.txt\nd.txt\ne.txt\nand 2 more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        // Answering No makes ConfirmDeleteMarked return false and moves nothing, so one window
        // serves every case.
        FakeUser::Reset({IDNO});
        Mark(window, c.marked);
        EXPECT_FALSE(ConfirmDeleteMarked(window));
        EXPECT_EQ(FakeUser::texts, Names{c.question});
        UnmarkEverything(window);
    }
    // With nothing marked no box opens; the only sign is a hand beep.
    FakeUser::Reset();
    EXPECT_FALSE(ConfirmDeleteMarked(window)) << "nothing marked";
    EXPECT_TRUE(FakeUser::texts.empty());
    EXPECT_EQ(FakeUser::beeps, std::vector<UINT>{MB_ICONHAND});
    EXPECT_TRUE(FakeTrash::paths.empty()) << "a question answered No moves nothing";
}

// A folder goes to the Trash whole: what it holds and its settings file too.
TEST_F(DeleteMarkedFiles, FoldersGoToTheTrashWhole) {
    // The folder full holds a file and a settings file made through the profile API; the Trash
    // must receive only the two folder paths, not their contents, and DeleteMarked called directly
    // shows no box.
    dir.makeDir("empty");
    dir.makeDir("full");
    dir.writeFile("full\\keep.txt", "keep");
    WritePrivateProfileStringA("Display", "Type", "1", (dir / "full\\TaRn.ini").c_str());
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Mark(window, {"empty", "full"});
    DeleteMarked(window);
    EXPECT_FALSE(Exists(dir / "empty"));
    EXPECT_FALSE(Exists(dir / "full"));
    EXPECT_EQ(FakeTrash::paths, (Names{PathOf(window, "empty"), PathOf(window, "full")}));
    EXPECT_TRUE(FakeUser::texts.empty());
}

// The shell is asked to use the Trash, silently, without its own "are you
// sure", but with its warning before anything would be deleted for good.
TEST_F(DeleteMarkedFiles, TheShellIsAskedForTheTrashAndItsWarning) {
    const std::string file = dir.writeFile("a.txt", "a");
    EXPECT_EQ(MoveToTrash(nullptr, file.c_str()), TrashOutcome::Trashed);
    ASSERT_EQ(FakeTrash::flags.size(), 1u);
    // Allowing undo is what sends the files to the Trash; the other flags keep the shell's own
    // confirmation, progress and error boxes away while keeping the warning it gives before a
    // permanent delete.
    const FILEOP_FLAGS wanted = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_WANTNUKEWARNING | FOF_SILENT | FOF_NOERRORUI;
    EXPECT_EQ(FakeTrash::flags[0], wanted);
    EXPECT_EQ(FakeTrash::paths, Names{file});
    EXPECT_EQ(MoveToTrash(nullptr, ""), TrashOutcome::Failed);
    EXPECT_EQ(FakeTrash::paths.size(), 1u) << "an empty path never reaches the shell";
}

// The parent entry stands for the directory above, which is never removed
// from here, nor its settings file deleted.
TEST_F(DeleteMarkedFiles, ParentEntryIsLeftAlone) {
    // The window is opened on a subdirectory so its listing carries a .. entry; deleting that
    // entry must leave the window's directory and the settings file above it untouched, with no
    // box shown.
    const std::string below = dir.makeDir("below");
    WritePrivateProfileStringA("Display", "Type", "1", (dir / "TaRn.ini").c_str());
    HWND window = Open(below);
    ASSERT_TRUE(window);
    Mark(window, {".."});
    DeleteMarked(window);
    EXPECT_TRUE(Exists(below));
    EXPECT_TRUE(Exists(dir / "TaRn.ini"));
    EXPECT_TRUE(FakeUser::texts.empty());
}

TEST_F(DeleteMarkedFiles, FileThatCannotBeDeletedIsReportedAndTheRestGoes) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) dir.writeFile(name, name);
    dir.makeDir("sub");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Mark(window, {"a.txt", "b.txt", "c.txt", "d.txt", "sub"});
    // b.txt is made to fail and c.txt to be declined, so only b.txt brings a Sorry box, yet both
    // stay while a.txt, d.txt and sub go.
    FakeTrash::failing = "b.txt";   // the shell cannot move it
    FakeTrash::declined = "c.txt";  // the Trash cannot take it, and the user keeps it
    DeleteMarked(window);
    EXPECT_EQ(FakeUser::texts, Names{"Unable To Delete " + PathOf(window, "b.txt")});
    EXPECT_EQ(FakeUser::captions, Names{"Sorry"});
    EXPECT_EQ(EntriesOf(dir.path()), (Names{"b.txt", "c.txt"}));
    // A failing folder is reported as Unable To Remove instead; sub is made again because the
    // first part removed it, and Reread makes the window list it before it is marked.
    FakeUser::Reset();
    FakeTrash::failing = "sub";
    dir.makeDir("sub");
    Reread(window);
    Mark(window, {"sub"});
    DeleteMarked(window);
    EXPECT_EQ(FakeUser::texts, Names{"Unable To Remove " + PathOf(window, "sub")});
}

// Counts calls to the free-space routine installed below, which reports fixed figures and succeeds
// without asking any drive.
int diskFreeCalls = 0;
int CountedDiskFree(unsigned, DosDiskFree* out) {
    ++diskFreeCalls;
    *out = DosDiskFree{1000, 500, 8, 512};
    return 0;
}

// The status text keeps its free-space figure between compositions; a deletion makes it ask
// exactly once more, the new figure showing as KB Free.
TEST_F(DeleteMarkedFiles, FreeSpaceIsAskedAgain) {
    dir.writeFile("a.txt", "a");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Keep<int (*)(unsigned, DosDiskFree*)> keptFree(lpfnDiskFree);
    lpfnDiskFree = CountedDiskFree;
    // The first composition fills the cache; the counter is zeroed after it so only later calls
    // count.
    ComposeStatusText(window);
    diskFreeCalls = 0;
    ComposeStatusText(window);
    EXPECT_EQ(diskFreeCalls, 0) << "cached";
    Mark(window, {"a.txt"});
    DeleteMarked(window);
    EXPECT_EQ(diskFreeCalls, 1);
    EXPECT_NE(std::string(statusText).find("KB Free"), std::string::npos) << statusText;
}

// gone.txt does not exist, so it is neither named nor counted and the question says 4. After Yes,
// b.txt (read-only and hidden) gets OK and goes, c.txt gets Cancel and keeps its read-only bit,
// and the folder goes whole.
TEST_F(DeleteMarkedFiles, DroppedOnTheProgramsIcon) {
    const std::string plain = dir.writeFile("a.txt", "a");
    const std::string locked = dir.writeFile("b.txt", "b");
    const std::string kept = dir.writeFile("c.txt", "c");
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string folder = dir.makeDir("folder");
    dir.writeFile("folder\\inside.txt", "in");
    // Not a real window: it is only compared with the owner each box is given.
    HWND owner = reinterpret_cast<HWND>(0x1234);

    // No at the question naming them: nothing moves.
    FakeUser::Reset({IDNO});
    DeleteDroppedFiles(owner, {plain, locked, kept, folder, dir / "gone.txt"});
    EXPECT_EQ(FakeUser::texts, Names{"Move 4 Files And Folders To The Trash?\n\na.txt\nb.txt\nc.txt\nfolder"})
        << "what is gone already is not named";
    EXPECT_EQ(EntriesOf(dir.path()), (Names{"a.txt", "b.txt", "c.txt", "folder"}));

    FakeUser::Reset({IDYES, IDOK, IDCANCEL});
    DeleteDroppedFiles(owner, {plain, locked, kept, folder, dir / "gone.txt"});
    EXPECT_EQ(FakeUser::texts, (Names{"Move 4 Files And Folders To The Trash?\n\na.txt\nb.txt\nc.txt\nfolder",
                                      locked + " Is Read Only.  Delete Anyway?", kept + " Is Read Only.  Delete Anyway?"}));
    EXPECT_EQ(FakeUser::owners, (std::vector<HWND>{owner, owner, owner}));
    EXPECT_EQ(EntriesOf(dir.path()), Names{"c.txt"}) << "the folder goes whole";
    EXPECT_EQ(FakeTrash::paths, (Names{plain, locked, folder}));
    EXPECT_EQ(AttributesOf(kept) & FILE_ATTRIBUTE_READONLY, DWORD(FILE_ATTRIBUTE_READONLY));

    FakeUser::Reset({IDYES});
    DeleteDroppedFiles(owner, {dir / "gone.txt"});
    EXPECT_TRUE(FakeUser::texts.empty()) << "nothing left to ask about";
}

}  // namespace

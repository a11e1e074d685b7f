// Delete Marked in a real directory window: the confirmation, the read-only
// question, directories with and without their settings file, the failure
// messages, and the drop on the program's own icon.
#include <string>
#include <vector>
#include "dirwindow/statusbar.h"
#include "fileops/delete.h"
#include "fileops/fileops.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "windowfixture.h"

namespace {

using Names = std::vector<std::string>;

class DeleteMarkedFiles : public FileWindow {};

TEST_F(DeleteMarkedFiles, ConfirmedThroughTheWindowsCommand) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        TempDir here;
        here.writeFile("a.txt", "a");
        here.writeFile("b.txt", "b");
        HWND window = Open(here.path());
        ASSERT_TRUE(window);
        Mark(window, {"a.txt"});
        FakeUser::Reset({answer});
        SendMessageA(window, WM_COMMAND, IDM_DELETEMARKED, 0);
        ASSERT_EQ(FakeUser::captions, Names{"Confirm"});
        EXPECT_EQ(FakeUser::texts, Names{"Delete Marked Files?"});
        EXPECT_EQ(FakeUser::owners, std::vector<HWND>{window});
        EXPECT_EQ(Exists(here / "a.txt"), answer == IDNO);
        EXPECT_EQ(Listed(window), answer == IDNO ? (Names{"a.txt", "b.txt"}) : Names{"b.txt"})
            << "refreshed after the deletion";
    }
}

// Cancel at a read-only file skips it; the entries after it are deleted.
TEST_F(DeleteMarkedFiles, ReadOnlyFileAnsweredCancelOrOk) {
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

TEST_F(DeleteMarkedFiles, DirectoriesAndTheirSettingsFile) {
    dir.makeDir("empty");
    dir.makeDir("settled");
    WritePrivateProfileStringA("Display", "Type", "1", (dir / "settled\\TaRn.ini").c_str());
    dir.makeDir("full");
    dir.writeFile("full\\keep.txt", "keep");
    WritePrivateProfileStringA("Display", "Type", "1", (dir / "full\\TaRn.ini").c_str());
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Mark(window, {"empty", "full", "settled"});
    DeleteMarked(window);
    EXPECT_FALSE(Exists(dir / "empty"));
    EXPECT_FALSE(Exists(dir / "settled"));
    EXPECT_EQ(EntriesOf(dir / "full"), (Names{"TaRn.ini", "keep.txt"})) << "a directory it cannot remove keeps its settings";
    EXPECT_EQ(FakeUser::texts, Names{"Unable To Remove " + PathOf(window, "full")});
    EXPECT_EQ(FakeUser::captions, Names{"Sorry"});
    EXPECT_EQ(FakeUser::beeps, std::vector<UINT>{MB_ICONASTERISK});
}

// The parent entry stands for the directory above, which is never removed
// from here, nor its settings file deleted.
TEST_F(DeleteMarkedFiles, ParentEntryIsLeftAlone) {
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
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) dir.writeFile(name, name);
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Mark(window, {"a.txt", "b.txt", "c.txt"});
    // Another program holds b.txt open without letting it be deleted.
    HANDLE held = CreateFileA((dir / "b.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DeleteMarked(window);
    CloseHandle(held);
    EXPECT_EQ(FakeUser::texts, Names{"Unable To Delete " + PathOf(window, "b.txt")});
    EXPECT_EQ(FakeUser::captions, Names{"Sorry"});
    EXPECT_EQ(EntriesOf(dir.path()), Names{"b.txt"});
}

int diskFreeCalls = 0;
int CountedDiskFree(unsigned, DosDiskFree* out) {
    ++diskFreeCalls;
    *out = DosDiskFree{1000, 500, 8, 512};
    return 0;
}

TEST_F(DeleteMarkedFiles, FreeSpaceIsAskedAgain) {
    dir.writeFile("a.txt", "a");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Keep<int (*)(unsigned, DosDiskFree*)> keptFree(lpfnDiskFree);
    lpfnDiskFree = CountedDiskFree;
    ComposeStatusText(window);
    diskFreeCalls = 0;
    ComposeStatusText(window);
    EXPECT_EQ(diskFreeCalls, 0) << "cached";
    Mark(window, {"a.txt"});
    DeleteMarked(window);
    EXPECT_EQ(diskFreeCalls, 1);
    EXPECT_NE(std::string(statusText).find("KB Free"), std::string::npos) << statusText;
}

TEST_F(DeleteMarkedFiles, DroppedOnTheProgramsIcon) {
    const std::string plain = dir.writeFile("a.txt", "a");
    const std::string locked = dir.writeFile("b.txt", "b");
    const std::string kept = dir.writeFile("c.txt", "c");
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA(kept.c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string folder = dir.makeDir("folder");
    FakeUser::Reset({IDOK, IDCANCEL});
    HWND owner = reinterpret_cast<HWND>(0x1234);
    DeleteDroppedFiles(owner, {plain, locked, kept, folder, dir / "gone.txt"});
    EXPECT_EQ(FakeUser::texts, (Names{locked + " Is Read Only.  Delete Anyway?", kept + " Is Read Only.  Delete Anyway?"}));
    EXPECT_EQ(FakeUser::owners, (std::vector<HWND>{owner, owner}));
    EXPECT_EQ(EntriesOf(dir.path()), (Names{"c.txt", "folder"})) << "a directory is not deleted, silently";
    EXPECT_EQ(AttributesOf(kept) & FILE_ATTRIBUTE_READONLY, DWORD(FILE_ATTRIBUTE_READONLY));
}

}  // namespace

// The path dialogs as the user meets them: what they show, what they hand
// to the operation, and what the operation then does; and the attribute
// toggles.
#include <cstring>
#include <string>
#include <vector>
#include "dirwindow/entrymenu.h"
#include "dirwindow/rename.h"
#include "fileops/fileops.h"
#include "fileops/pathdialogs.h"
#include "model/scan.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "windowfixture.h"

namespace {

using Names = std::vector<std::string>;

// The user at the next dialog: reads what it shows, types, and presses a button.
struct DialogUser {
    std::string caption;       // the dialog's, as found
    std::string sourceShown;   // edit 201 at the start (empty when none)
    std::string editShown;     // edit 101 at the start
    std::string typeSource;    // typed into 201 unless empty
    std::string typeEdit;      // typed into 101 unless empty
    // Posted to the dialog as its command once the typing is done; OK unless a test sets another.
    int button = IDC_OK;
    // Set once a dialog has been answered, so later timer ticks do nothing and Command can tell
    // that a dialog came.
    bool answered = false;
    int focused = 0;                 // the control with the focus at the start
    DWORD selStart = 0, selEnd = 0;  // edit 101's selection at the start
};
// A timer callback gets no context of its own, so the DialogUser in play is reached through this
// pointer; while it is null, ticks are ignored.
DialogUser* user = nullptr;

// The buffer starts empty and holds at most 299 characters; longer text is cut.
std::string TextOf(HWND dialog, int id) {
    char text[300] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Plays the user at a modal dialog: fired by a thread timer while the dialog's message loop runs
// inside SendMessage, it finds a window of the standard dialog class, records what the dialog
// shows before touching it, types into the two fields and posts the chosen button. Until a dialog
// exists it returns and the timer fires again.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowA("#32770", nullptr);
    if (!dialog || !user || user->answered) return;
    KillTimer(nullptr, timer);
    char caption[100] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    user->caption = caption;
    user->sourceShown = TextOf(dialog, IDC_PATH_SOURCE);
    user->editShown = TextOf(dialog, IDC_PATH_EDIT);
    user->focused = GetDlgCtrlID(GetFocus());
    SendDlgItemMessageA(dialog, IDC_PATH_EDIT, EM_GETSEL, reinterpret_cast<WPARAM>(&user->selStart),
                        reinterpret_cast<LPARAM>(&user->selEnd));
    if (!user->typeSource.empty()) SetDlgItemTextA(dialog, IDC_PATH_SOURCE, user->typeSource.c_str());
    if (!user->typeEdit.empty()) SetDlgItemTextA(dialog, IDC_PATH_EDIT, user->typeEdit.c_str());
    user->answered = true;
    // Posted rather than sent, so the dialog handles the button in its own loop after this
    // callback returns.
    PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(user->button), 0);
}

class PathDialogs : public FileWindow {
protected:
    // Sends the command to the window while `answer` plays the user.
    void Command(HWND window, int command, DialogUser& answer) {
        user = &answer;
        // A 20 ms thread timer; the modal loop inside the SendMessage below dispatches it, so the
        // dialog is answered before SendMessage returns.
        SetTimer(nullptr, 0, 20, AnswerDialog);
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
        user = nullptr;
        ASSERT_TRUE(answer.answered) << "no dialog came";
    }
    // Sets the two shared paths the commands read, the clicked entry and the window's directory;
    // lstrcpynA cuts anything longer than the buffers.
    void Target(const std::string& clicked, const std::string& directory) {
        lstrcpynA(szClickedPath, clicked.c_str(), sizeof szClickedPath);
        lstrcpynA(szDirectoryPath, directory.c_str(), sizeof szDirectoryPath);
    }
};

// The dialogs show paths in lower case, so expectations are lowered the same way; CharLowerBuffA
// works in place on the copy.
std::string Lower(std::string text) {
    CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// Copy opens with the clicked file as source and the window's directory, lowered and with a
// trailing backslash, as destination with the caret at its end; the typed destination must receive
// all 5000 bytes.
TEST_F(PathDialogs, CopyFillsBothFieldsAndCopiesWhatWasTyped) {
    const std::string source = dir.writeFile("a.txt", Pattern(5000));
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Target(source, dir.path());
    DialogUser answer;
    answer.typeEdit = dir / "b.txt";
    Command(window, IDM_COPY, answer);
    EXPECT_EQ(answer.caption, "Copy");
    EXPECT_EQ(answer.sourceShown, source);
    EXPECT_EQ(answer.editShown, Lower(dir.path()) + "\\") << "the window's directory, in lower case";
    EXPECT_EQ(answer.focused, IDC_PATH_EDIT);
    EXPECT_EQ(answer.selStart, answer.editShown.size()) << "the caret at the end, nothing selected";
    EXPECT_EQ(answer.selEnd, answer.editShown.size());
    EXPECT_EQ(ReadWholeFile(dir / "b.txt"), Pattern(5000));
    EXPECT_STREQ(szDirectoryPath, dir.path().c_str()) << "the dialog keeps what it typed to itself";
    EXPECT_EQ(Listed(window), (Names{"a.txt", "b.txt"})) << "refreshed";
    EXPECT_TRUE(FakeUser::beeps.empty());
}

// Both fields left as they open name the same file: nothing is lost.
TEST_F(PathDialogs, CopyOntoItselfAndCopyOfNothing) {
    const std::string source = dir.writeFile("a.txt", Pattern(5000));
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Target(source, dir.path());
    DialogUser same;
    // Nothing is typed; the refusal shows only as a hand beep.
    Command(window, IDM_COPY, same);
    EXPECT_EQ(ReadWholeFile(source), Pattern(5000));
    EXPECT_EQ(FakeUser::beeps, std::vector<UINT>{MB_ICONHAND});

    FakeUser::Reset();
    // A source that does not exist brings a question beep and creates nothing.
    Target(dir / "gone.txt", dir.path());
    DialogUser missing;
    missing.typeEdit = dir / "b.txt";
    Command(window, IDM_COPY, missing);
    EXPECT_EQ(FakeUser::beeps, std::vector<UINT>{MB_ICONQUESTION});
    EXPECT_FALSE(Exists(dir / "b.txt"));
}

TEST_F(PathDialogs, ExitDoesNothing) {
    const std::string source = dir.writeFile("a.txt", "a");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    // Exit with both fields typed must change nothing on disk in each of the four dialogs, and the
    // clicked path keeps what Target put there.
    for (int command : {IDM_COPY, IDM_DELETE, IDM_RENAME, IDM_NEWDIR}) {
        SCOPED_TRACE(command);
        Target(source, dir.path());
        DialogUser answer;
        answer.typeSource = source;
        answer.typeEdit = dir / "other";
        answer.button = IDC_EXIT;
        Command(window, command, answer);
        EXPECT_EQ(EntriesOf(dir.path()), Names{"a.txt"});
        EXPECT_STREQ(szClickedPath, source.c_str()) << "the paths keep what they held";
    }
}

TEST_F(PathDialogs, DeleteAsksAboutReadOnlyFiles) {
    struct Case {
        bool readOnly;
        std::vector<int> answers;
        bool deleted;
    } cases[] = {{false, {}, true}, {true, {IDCANCEL}, false}, {true, {IDOK}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.size());
        const std::string file = dir.writeFile("a.txt", "a");
        if (c.readOnly) SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
        HWND window = Open(dir.path());
        ASSERT_TRUE(window);
        Target(file, dir.path());
        FakeUser::Reset(c.answers);
        DialogUser answer;
        Command(window, IDM_DELETE, answer);
        EXPECT_EQ(answer.caption, "Delete");
        EXPECT_EQ(answer.editShown, Lower(file));
        EXPECT_EQ(FakeUser::texts.size(), c.answers.size());
        if (c.readOnly) {
            EXPECT_EQ(FakeUser::texts[0], Lower(file) + " Is Read Only.  Delete Anyway?");
        }
        EXPECT_EQ(Exists(file), !c.deleted);
        EXPECT_EQ(Listed(window).size(), c.deleted ? 0u : 1u) << "refreshed unless cancelled";
        // Clears the read-only bit so the next pass can write a.txt again.
        SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(PathDialogs, RenameAndNewDirectory) {
    const std::string file = dir.writeFile("a.txt", "a");
    dir.makeDir("sub");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);

    // A typed path in another folder moves the file there under the new name; the window then
    // lists only sub.
    Target(file, dir.path());
    DialogUser rename;
    rename.typeEdit = dir / "sub\\b.txt";
    Command(window, IDM_RENAME, rename);
    EXPECT_EQ(rename.caption, "ReName");
    EXPECT_EQ(rename.sourceShown, file);
    EXPECT_EQ(ReadWholeFile(dir / "sub\\b.txt"), "a");
    EXPECT_EQ(Listed(window), Names{"sub"});

    // The field as it opens names the window's own directory: that fails.
    Target(dir.path(), dir.path());
    DialogUser unchanged;
    Command(window, IDM_NEWDIR, unchanged);
    EXPECT_EQ(unchanged.caption, "New Directory");
    EXPECT_EQ(unchanged.editShown, Lower(dir.path()) + "\\");
    EXPECT_EQ(unchanged.selStart, unchanged.editShown.size());
    EXPECT_EQ(unchanged.selEnd, unchanged.editShown.size());
    EXPECT_EQ(FakeUser::beeps, std::vector<UINT>{MB_ICONQUESTION});
    DialogUser appended;
    appended.typeEdit = dir / "made";
    Command(window, IDM_NEWDIR, appended);
    EXPECT_EQ(AttributesOf(dir / "made") & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(Listed(window), (Names{"made", "sub"}));
    // The successful creation adds no beep to the one from the failed attempt.
    EXPECT_EQ(FakeUser::beeps.size(), 1u);
}

// A folder renamed through the dialog takes the windows open on it along:
// titled with the new path, they still list its files.
TEST_F(PathDialogs, RenamingAFolderRetitlesItsWindows) {
    dir.makeDir("old");
    dir.writeFile("old\\kept.txt", "k");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    HWND inner = Open(dir / "old", window);
    ASSERT_TRUE(inner);

    Target(dir / "old", dir.path());
    DialogUser rename;
    rename.typeEdit = dir / "new";
    Command(window, IDM_RENAME, rename);
    ASSERT_EQ(AttributesOf(dir / "new") & FILE_ATTRIBUTE_DIRECTORY, DWORD(FILE_ATTRIBUTE_DIRECTORY));
    char title[MAX_PATH] = "";
    GetWindowTextA(inner, title, sizeof title);
    // The inner window's title becomes the new path followed by one space; both sides are lowered
    // before comparing.
    EXPECT_EQ(Lower(title), Lower(dir / "new") + " ");
    Reread(inner);
    EXPECT_EQ(Listed(inner), Names{"kept.txt"});
}

// Names typed without a drive are the window's: a bare name lies in its
// directory; a folder as the copy's destination takes the file under its
// own name.
TEST_F(PathDialogs, RelativeNamesAndFoldersAsDestinations) {
    const std::string source = dir.writeFile("a.txt", Pattern(3000));
    dir.makeDir("sub");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    struct Case {
        int command;
        std::string typed;
        std::string made;  // what must exist afterwards
    } cases[] = {
        {IDM_COPY, "b.txt", dir / "b.txt"},
        {IDM_COPY, "sub", dir / "sub\\a.txt"},
        {IDM_COPY, dir / "sub\\", dir / "sub\\a.txt"},
        {IDM_NEWDIR, "work", dir / "work"},
        {IDM_NEWDIR, "sub\\deeper", dir / "sub\\deeper"},
        {IDM_RENAME, "c.txt", dir / "c.txt"},
    };
    // Copies come before the rename because the rename moves a.txt away; each copy is deleted once
    // checked so the next copy into the same place meets no existing file, and IDYES is ready
    // should any question come.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Target(source, dir.path());
        FakeUser::Reset({IDYES});
        DialogUser answer;
        answer.typeEdit = c.typed;
        Command(window, c.command, answer);
        EXPECT_TRUE(Exists(c.made)) << EntriesOf(dir.path()).size();
        EXPECT_TRUE(FakeUser::beeps.empty());
        if (c.command == IDM_COPY) {
            EXPECT_EQ(ReadWholeFile(c.made), Pattern(3000));
            DeleteFileA(c.made.c_str());
        }
    }
    // A relative name must not land in the process's current directory; RemoveDirectoryA clears it
    // if it did.
    EXPECT_FALSE(Exists("work")) << "nothing in the program's current directory";
    RemoveDirectoryA("work");
}

// Typed names are trimmed and joined to the directory with one backslash whether it ends in one or
// not; a bare drive gains a backslash; a leading backslash keeps only the directory's drive; a
// name with its own drive, even e:a.txt, or a UNC path is used as typed; .. is not folded; empty
// or blank input gives an empty path.
TEST(TypedPath, TakenAgainstTheWindowsDirectory) {
    struct Case {
        const char* directory;
        const char* typed;
        const char* path;
    } cases[] = {
        {"d:\\docs", "work", "d:\\docs\\work"},
        {"d:\\docs", "  work  ", "d:\\docs\\work"},
        {"d:\\docs", "sub\\a.txt", "d:\\docs\\sub\\a.txt"},
        {"d:\\docs", "..\\a.txt", "d:\\docs\\..\\a.txt"},
        {"d:\\docs\\", "work", "d:\\docs\\work"},
        {"D:", "work", "D:\\work"},
        {"d:\\docs", "\\top\\a.txt", "d:\\top\\a.txt"},
        {"d:\\docs", "e:\\x\\a.txt", "e:\\x\\a.txt"},
        {"d:\\docs", "e:a.txt", "e:a.txt"},
        {"d:\\docs", "\\\\server\\share\\a.txt", "\\\\server\\share\\a.txt"},
        {"d:\\docs", "", ""},
        {"d:\\docs", "   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveTypedPath(c.directory, c.typed), c.path) << c.typed;
}

// An existing folder, or any destination ending in a backslash, takes the file's own name; a new
// plain name is used as given; a wildcard source, or a directory with a trailing backslash,
// becomes *.* in the folder; a folder source keeps its destination; empty stays empty, and a bare
// drive takes the name after a backslash.
TEST(TypedPath, CopyIntoAFolder) {
    TempDir dir;
    const std::string folder = dir.makeDir("work");
    const std::string file = dir.writeFile("a.txt", "a");
    struct Case {
        std::string source, destination, result;
    } cases[] = {
        {file, folder, folder + "\\a.txt"},
        {file, folder + "\\", folder + "\\a.txt"},
        {file, dir / "new.txt", dir / "new.txt"},
        {file, dir / "missing\\", dir / "missing\\a.txt"},
        {dir / "*.txt", folder, folder + "\\*.*"},
        {dir.path() + "\\", folder, folder + "\\*.*"},
        {folder, dir / "other\\", dir / "other\\"},
        {file, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CopyDestinationFor(c.source, c.destination), c.result) << c.destination;
    EXPECT_EQ(CopyDestinationFor(file, "t:"), "t:\\a.txt");
}

// While an operation runs nothing may change what it works on: the dialogs,
// the right-button menus and the in-place rename are refused before they
// read or write the shared paths.
TEST_F(PathDialogs, RefusedWhileAnOperationRuns) {
    const std::string source = dir.writeFile("a.txt", "a");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Target(source, dir.path());
    Keep<TrackMenuProc> keptTrack(lpfnTrackMenu);
    // Static because only a captureless lambda converts to the function pointer lpfnTrackMenu
    // holds; zeroed in case the test runs more than once.
    static int menus = 0;
    menus = 0;
    lpfnTrackMenu = [](HMENU, UINT, int, int, HWND) -> BOOL {
        ++menus;
        return TRUE;
    };
    // Once admitted, the commands below find an operation already under way.
    FileOperation running;
    ASSERT_TRUE(running.admitted());
    for (int command : {IDM_COPY, IDM_DELETE, IDM_RENAME, IDM_NEWDIR}) {
        SCOPED_TRACE(command);
        FakeUser::Reset();
        DialogUser answer;
        user = &answer;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerDialog);
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
        // With no modal loop running, messages are pumped so a tick could reach AnswerDialog had
        // any dialog opened; the timer is killed here since AnswerDialog kills it only when it
        // finds one.
        PumpMessages();
        KillTimer(nullptr, timer);
        user = nullptr;
        EXPECT_FALSE(answer.answered) << "no dialog";
        EXPECT_EQ(FakeUser::beeps, std::vector<UINT>{MB_ICONHAND});
    }
    // Neither menu may be tracked, the in-place rename may make no edit control, and the shared
    // paths and the directory stay as they were.
    const POINT inside{5, 5};
    ShowAreaMenu(window, inside);
    ShowEntryMenu(window, (*WindowFileList(window))[0], inside);
    EXPECT_EQ(menus, 0);
    StartInPlaceRename(window, 0);
    EXPECT_EQ(hRenameEdit, nullptr);
    EXPECT_STREQ(szClickedPath, source.c_str());
    EXPECT_STREQ(szDirectoryPath, dir.path().c_str());
    EXPECT_EQ(EntriesOf(dir.path()), Names{"a.txt"});
}

TEST_F(PathDialogs, AttributeTogglesGiveBackWhatWasThere) {
    const std::string file = dir.writeFile("a.txt", "a");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Target(file, dir.path());
    const DWORD before = AttributesOf(file);
    const struct {
        int command;
        DWORD bit;
    } toggles[] = {{IDM_READONLY, FILE_ATTRIBUTE_READONLY},
                   {IDM_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
                   {IDM_SYSTEM, FILE_ATTRIBUTE_SYSTEM},
                   {IDM_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE}};
    // Each command flips one attribute bit of the clicked file; the second send must restore the
    // attributes exactly.
    for (const auto& toggle : toggles) {
        SCOPED_TRACE(toggle.command);
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(toggle.command), 0);
        if (toggle.bit != FILE_ATTRIBUTE_ARCHIVE) {  // Wine shows the archive bit on every file
            // The XOR equals the toggled bit only when that bit changed and no other did.
            EXPECT_EQ(AttributesOf(file) ^ before, toggle.bit);
        }
        SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(toggle.command), 0);
        EXPECT_EQ(AttributesOf(file), before);
    }
    // Toggling a file that does not exist brings a question beep.
    Target(dir / "gone.txt", dir.path());
    SendMessageA(window, WM_COMMAND, IDM_READONLY, 0);
    EXPECT_EQ(FakeUser::beeps, std::vector<UINT>{MB_ICONQUESTION});
}

}  // namespace

// The questions that can lose files, as the user meets them: the buttons of
// each box, its icon, its caption and which button Enter presses (the
// default). A box with the wrong buttons (Yes/No where OK/Cancel is read, a
// missing Cancel) would make the program read an answer the user never gave.
#include <gtest/gtest-spi.h>
#include <functional>
#include <string>
#include <vector>
#include "fileops/copy.h"
#include "fileops/delete.h"
#include "fileops/progress.h"
#include "platform/dos.h"
#include "windowfixture.h"

namespace {

struct Box {
    std::string caption;
    UINT buttons;
    UINT icon;
    UINT defaultButton;
};

void ExpectBox(const Box& want) {
    ASSERT_EQ(FakeUser::flags.size(), 1u);
    const UINT flags = FakeUser::flags[0];
    EXPECT_EQ(FakeUser::captions[0], want.caption);
    EXPECT_EQ(flags & MB_TYPEMASK, want.buttons) << "buttons";
    EXPECT_EQ(flags & MB_ICONMASK, want.icon) << "icon";
    EXPECT_EQ(flags & MB_DEFMASK, want.defaultButton) << "what Enter answers";
}

using PromptTest = FileWindow;

// Delete Marked and the read-only question of every delete: Enter answers
// Yes and OK, the first button, as the boxes always did.
TEST_F(PromptTest, DeleteQuestions) {
    const std::string locked = dir.writeFile("locked.txt", "x");
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    // Delete Marked asks about what the window has marked.
    HWND owner = Open(dir.path());
    ASSERT_TRUE(owner);
    Mark(owner, {"locked.txt"});
    struct Case {
        const char* what;
        std::function<void()> ask;
        Box box;
    } cases[] = {
        {"Delete Marked", [&] { ConfirmDeleteMarked(owner); }, {"Confirm", MB_YESNO, MB_ICONQUESTION, MB_DEFBUTTON1}},
        {"a read-only file, Delete Marked",
         [&] { DeleteFileAsked(owner, locked.c_str(), DOS_A_RDONLY, CLEAR_ALL_BITS); },
         {"Warning", MB_OKCANCEL, MB_ICONQUESTION, MB_DEFBUTTON1}},
        {"a read-only file, the Delete dialog",
         [&] { DeleteFileAsked(owner, locked.c_str(), DOS_A_RDONLY, CLEAR_READONLY_BIT); },
         {"Warning", MB_OKCANCEL, MB_ICONQUESTION, MB_DEFBUTTON1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeUser::Reset();
        c.ask();
        ExpectBox(c.box);
        EXPECT_EQ(FakeUser::owners, std::vector<HWND>{owner});
        EXPECT_TRUE(Exists(locked)) << "the quiet answer deleted nothing";
    }
}

// Every question of the copy engine as the progress window asks it: the
// buttons are those the engine reads its answer from (the table the fake
// observer answers by), no owner, the caption and beep of its kind.
TEST_F(PromptTest, CopyAndMoveQuestions) {
    struct Case {
        CopyQuestion question;
        const char* caption;
        UINT beep;
    } cases[] = {
        {ASK_REPLACE, "Copy Warning", MB_ICONQUESTION},  {ASK_MOVE_REPLACE, "Move Warning", MB_ICONQUESTION},
        {ASK_CREATE_FAILED, "Warning", MB_ICONQUESTION}, {ASK_WRITE_FAILED, "Error", MB_ICONHAND},
        {ASK_READ_FAILED, "Error", MB_ICONHAND},         {ASK_NO_MEMORY, "Error", MB_ICONHAND},
        {ASK_PLACE_FAILED, "Error", MB_ICONHAND},        {ASK_SOURCE_CHANGED, "Error", MB_ICONHAND},
        {ASK_SOURCE_NOT_DELETED, "Error", MB_ICONHAND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" ") + std::to_string(c.question));
        FakeUser::Reset();
        ProgressWindow window;
        EXPECT_EQ(window.Ask(c.question, "text"), IDCANCEL);
        ExpectBox({c.caption, ButtonsOf(c.question), MB_ICONQUESTION, MB_DEFBUTTON1});
        EXPECT_EQ(FakeUser::owners, std::vector<HWND>{nullptr});
        EXPECT_EQ(FakeUser::beeps, std::vector<UINT>{c.beep});
    }
}

// The overwrite question of a real copy and a real move: Enter (Yes)
// replaces the destination, No keeps it, and neither box can be answered OK.
TEST_F(PromptTest, OverwriteOfARealCopyAndMove) {
    for (bool move : {false, true}) {
        for (int answer : {IDYES, IDNO}) {
            SCOPED_TRACE(std::string(move ? "move " : "copy ") + (answer == IDYES ? "Yes" : "No"));
            TempDir here;
            const std::string source = here.writeFile("a.txt", "new");
            here.makeDir("to");
            const std::string target = here.writeFile("to\\a.txt", "old");
            FakeUser::Reset({answer});
            ProgressWindow window;
            if (move)
                MoveFileWith(source.c_str(), target.c_str(), window);
            else
                CopyFileWith(source.c_str(), target.c_str(), window);
            ExpectBox({move ? "Move Warning" : "Copy Warning", MB_YESNOCANCEL, MB_ICONQUESTION, MB_DEFBUTTON1});
            EXPECT_EQ(ReadWholeFile(target), answer == IDYES ? "new" : "old");
            EXPECT_EQ(Exists(source), !(move && answer == IDYES));
        }
    }
}

// The fakes refuse an answer the box could not give: a program that reads
// IDOK from a Yes/No question would otherwise pass its tests.
TEST(FakeAnswers, RefuseWhatTheBoxCannotGive) {
    static FakeObserver observer;
    observer.answers[ASK_REPLACE] = IDOK;
    observer.answers[ASK_WRITE_FAILED] = IDYES;
    EXPECT_NONFATAL_FAILURE(observer.Ask(ASK_REPLACE, "overwrite"), "cannot give");
    EXPECT_NONFATAL_FAILURE(observer.Ask(ASK_WRITE_FAILED, "disk full"), "cannot give");
    FakeUser::Reset({IDOK, IDCANCEL, IDYES});
    EXPECT_NONFATAL_FAILURE(FakeUser::Ask(nullptr, "Delete Marked Files?", "Confirm", MB_YESNO), "cannot give");
    EXPECT_NONFATAL_FAILURE(FakeUser::Ask(nullptr, "Delete Marked Files?", "Confirm", MB_YESNO), "cannot give");
    EXPECT_NONFATAL_FAILURE(FakeUser::Ask(nullptr, "read only", "Warning", MB_OKCANCEL), "cannot give");
    // The answers it may give pass, and a used-up list answers quietly.
    FakeUser::Reset({IDYES});
    EXPECT_EQ(FakeUser::Ask(nullptr, "Delete Marked Files?", "Confirm", MB_YESNO), IDYES);
    EXPECT_EQ(FakeUser::Ask(nullptr, "Delete Marked Files?", "Confirm", MB_YESNO), IDNO);
    EXPECT_EQ(FakeUser::Ask(nullptr, "Unable To Delete", "Sorry", MB_OK), IDOK);
    EXPECT_EQ(FakeUser::Ask(nullptr, "overwrite", "Copy Warning", MB_YESNOCANCEL), IDCANCEL);
}

}  // namespace

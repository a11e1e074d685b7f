// The Run and Associate dialogs on real dialog windows: what they show at
// the start, what "&Ok" launches or writes, and when they stay open.
#include <gtest/gtest.h>
#include <string>
#include "keep.h"
#include "launch/launch.h"
#include "launch/launchdialogs.h"
#include "launchbench.h"
#include "recordwindow.h"
#include "resources/dialogs.h"

namespace {

// Reads a control's text through a 300-byte buffer, so anything longer comes back cut to 299
// characters; the tests compare only short values.
std::string FieldText(HWND dialog, int id) {
    char text[300] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Sends, not posts, the BN_CLICKED notification a real click would give, so the dialog procedure
// has finished handling the button when Press returns.
void Press(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Dispatches every message already queued for this thread without waiting, so that posted messages
// such as WM_CLOSE reach the modeless dialog before the test looks at it.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A dialog made modeless for the test, shown, destroyed at the end. Ending
// it (EndDialog) hides it.
class ShownDialog {
public:
    // The data pointer travels as the creation parameter the procedure receives with
    // WM_INITDIALOG; when creation fails dialog_ stays null and each test's ASSERT_NE stops it
    // before the handle is used.
    ShownDialog(const char* name, HWND owner, DLGPROC proc, void* data)
        : dialog_(CreateDialogParamA(GetModuleHandleA(nullptr), name, owner, proc, reinterpret_cast<LPARAM>(data))) {
        if (dialog_) ShowWindow(dialog_, SW_SHOW);
    }
    // Destroys the window even after the procedure has ended it, because EndDialog on a modeless
    // dialog only hides it.
    ~ShownDialog() {
        if (dialog_) DestroyWindow(dialog_);
    }
    ShownDialog(const ShownDialog&) = delete;
    ShownDialog& operator=(const ShownDialog&) = delete;
    HWND get() const { return dialog_; }
    // Since ending only hides the window, visibility is how the tests tell that the dialog closed.
    bool open() const { return IsWindowVisible(dialog_) != FALSE; }

private:
    HWND dialog_;
};

using RunDialog = LaunchWindowTest;

// The dialog is expected to lower the whole clicked path, check Run rather than Print, and limit
// the command field to 255 characters.
TEST_F(RunDialog, StartsWithTheClickedPathInLowerCaseAndRunChosen) {
    RunDialogData data{window, "C:\\Tools\\Edit.EXE", ""};
    ShownDialog dialog(DLG_RUNMENU, window, RUNMENUMSGPROC, &data);
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_EQ(FieldText(dialog.get(), IDC_RUN_COMMAND), "c:\\tools\\edit.exe");
    EXPECT_EQ(IsDlgButtonChecked(dialog.get(), IDC_RUN_RUN), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog.get(), IDC_RUN_PRINT), BST_UNCHECKED);
    EXPECT_EQ(SendDlgItemMessageA(dialog.get(), IDC_RUN_COMMAND, EM_GETLIMITTEXT, 0, 0), 255);

    // Closing it is "E&xit": it ends without launching.
    PostMessageA(dialog.get(), WM_CLOSE, 0, 0);
    // WM_CLOSE was posted, so it only takes effect once the queue is pumped here.
    Pump();
    EXPECT_FALSE(dialog.open());
    // The command stays empty because closing launches nothing.
    EXPECT_STREQ(data.command, "");
}

// "tarnecho.exe" carries no directory; the bench put its bin directory first on PATH, so the
// program found is bench.echo, started in the bench's work directory, and the dialog hands back
// the text it ran in data.command.
TEST_F(RunDialog, OkLaunchesForTheOwnerAndCloses) {
    RunDialogData data{window, "", ""};
    ShownDialog dialog(DLG_RUNMENU, window, RUNMENUMSGPROC, &data);
    ASSERT_NE(dialog.get(), nullptr);
    SetDlgItemTextA(dialog.get(), IDC_RUN_COMMAND, "tarnecho.exe letter.tnx");
    Press(dialog.get(), IDC_OK);
    // WaitForStart polls for the log that the started echo program writes.
    Started started = bench.WaitForStart();
    ASSERT_TRUE(started.seen);
    EXPECT_PRED2(SamePath, started.program, bench.echo);
    EXPECT_EQ(started.arguments, "letter.tnx");
    EXPECT_PRED2(SamePath, started.directory, bench.work);
    EXPECT_STREQ(data.command, "tarnecho.exe letter.tnx");
    EXPECT_FALSE(dialog.open());
}

// With Print checked, a .tny file goes through the registry's print command, which the bench set
// to add /print and the quoted path; the fixture's printRequest is expected to stay 0.
TEST_F(RunDialog, PrintPrintsThroughTheAssociationOnce) {
    RunDialogData data{window, "", ""};
    ShownDialog dialog(DLG_RUNMENU, window, RUNMENUMSGPROC, &data);
    ASSERT_NE(dialog.get(), nullptr);
    // The field gives the path back in lower case.
    std::string sheet = bench.work + "\\sheet.tny";
    // Lowers the path in place so the expected arguments match the lower-case text the field gives
    // back.
    CharLowerBuffA(&sheet[0], static_cast<DWORD>(sheet.size()));
    SetDlgItemTextA(dialog.get(), IDC_RUN_COMMAND, sheet.c_str());
    // Checks Print and clears Run, as a user's click in the group would.
    CheckRadioButton(dialog.get(), IDC_RUN_RUN, IDC_RUN_PRINT, IDC_RUN_PRINT);
    Press(dialog.get(), IDC_OK);
    Started printed = bench.WaitForStart();
    ASSERT_TRUE(printed.seen);
    EXPECT_EQ(printed.arguments, "/print \"" + sheet + "\"");
    EXPECT_EQ(printRequest, 0);
}

TEST_F(RunDialog, AFailedLaunchKeepsItOpenWithTheText) {
    RunDialogData data{window, "", ""};
    ShownDialog dialog(DLG_RUNMENU, window, RUNMENUMSGPROC, &data);
    ASSERT_NE(dialog.get(), nullptr);
    std::string gone = bench.work + "\\gone.tnx";
    CharLowerBuffA(&gone[0], static_cast<DWORD>(gone.size()));
    SetDlgItemTextA(dialog.get(), IDC_RUN_COMMAND, gone.c_str());
    {
        // The catcher answers the error box from its timer while Press is still inside the dialog
        // procedure; the Run dialog was up before the catcher, so it is not taken for the box.
        BoxCatcher catcher;
        Press(dialog.get(), IDC_OK);
        ASSERT_EQ(catcher.boxes().size(), 1u);
        EXPECT_EQ(catcher.boxes()[0].text, "Cannot open '" + gone + "', because the File was not found.");
    }
    // Lets any posted close arrive before open() is read, so a close that came late would still
    // show.
    Pump();
    EXPECT_TRUE(dialog.open());
    EXPECT_EQ(FieldText(dialog.get(), IDC_RUN_COMMAND), gone);

    // Corrected, it runs and closes.
    SetDlgItemTextA(dialog.get(), IDC_RUN_COMMAND, "tarnecho.exe again");
    // The same dialog accepts a second attempt after the failed one.
    Press(dialog.get(), IDC_OK);
    EXPECT_EQ(bench.WaitForStart().arguments, "again");
    EXPECT_FALSE(dialog.open());
}

// Only the bench is needed here: these dialogs are created without an owner window.
class AssociateDialog : public ::testing::Test {
protected:
    LaunchBench bench;  // tnx is associated in WIN.INI, tny in the registry
};

TEST_F(AssociateDialog, ShowsTheAssociationOfTheClickedExtension) {
    const std::string letter = bench.work + "\\letter.tnx";
    AssociateDialogData data{letter.c_str(), ""};
    ShownDialog dialog(DLG_ASSOCMENU, nullptr, ASSOCMENUMSGPROC, &data);
    ASSERT_NE(dialog.get(), nullptr);
    // The extension is shown upper-case although the file name has it lower-case, and the field is
    // limited to 32 characters.
    EXPECT_EQ(FieldText(dialog.get(), IDC_ASSOC_EXT), "TNX");
    // The edit field shows the command in lower case.
    std::string expected = bench.echo + " ^.tnx";
    CharLowerBuffA(&expected[0], static_cast<DWORD>(expected.size()));
    EXPECT_EQ(FieldText(dialog.get(), IDC_ASSOC_COMMAND), expected);
    // The description is empty because tnx is associated only in WIN.INI, with no registry class.
    EXPECT_EQ(FieldText(dialog.get(), IDC_ASSOC_DESC), "");
    EXPECT_EQ(SendDlgItemMessageA(dialog.get(), IDC_ASSOC_EXT, EM_GETLIMITTEXT, 0, 0), 32);

    // A registered type shows its description, without the blank that
    // follows it; a dot in a directory is no extension.
    RegSetValueA(HKEY_CLASSES_ROOT, "TarnTest.tny", REG_SZ, "Tarn Sheet", 10);
    // This dialog reads the description just stored for TarnTest.tny, the class the bench made
    // .tny point to.
    const std::string sheet = bench.work + "\\sheet.tny";
    AssociateDialogData typed{sheet.c_str(), ""};
    ShownDialog second(DLG_ASSOCMENU, nullptr, ASSOCMENUMSGPROC, &typed);
    EXPECT_EQ(FieldText(second.get(), IDC_ASSOC_EXT), "TNY");
    EXPECT_EQ(FieldText(second.get(), IDC_ASSOC_DESC), "Tarn Sheet");

    // The only dot here is in the directory v1.0, so both the extension and command fields stay
    // empty.
    const std::string folder = bench.work + "\\v1.0\\readme";
    AssociateDialogData none{folder.c_str(), ""};
    ShownDialog third(DLG_ASSOCMENU, nullptr, ASSOCMENUMSGPROC, &none);
    EXPECT_EQ(FieldText(third.get(), IDC_ASSOC_EXT), "");
    EXPECT_EQ(FieldText(third.get(), IDC_ASSOC_COMMAND), "");
}

TEST_F(AssociateDialog, OkWritesAndCloses) {
    const std::string file = bench.work + "\\plain.zzq";
    AssociateDialogData data{file.c_str(), ""};
    ShownDialog dialog(DLG_ASSOCMENU, nullptr, ASSOCMENUMSGPROC, &data);
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_EQ(FieldText(dialog.get(), IDC_ASSOC_COMMAND), "");
    SetDlgItemTextA(dialog.get(), IDC_ASSOC_COMMAND, "tarnecho.exe");
    SetDlgItemTextA(dialog.get(), IDC_ASSOC_DESC, "Zed Quire");
    Press(dialog.get(), IDC_OK);
    EXPECT_FALSE(dialog.open());
    char value[256];
    // The command is written under WIN.INI's Extensions section with the upper-case extension,
    // followed by " ^." and that extension.
    GetProfileStringA("Extensions", "ZZQ", "", value, sizeof value);
    EXPECT_STREQ(value, "tarnecho.exe ^.ZZQ");
    // RegQueryValueA takes the buffer size in and gives the length written back.
    LONG size = sizeof value;
    // The description becomes the default value of the .ZZQ key itself.
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".ZZQ", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "Zed Quire");

    // An empty extension keeps the dialog open.
    ShownDialog again(DLG_ASSOCMENU, nullptr, ASSOCMENUMSGPROC, &data);
    // With the extension cleared, exactly one box is expected and the dialog must stay open.
    SetDlgItemTextA(again.get(), IDC_ASSOC_EXT, "");
    {
        BoxCatcher catcher;
        Press(again.get(), IDC_OK);
        EXPECT_EQ(catcher.boxes().size(), 1u);
    }
    EXPECT_TRUE(again.open());

    // These entries are outside the bench's RemoveAssociations lists, so the test removes them
    // itself.
    WriteProfileStringA("Extensions", "ZZQ", nullptr);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ".ZZQ");
}

}  // namespace

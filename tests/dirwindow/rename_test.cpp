// Renaming in place on real directory windows: the editor over the entry's
// text, typing through ALPHAEDITPROC, Enter and Esc as the accelerators
// deliver them, the rename on disk, the refused ones with their beep, and a
// rename below a folder opened in place in Full Display.
#include "gesturefixture.h"
#include "dirwindow/rename.h"
#include "fileops/fileops.h"
#include "fileops/prompts.h"
#include "keep.h"
#include "tempdir.h"
#include "model/viewoptions.h"

namespace {

std::vector<UINT> beeps;
BOOL WINAPI RecordBeep(UINT type) {
    beeps.push_back(type);
    return TRUE;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string TextOfWindow(HWND w) {
    char text[300] = "";
    GetWindowTextA(w, text, sizeof text);
    return text;
}

class Rename : public GestureWindowTest {
protected:
    void SetUp() override {
        GestureWindowTest::SetUp();
        beeps.clear();
        lpfnRenameBeep = RecordBeep;
    }
    void TearDown() override {
        CancelInPlaceRename(nullptr);
        GestureWindowTest::TearDown();
    }
    // Double-click on the entry's text: the editor opens over it.
    HWND StartOn(HWND w, const char* name) {
        DoubleClick(w, TextOf(w, name));
        return hRenameEdit && IsWindow(hRenameEdit) ? hRenameEdit : nullptr;
    }
    // Types a text into the editor, one character at a time, as the keyboard does.
    static void TypeText(HWND editor, const std::string& text) {
        for (unsigned char c : text) SendMessageA(editor, WM_CHAR, c, 1);
    }
    static void Retype(HWND editor, const std::string& text) {
        SendMessageA(editor, EM_SETSEL, 0, -1);
        SendMessageA(editor, WM_CHAR, 8, 1);
        TypeText(editor, text);
    }
    // Enter or Esc as the accelerator table delivers them to the focused editor.
    static void Key(HWND editor, UINT command) {
        SendMessageA(editor, WM_COMMAND, MAKEWPARAM(command, 1), 0);
        PumpMessages();
    }
    Keep<decltype(lpfnRenameBeep)> keptBeep{lpfnRenameBeep};
};

TEST_F(Rename, EditorOverTheTextThenEnterRenamesAndRescans) {
    TempDir dir;
    dir.writeFile("readme.txt", "hello");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    const RECT text = Entry(w, Find(w, "readme.txt")).textRect;
    HWND editor = StartOn(w, "readme.txt");
    ASSERT_TRUE(editor);

    EXPECT_EQ(GetParent(editor), w);
    EXPECT_EQ(GetDlgCtrlID(editor), IDC_RENAME_EDIT);
    EXPECT_EQ(TextOfWindow(editor), "readme.txt");
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(editor, WM_GETFONT, 0, 0)), GetRecordHandle<HFONT>(w, hFont));
    RECT at;
    GetWindowRect(editor, &at);
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&at), 2);
    EXPECT_EQ(at.left, text.left);
    EXPECT_EQ(at.top, text.top);
    EXPECT_GE(at.right, text.right) << "the editor covers the whole text";
    EXPECT_GE(at.bottom, text.bottom);
    // It looks like an editor: a frame drawn around the text.
    UpdateWindow(editor);
    {
        RECT box;
        GetClientRect(editor, &box);
        HDC dc = GetDC(editor);
        EXPECT_EQ(GetPixel(dc, 0, box.bottom / 2), GetSysColor(COLOR_WINDOWFRAME)) << "a border";
        ReleaseDC(editor, dc);
    }
    // The keys go to the editor at once, and typing replaces the whole name.
    EXPECT_EQ(GetFocus(), editor);
    DWORD from = 1, to = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, std::strlen("readme.txt"));
    EXPECT_EQ(std::string(statusText), "Renaming " + dir.path() + "\\readme.txt");
    EXPECT_EQ(std::string(szClickedPath), dir.path() + "\\readme.txt");

    Retype(editor, "notes.txt");
    EXPECT_EQ(TextOfWindow(editor), "notes.txt");
    Key(editor, IDM_COMMITRENAME);
    EXPECT_EQ(hRenameEdit, nullptr);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(ReadWholeFile(dir / "notes.txt"), "hello");
    EXPECT_FALSE(Exists(dir / "readme.txt"));
    EXPECT_GE(Find(w, "notes.txt"), 0) << "the window was rescanned";
    EXPECT_LT(Find(w, "readme.txt"), 0);
    EXPECT_TRUE(beeps.empty());
}

// Long names in place: blanks, several dots, 200 characters, and a new
// spelling of the same name (case alone) renames the file itself.
TEST_F(Rename, LongNamesAndCaseOnlyRenamesArriveExactly) {
    TempDir dir;
    dir.writeFile("readme.txt", "hello");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    std::string current = "readme.txt";
    const std::string steps[] = {"README.TXT", "Meeting Notes 2024.final.txt", std::string(196, 'n') + ".txt",
                                 "meeting notes 2024.FINAL.txt"};
    for (const std::string& name : steps) {
        SCOPED_TRACE(name);
        beeps.clear();
        Paint(w);
        HWND editor = StartOn(w, current.c_str());
        ASSERT_TRUE(editor);
        SetWindowTextA(editor, name.c_str());
        Key(editor, IDM_COMMITRENAME);
        EXPECT_TRUE(beeps.empty());
        EXPECT_EQ(EntriesOf(dir.path()), std::vector<std::string>{name});
        EXPECT_EQ(ReadWholeFile(dir / name), "hello");
        EXPECT_GE(Find(w, name.c_str()), 0) << "listed under its new name";
        current = name;
    }
}

TEST_F(Rename, ANameInUseBeepsAndRenamesNothing) {
    TempDir dir;
    dir.writeFile("a.txt", "first");
    dir.writeFile("b.txt", "second");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    HWND editor = StartOn(w, "a.txt");
    ASSERT_TRUE(editor);
    Retype(editor, "b.txt");
    Key(editor, IDM_COMMITRENAME);
    EXPECT_EQ(beeps, std::vector<UINT>{MB_ICONQUESTION});
    EXPECT_EQ(hRenameEdit, nullptr) << "the editor closes all the same";
    EXPECT_EQ(ReadWholeFile(dir / "a.txt"), "first");
    EXPECT_EQ(ReadWholeFile(dir / "b.txt"), "second");
}

TEST_F(Rename, TypedTextsThatWouldNotRenameInPlaceAreRefused) {
    TempDir dir;
    dir.writeFile("a.txt", "a");
    dir.makeDir("sub");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    // Names Win32 cannot hold are refused too, pasted as they may be.
    const std::string refused[] = {dir / "sub\\a.txt", "..\\a.txt", "*.txt", "", "trailing.", "trailing ",
                                   "a|b.txt", "a\"b.txt", "a<b>.txt", "tab\tname"};
    for (const std::string& typed : refused) {
        SCOPED_TRACE(typed);
        beeps.clear();
        Paint(w);
        HWND editor = StartOn(w, "a.txt");
        ASSERT_TRUE(editor);
        SetWindowTextA(editor, typed.c_str());  // pasted: typing refuses '*' no more than pasting
        Key(editor, IDM_COMMITRENAME);
        EXPECT_EQ(beeps, std::vector<UINT>{MB_ICONQUESTION});
        EXPECT_EQ(ReadWholeFile(dir / "a.txt"), "a");
        EXPECT_FALSE(Exists(dir / "sub\\a.txt"));
    }
    // The parent entry is not renamed, whatever is typed.
    beeps.clear();
    Paint(w);
    HWND editor = StartOn(w, "..");
    ASSERT_TRUE(editor);
    Retype(editor, "renamed");
    Key(editor, IDM_COMMITRENAME);
    EXPECT_EQ(beeps, std::vector<UINT>{MB_ICONQUESTION});
    EXPECT_TRUE(Exists(dir.path()));
}

TEST_F(Rename, WithFullNamesTheWholePathIsEditedInItsOwnDirectory) {
    WritePrivateProfileStringA("DefDisplay", "SHOWlong", "1", szIniFile);
    TempDir dir;
    dir.writeFile("a.txt", "a");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    ASSERT_EQ(GetRecordWord(w, SHOWlong), 1);
    HWND editor = StartOn(w, "a.txt");
    ASSERT_TRUE(editor);
    EXPECT_EQ(TextOfWindow(editor), dir / "a.txt");
    SendMessageA(editor, EM_SETSEL, 0, -1);
    TypeText(editor, dir / "z.txt");
    Key(editor, IDM_COMMITRENAME);
    EXPECT_TRUE(beeps.empty());
    EXPECT_EQ(ReadWholeFile(dir / "z.txt"), "a");
}

TEST_F(Rename, EscDiscardsAndOtherKeysDoNothingWhileTyping) {
    TempDir dir;
    dir.writeFile("a.txt", "a");
    dir.writeFile("b.txt", "b");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    HWND editor = StartOn(w, "a.txt");
    ASSERT_TRUE(editor);
    Retype(editor, "c.txt");

    // Del and F5 arrive as commands too; the editor drops them.
    Key(editor, IDM_DELETEMARKED);
    Key(editor, IDM_UPDATE);
    EXPECT_TRUE(IsWindow(editor));
    EXPECT_EQ(TextOfWindow(editor), "c.txt");

    Key(editor, IDM_ESCAPE);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(hRenameEdit, nullptr);
    EXPECT_TRUE(Exists(dir / "a.txt"));
    EXPECT_FALSE(Exists(dir / "c.txt"));

    // A press on another entry discards it too; so does a new rename.
    editor = StartOn(w, "a.txt");
    ASSERT_TRUE(editor);
    Press(w, TextOf(w, "b.txt"));
    EXPECT_FALSE(IsWindow(editor));
    editor = StartOn(w, "a.txt");
    HWND second = StartOn(w, "b.txt");
    ASSERT_TRUE(second);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(TextOfWindow(second), "b.txt");
    EXPECT_TRUE(beeps.empty());
}

TEST_F(Rename, LosingTheFocusClosesTheEditor) {
    TempDir dir;
    dir.writeFile("a.txt", "a");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    HWND editor = StartOn(w, "a.txt");
    ASSERT_TRUE(editor);
    SetFocus(editor);
    if (GetFocus() != editor) GTEST_SKIP() << "the editor cannot take the focus here";
    SetFocus(w);
    PumpMessages();
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(hRenameEdit, nullptr);
    EXPECT_TRUE(Exists(dir / "a.txt"));
}

TEST_F(Rename, TypedCharactersTheEditorRefusesBeep) {
    TempDir dir;
    dir.writeFile("a.txt", "a");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    HWND editor = StartOn(w, "a.txt");
    ASSERT_TRUE(editor);
    struct Case {
        unsigned char typed;
        const char* text;  // the editor's text after typing into "ab"
        bool beep;
    } cases[] = {
        {'c', "abc", false}, {' ', "ab ", false}, {'.', "ab.", false}, {233, "ab\xE9", false},
        {'\\', "ab\\", false}, {8, "a", false},   {9, "ab", false},   {'\'', "ab'", false},
        {127, "ab", true},   {150, "ab", true},   {22, "ab", true},
        // Enter and Esc act on their keys; the characters they leave are dropped quietly.
        {13, "ab", false},   {27, "ab", false},
        {'*', "ab", true},   {'"', "ab", true},   {'|', "ab", true},   {'<', "ab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typed));
        SetWindowTextA(editor, "ab");
        SendMessageA(editor, EM_SETSEL, 2, 2);
        beeps.clear();
        SendMessageA(editor, WM_CHAR, c.typed, 1);
        EXPECT_EQ(TextOfWindow(editor), c.text);
        EXPECT_EQ(beeps, c.beep ? std::vector<UINT>{0} : std::vector<UINT>{});
    }
}

// The keys as the message loop delivers them: a key of the editor goes to
// the editor, never through the accelerators into the window's commands.
bool DeliverKey(HWND target, UINT vk) {
    MSG msg{target, WM_KEYDOWN, vk, 1, 0, {0, 0}};
    if (!RenameEditorTakesKey(msg)) return false;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    msg.message = WM_KEYUP;
    DispatchMessageA(&msg);
    PumpMessages();
    return true;
}

TEST_F(Rename, DelAndEnterEditTheNameAndNeverDeleteTheMarkedFiles) {
    TempDir dir;
    dir.writeFile("a.txt", "a");
    dir.writeFile("b.txt", "b");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    HWND editor = StartOn(w, "b.txt");  // its first press marks b.txt
    ASSERT_TRUE(editor);
    ASSERT_EQ(Marked(w), "b.txt");

    std::vector<std::string> asked;
    static std::vector<std::string>* questions;
    questions = &asked;
    Keep<FileOpsUi> keptUi{fileOpsUi};
    fileOpsUi = {[](HWND, const char* text, const char*, UINT) {
                     questions->push_back(text);
                     return IDYES;
                 },
                 [](UINT) {}};

    // Del deletes the selected name in the editor; "it's" is a legal name.
    EXPECT_TRUE(DeliverKey(editor, VK_DELETE));
    EXPECT_EQ(TextOfWindow(editor), "");
    TypeText(editor, "it's.txt");
    // Del as a window command (the menus) does nothing while the name is edited.
    SendMessageA(w, WM_COMMAND, IDM_DELETEMARKED, 0);
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_TRUE(IsWindow(editor));
    EXPECT_TRUE(DeliverKey(editor, VK_RETURN));

    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(ReadWholeFile(dir / "a.txt"), "a");
    EXPECT_EQ(ReadWholeFile(dir / "it's.txt"), "b");
    EXPECT_FALSE(Exists(dir / "b.txt"));
    EXPECT_TRUE(beeps.empty());
    // Once the editor is gone the keys are the window's again.
    MSG after{w, WM_KEYDOWN, VK_DELETE, 1, 0, {0, 0}};
    EXPECT_FALSE(RenameEditorTakesKey(after));

    // Esc as the editor's key discards it.
    editor = StartOn(w, "a.txt");
    ASSERT_TRUE(editor);
    TypeText(editor, "z.txt");
    EXPECT_TRUE(DeliverKey(editor, VK_ESCAPE));
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_TRUE(Exists(dir / "a.txt"));
    EXPECT_FALSE(Exists(dir / "z.txt"));
}

TEST_F(Rename, TheEditorIsWideEnoughForTheWholeName) {
    TempDir dir;
    const std::string name = "mwmwmwmw.mwm";  // wide letters
    dir.writeFile(name, "x");
    // The label's rectangle is exactly as wide as the name: an editor that
    // wide, with its margins, would cut the name.
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    MoveWindow(w, 10, 10, 900, 400, TRUE);
    SendMessageA(w, DM_RELAYOUT, 0, 0);
    Paint(w);
    ASSERT_GE(Find(w, name.c_str()), 0);
    const RECT label = Entry(w, Find(w, name.c_str())).textRect;
    HWND editor = StartOn(w, name.c_str());
    ASSERT_TRUE(editor) << label.left << "," << label.top << "," << label.right << "," << label.bottom;
    RECT inside;
    SendMessageA(editor, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
    HDC dc = GetDC(editor);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(editor, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(editor, dc);
    EXPECT_GT(inside.right - inside.left, extent.cx) << "the whole name shows";
}

TEST_F(Rename, WindowsOnARenamedFolderFollowItsNewPath) {
    TempDir dir;
    dir.makeDir("old");
    dir.makeDir("old\\inner");
    dir.makeDir("older");
    dir.writeFile("old\\inner\\kept.txt", "kept");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    HWND folder = Open(dir / "old", w);
    HWND below = Open(dir / "old\\inner", folder);
    HWND beside = Open(dir / "older", w);
    ASSERT_TRUE(folder && below && beside);

    HWND editor = StartOn(w, "old");
    ASSERT_TRUE(editor);
    Retype(editor, "new");
    Key(editor, IDM_COMMITRENAME);
    EXPECT_TRUE(beeps.empty());
    ASSERT_TRUE(Exists(dir / "new\\inner\\kept.txt"));

    ASSERT_TRUE(IsWindow(folder));
    ASSERT_TRUE(IsWindow(below));
    EXPECT_EQ(TextOfWindow(folder), dir / "new" + " ");
    EXPECT_EQ(TextOfWindow(below), dir / "new\\inner" + " ");
    EXPECT_EQ(TextOfWindow(beside), dir / "older" + " ") << "a name that only starts alike is another folder";
    // Read again, the window still shows its files.
    Reread(below);
    EXPECT_GE(Find(below, "kept.txt"), 0);
}

TEST(MovedDirectory, TheFolderAndWhatLiesBelowItOnly) {
    struct Case {
        const char* directory;
        const char* moved;  // nullptr: not moved
    } cases[] = {
        {"c:\\work\\old", "c:\\work\\new"},
        {"C:\\WORK\\OLD\\sub", "c:\\work\\new\\sub"},
        {"c:\\work\\older", nullptr},
        {"c:\\work", nullptr},
        {"d:\\work\\old", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        char out[64] = "";
        const bool moved = MovedDirectory(c.directory, "c:\\work\\old", "c:\\work\\new", out, sizeof out);
        EXPECT_EQ(moved, c.moved != nullptr);
        if (c.moved) {
            EXPECT_STREQ(out, c.moved);
        }
    }
    char small[8];
    EXPECT_FALSE(MovedDirectory("c:\\old\\deep\\down", "c:\\old", "c:\\new", small, sizeof small));
}

TEST_F(Rename, BelowAFolderOpenedInPlaceTheEntryStaysInItsFolder) {
    WritePrivateProfileStringA("DefDisplay", "Type", "2", szIniFile);
    TempDir dir;
    const std::string sub = dir.makeDir("sub");
    dir.writeFile("sub\\inner.txt", "inner");
    WritePrivateProfileStringA("FullDisplay", (dir.path() + "\\sub").c_str(), "Kelp", (dir / "TaRn.ini").c_str());
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    ASSERT_EQ(GetRecordWord(w, Type), kFullDisplay);
    ASSERT_GE(Find(w, "inner.txt"), 0) << "sub is open in place";

    HWND editor = StartOn(w, "inner.txt");
    ASSERT_TRUE(editor);
    Retype(editor, "moved.txt");
    Key(editor, IDM_COMMITRENAME);
    EXPECT_TRUE(beeps.empty());
    EXPECT_EQ(ReadWholeFile(sub + "\\moved.txt"), "inner");
    EXPECT_FALSE(Exists(dir / "moved.txt"));
    EXPECT_GE(Find(w, "moved.txt"), 0);
}

}  // namespace

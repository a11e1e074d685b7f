// Renaming in place on real directory windows: the editor over the entry's
// text, typing through ALPHAEDITPROC, Enter and Esc as the accelerators
// deliver them, the rename on disk, the refused ones with their beep, and a
// rename below a folder opened in place in Full Display.
#include "gesturefixture.h"
#include "dirwindow/rename.h"
#include "fileops/fileops.h"
#include "keep.h"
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
    EXPECT_EQ(at.right, text.right);
    EXPECT_EQ(at.bottom, text.bottom);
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
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((dir / "*.*").c_str(), &fd);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        std::vector<std::string> names;
        do {
            if (fd.cFileName[0] != '.') names.push_back(fd.cFileName);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
        EXPECT_EQ(names, std::vector<std::string>{name});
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
        {127, "ab", true},   {150, "ab", true},   {22, "ab", true},   {13, "ab", true},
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

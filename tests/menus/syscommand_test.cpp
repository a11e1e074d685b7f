// The system menus' commands: each option command changes one field of the
// record, writes one key into the window's TaRn.ini (or the defaults' file
// and sections for the main window) and makes the window redraw; faces,
// FlashBack entries and the program's own items.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "dirwindows.h"
#include "drives/drives.h"
#include "keep.h"
#include "menufixture.h"
#include "menus/menus.h"
#include "shell/help.h"
#include "model/scan.h"
#include "pictures/faces.h"
#include "resources/dialogs.h"
#include "shell/messages.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "tempdir.h"

using namespace menus_test;

namespace {

std::string IniValue(const std::string& file, const char* section, const char* key) {
    char value[256];
    GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, file.c_str());
    return value;
}

// What the command posted to the window: "update" (Update Window) and "font"
// (TARN_FONTCHANGED), in order.
std::vector<std::string> TakePosted(HWND window) {
    std::vector<std::string> posted;
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_COMMAND && msg.wParam == IDM_UPDATE) posted.push_back("update");
        if (msg.message == uFontChangedMsg) posted.push_back("font");
    }
    return posted;
}

// FontOf reads the LOGFONTA back from the HFONT kept in the window's record, so a test checks the
// font that was really built and not only the record's words.
LOGFONTA FontOf(HWND window) {
    LOGFONTA font{};
    GetObjectA(GetRecordHandle<HFONT>(window, hFont), sizeof font, &font);
    return font;
}

// Each test gets a fresh temporary settings directory for the defaults' files and a fresh
// directory for the window's own TaRn.ini. The Keep members are built before SetUp runs, so they
// take the globals as they were before SetUp repoints szIniFile and szStartFile.
class SysCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetUpDirectoryWindowObjects());
        std::snprintf(szIniFile, sizeof szIniFile, "%s", (settings / "TaRn.ini").c_str());
        std::snprintf(szStartFile, sizeof szStartFile, "%s", (settings / "TaRnSTRT.ini").c_str());
        // A new set of fake services for each test, so the World() lists start from what this
        // test's commands do.
        fake = MakeFakeServices();
    }
    // A window of `dir` with a first font, as a directory window has.
    void GiveFont(HWND w) {
        // Size and weight go into the record before CreateWindowFont, so the first font is built
        // from 10 points and weight 400; TakePosted then drops whatever that posted, so later
        // checks see only the command's own messages.
        SetRecordWord(w, FontSize, 10);
        SetRecordWord(w, FontWeight, 400);
        SetRecordHandle(w, hFont, CreateWindowFont(nullptr, w));
        TakePosted(w);
    }
    // The window's TaRn.ini lives in `dir`, apart from szIniFile in `settings`; the tests tell the
    // two writes apart by file.
    std::string WindowFile() const { return dir / "TaRn.ini"; }

    Keep<decltype(szIniFile)> keepIni{szIniFile};
    Keep<decltype(szStartFile)> keepStart{szStartFile};
    Keep<decltype(szDefaultFace)> keepFace{szDefaultFace};
    Keep<bool> keepWysiwyg{bWysiwyg};
    TempDir settings, dir;
    MenuServices fake{};
};

// One row per option command: the field it changes, its value before and after, the section kind
// and key it writes, the text written and the single message posted.
struct OptionCase {
    UINT command;
    RecordField field;
    RecordWord before, after;
    bool display;  // a Display key, else a Fonts key
    const char* key;
    const char* written;
    const char* posted;
};

TEST_F(SysCommands, OptionCommandsChangeTheRecordWriteTheKeyAndRedraw) {
    // The rows trace how a command picks its value: font size is the command minus 10 (20 gives
    // 10, 48 gives 38), a sort command gives its offset plus one (IDM_SORT_FIRST + 2 gives SHOWby
    // 3), a picture command its offset (+2 gives Icon 2), and underline and strikeout flip 0 and
    // 1.
    const OptionCase cases[] = {
        {20, FontSize, 12, 10, false, "Size", "10", "font"},
        {48, FontSize, 10, 38, false, "Size", "38", "font"},
        {IDM_UNDERLINE, FontUnderline, 0, 1, false, "Underline", "1", "font"},
        {IDM_STRIKEOUT, FontStrikeout, 1, 0, false, "StrikeOut", "0", "font"},
        {IDM_WEIGHT_FIRST + 4, FontWeight, 400, 500, false, "Weight", "500", "font"},
        {IDM_FULLDISPLAY, Type, 0, 2, true, "Type", "2", "update"},
        {IDM_ICONDISPLAY, Type, 0, 1, true, "Type", "1", "update"},
        {IDM_LISTDISPLAY, Type, 1, 0, true, "Type", "0", "update"},
        {IDM_SHOWDLL, SHOWdll, 0, 1, true, "SHOWdll", "1", "update"},
        {IDM_SHOWASSOC, SHOWassoc, 1, 0, true, "SHOWassoc", "0", "update"},
        {IDM_SORT_FIRST + 2, SHOWby, 1, 3, true, "SHOWby", "3", "update"},
        {IDM_PICTURE_FIRST + 2, Icon, 1, 2, true, "Icon", "2", "update"},
        {IDM_SHOWLONG, SHOWlong, 0, 1, true, "SHOWlong", "1", "update"},
        {IDM_SHOWLONGEXE, SHOWlongexe, 2, 0, true, "SHOWlongexe", "0", "update"},
    };
    // Every row runs twice: as a directory window, writing [Fonts] or [Display] into dir's
    // TaRn.ini, and as the defaults, writing [DefFonts] or [DefDisplay] into szIniFile.
    for (bool defaults : {false, true}) {
        for (const OptionCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "command " << c.command << (defaults ? " on the defaults" : ""));
            // Both files are deleted before each row, so the missing-file check below proves that
            // this command alone left the other file untouched.
            DeleteFileA(WindowFile().c_str());
            DeleteFileA(szIniFile);
            MenuWindow w(dir.path(), defaults);
            GiveFont(w.get());
            // The starting value is set after GiveFont, so a toggle or choice always starts from
            // the row's `before`.
            SetRecordWord(w.get(), c.field, c.before);

            EXPECT_EQ(OnSysCommand(w.get(), c.command, defaults, fake), 0);
            EXPECT_EQ(GetRecordWord(w.get(), c.field), c.after);
            const std::string file = defaults ? std::string(szIniFile) : WindowFile();
            const std::string other = defaults ? WindowFile() : std::string(szIniFile);
            const char* section = c.display ? (defaults ? "DefDisplay" : "Display") : (defaults ? "DefFonts" : "Fonts");
            EXPECT_EQ(IniValue(file, section, c.key), c.written);
            // INVALID_FILE_ATTRIBUTES here means the file does not exist at all.
            EXPECT_EQ(GetFileAttributesA(other.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing written to " << other;
            // Exactly one message: display options post IDM_UPDATE, font options post the
            // font-changed message.
            EXPECT_EQ(TakePosted(w.get()), std::vector<std::string>{c.posted});
        }
    }
}

TEST_F(SysCommands, CommandsThatOnlyRemakeTheFontOrDoNothing) {
    MenuWindow w(dir.path());
    GiveFont(w.get());
    // These commands return 0 but write no key: the last style item and WYSIWYG on a directory
    // window only remake the font, while 67 and IDM_VIEW_LAST post nothing.
    struct Case { UINT command; int result; std::vector<std::string> posted; } cases[] = {
        {IDM_STYLE_LAST, 0, {"font"}},
        {IDM_WYSIWYG, 0, {"font"}},  // a directory window has no face list of its own
        {67, 0, {}},
        {IDM_VIEW_LAST, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OnSysCommand(w.get(), c.command, false, fake), c.result) << c.command;
        EXPECT_EQ(TakePosted(w.get()), c.posted) << c.command;
    }
    EXPECT_EQ(GetFileAttributesA(WindowFile().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(World().boxes.empty());
}

TEST_F(SysCommands, ItalicTwiceTurnsItOnAndOffForThatWindowAlone) {
    MenuWindow w(dir.path());
    TempDir otherDir;
    MenuWindow other(otherDir.path());
    GiveFont(w.get());
    GiveFont(other.get());
    // The other window starts italic, so if the command reached it its word or its file would
    // change.
    SetRecordWord(other.get(), FontItalic, 1);

    OnMenuPopup(w.get(), w.popup(hfstmenu), fake);
    EXPECT_EQ(OnSysCommand(w.get(), IDM_ITALIC, false, fake), 0);
    EXPECT_EQ(GetRecordWord(w.get(), FontItalic), 1);
    EXPECT_TRUE(FontOf(w.get()).lfItalic);
    EXPECT_EQ(IniValue(WindowFile(), "Fonts", "Italic"), "1");
    EXPECT_EQ(TakePosted(w.get()), std::vector<std::string>{"font"});

    EXPECT_EQ(OnSysCommand(w.get(), IDM_ITALIC, false, fake), 0);
    EXPECT_EQ(GetRecordWord(w.get(), FontItalic), 0);
    EXPECT_FALSE(FontOf(w.get()).lfItalic);
    EXPECT_EQ(IniValue(WindowFile(), "Fonts", "Italic"), "0");
    EXPECT_EQ(TakePosted(w.get()), std::vector<std::string>{"font"});

    EXPECT_EQ(GetRecordWord(other.get(), FontItalic), 1) << "the other window keeps its italic";
    EXPECT_EQ(IniValue(otherDir / "TaRn.ini", "Fonts", "Italic"), "<none>");
}

TEST_F(SysCommands, ACommandTakesTheMarksOfItsGroupOff) {
    MenuWindow w(dir.path());
    GiveFont(w.get());
    SetRecordWord(w.get(), Type, 1);
    SetRecordWord(w.get(), SHOWby, 1);
    // Opening the View popup marks the current display type and sort order.
    OnMenuPopup(w.get(), w.popup(hvmenu), fake);
    ASSERT_TRUE(Checked(w.popup(hvmenu), IDM_ICONDISPLAY));
    // The command clears the marks of its own group, the display types, while the sort group's
    // mark stays.
    OnSysCommand(w.get(), IDM_FULLDISPLAY, false, fake);
    EXPECT_FALSE(Checked(w.popup(hvmenu), IDM_ICONDISPLAY));
    EXPECT_TRUE(Checked(w.popup(hvmenu), IDM_SORT_FIRST)) << "another group keeps its mark until the menu closes";
}

TEST_F(SysCommands, ARangeWhosePopupIsGoneIsPassedOn) {
    MenuWindow w(dir.path());
    GiveFont(w.get());
    SetRecordWord(w.get(), Type, 1);
    // All four popups are destroyed and their record words zeroed, leaving the commands' ranges
    // with no popup.
    for (RecordField field : {hvmenu, hfsmenu, hfstmenu, hfmenu}) {
        DestroyMenu(w.popup(field));
        SetRecordWord(w.get(), field, 0);
    }
    for (UINT command : {UINT(IDM_LISTDISPLAY), 20u, UINT(IDM_ITALIC), UINT(IDM_FACE_FIRST)})
        EXPECT_EQ(OnSysCommand(w.get(), command, false, fake), 1) << command;
    EXPECT_EQ(GetRecordWord(w.get(), Type), 1);
    EXPECT_EQ(GetRecordWord(w.get(), FontItalic), 0);
    EXPECT_TRUE(TakePosted(w.get()).empty());
    EXPECT_EQ(GetFileAttributesA(WindowFile().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(SysCommands, WysiwygOnTheMainWindowIsSavedAndExplained) {
    MenuWindow main(dir.path(), true);
    GiveFont(main.get());
    // The flag starts true, so the first press writes "N" and the second "Y".
    bWysiwyg = true;
    for (const char* expected : {"N", "Y"}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(OnSysCommand(main.get(), IDM_WYSIWYG, true, fake), 0);
        EXPECT_EQ(bWysiwyg, expected[0] == 'Y');
        EXPECT_EQ(IniValue(szIniFile, "DefFonts", "WYSIWYG"), expected);
        // The message box list is cleared at the end of each pass, so exactly one box belongs to
        // this press.
        ASSERT_EQ(World().boxes.size(), 1u);
        const FakeWorld::Box& box = World().boxes[0];
        EXPECT_EQ(box.owner, main.get());
        EXPECT_EQ(box.text, "The Font menu will reflect the change the next time TaRn is started!");
        EXPECT_EQ(box.caption, "Hello");
        EXPECT_EQ(box.flags, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
        EXPECT_EQ(TakePosted(main.get()), std::vector<std::string>{"font"});
        World().boxes.clear();
    }
}

TEST_F(SysCommands, AFaceIsChosenForTheWindowOrAsTheDefault) {
    // At least two faces are needed, so that position 1 exists.
    ASSERT_GE(FaceCount(), 2);
    const UINT second = IDM_FACE_FIRST + 1;
    const std::string name = FaceAt(1)->enumLogFont.elfLogFont.lfFaceName;
    // These cases use RealMenuServices rather than the fake.
    MenuServices real = RealMenuServices();
    {
        MenuWindow w(dir.path());
        GiveFont(w.get());
        SetRecordWord(w.get(), FaceIndex, IDM_FACE_FIRST);
        EXPECT_EQ(OnSysCommand(w.get(), second, false, real), 0);
        // FaceIndex keeps the command id itself, IDM_FACE_FIRST + 1, and not the position.
        EXPECT_EQ(GetRecordWord(w.get(), FaceIndex), static_cast<RecordWord>(second));
        EXPECT_EQ(std::string(FontOf(w.get()).lfFaceName), name);
        EXPECT_EQ(IniValue(WindowFile(), "Fonts", "FaceName"), name);
        EXPECT_EQ(TakePosted(w.get()), std::vector<std::string>{"font"});
        EXPECT_STRNE(szDefaultFace, name.c_str()) << "a directory window leaves the default face";
    }
    {
        MenuWindow main(dir.path(), true);
        GiveFont(main.get());
        EXPECT_EQ(OnSysCommand(main.get(), second, true, real), 0);
        EXPECT_EQ(IniValue(szIniFile, "DefFonts", "FaceName"), name);
        EXPECT_STREQ(szDefaultFace, name.c_str());
    }
    {
        MenuWindow w(dir.path());
        GiveFont(w.get());
        SetRecordWord(w.get(), FaceIndex, IDM_FACE_FIRST);
        // One past the last face: with FaceCount() of 5, IDM_FACE_FIRST + 5 names no face, so the
        // command is passed on with 1 and FaceIndex keeps its value.
        const UINT missing = static_cast<UINT>(IDM_FACE_FIRST + FaceCount());
        EXPECT_EQ(OnSysCommand(w.get(), missing, false, real), 1) << "no face at that position";
        EXPECT_EQ(GetRecordWord(w.get(), FaceIndex), IDM_FACE_FIRST);
        EXPECT_TRUE(TakePosted(w.get()).empty());
    }
}

TEST_F(SysCommands, FlashBackLaunchesFilesAndOpensDirectories) {
    // Each run has a path and a kind; kind 0 is opened as a directory and recorded, and any other
    // kind is launched.
    World().runs = {MakeRun("c:\\tools\\app.exe", 1), MakeRun("c:\\docs", 0), MakeRun("c:\\odd.txt", 7)};
    MenuWindow w(dir.path());
    EXPECT_EQ(OnSysCommand(w.get(), IDM_FLASHBACK_FIRST, false, fake), 0);
    EXPECT_EQ(World().launched, std::vector<std::string>{"c:\\tools\\app.exe"});
    // The launch put a record on top: position 1 is now the launched file again.
    World().runs.erase(World().runs.begin());

    EXPECT_EQ(OnSysCommand(w.get(), IDM_FLASHBACK_FIRST + 1, false, fake), 0);
    EXPECT_EQ(World().opened, std::vector<std::string>{"c:\\docs"});
    EXPECT_EQ(World().recorded, std::vector<std::string>{"c:\\docs"});
    EXPECT_EQ(World().recordedKinds, std::vector<int>{0});

    EXPECT_EQ(OnSysCommand(w.get(), IDM_FLASHBACK_FIRST + 2, false, fake), 0);
    EXPECT_EQ(World().launched.back(), "c:\\odd.txt") << "any kind but 0 is launched";

    const size_t launches = World().launched.size();
    // Position 4 lies past every entry, as does IDM_FLASHBACK_LAST, so both return 1 and neither
    // launches nor opens.
    EXPECT_EQ(OnSysCommand(w.get(), IDM_FLASHBACK_FIRST + 4, false, fake), 1) << "past the list";
    EXPECT_EQ(OnSysCommand(w.get(), IDM_FLASHBACK_LAST, false, fake), 1);
    EXPECT_EQ(World().launched.size(), launches);
    EXPECT_EQ(World().opened.size(), 1u);
}

TEST_F(SysCommands, ProgramCommands) {
    MenuWindow w(dir.path(), true);
    // A result of 1 comes back both for commands acted on here, such as About, Run, Exit and
    // Restart, and for ones left alone, so only the World() counts show which happened. Exit
    // reports false and Restart true.
    struct Case { UINT command; int result; int about, run; std::vector<bool> exits; size_t boxes; } cases[] = {
        {IDM_SYS_ABOUT, 1, 1, 0, {}, 0},
        {IDM_SYS_HELP, 0, 0, 0, {}, 0},
        {IDM_SYS_SPARE_FIRST, 0, 0, 0, {}, 0},
        {IDM_SYS_SPARE_LAST, 0, 0, 0, {}, 0},
        {IDM_SYS_EXITWIN, 1, 0, 0, {false}, 0},
        {IDM_SYS_RESTART, 1, 0, 0, {true}, 0},
        {IDM_SYS_RUN, 1, 0, 1, {}, 0},
        {SC_MOVE, 1, 0, 0, {}, 0},
        {SC_CLOSE, 1, 0, 0, {}, 0},
        {0, 1, 0, 0, {}, 0},
        {90, 1, 0, 0, {}, 0},
        {IDM_FLASHBACK_LAST + 1, 1, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        // A new fake for each row; the expected counts are for that command alone.
        fake = MakeFakeServices();
        EXPECT_EQ(OnSysCommand(w.get(), c.command, true, fake), c.result);
        EXPECT_EQ(World().aboutBoxes, c.about);
        EXPECT_EQ(World().runDialogs, c.run);
        EXPECT_EQ(World().exits, c.exits);
        ASSERT_EQ(World().boxes.size(), c.boxes);
    }
    fake = MakeFakeServices();
    // Help is checked apart from the table, by the owner it records.
    EXPECT_EQ(OnSysCommand(w.get(), IDM_SYS_HELP, true, fake), 0);
    EXPECT_EQ(World().helpOwners, std::vector<HWND>{w.get()}) << "Help shows the help window";
    EXPECT_TRUE(World().boxes.empty());
}

// The help text comes from the resources whole, with CR LF line ends for the
// window's editor, and the window shows it.
TEST_F(SysCommands, HelpShowsTheCompiledHelpText) {
    const std::string text = HelpText();
    ASSERT_FALSE(text.empty());
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // that sentence.
    EXPECT_EQ(text.rfind("Double-click a drive icon", 0), 0u) << text.substr(0, 60);
    EXPECT_NE(text.find("Shift+click"), std::string::npos);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare line feed at " << i;
        }
        if (text[i] == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare CR at " << i;
        }
    }

    // The real window: its editor holds the text; the test closes it.
    static std::string shown;
    shown.clear();
    // A thread timer with no window fires only from a message loop that dispatches it, here the
    // loop of the help window ShowHelp opens; the callback reads the editor's text and posts
    // IDC_OK to close it.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        HWND box = FindWindowA(nullptr, "TaRn Help");
        if (!box) return;
        // The help text must fit in 8191 characters, or `shown` comes back cut and the comparison
        // fails.
        char buffer[8192] = "";
        GetDlgItemTextA(box, IDC_HELP_TEXT, buffer, sizeof buffer);
        shown = buffer;
        PostMessageA(box, WM_COMMAND, IDC_OK, 0);
    });
    ShowHelp(nullptr);
    EXPECT_EQ(shown, text);
}

// Wine reports the items of the system menu's popups as WM_MENUCOMMAND with
// the popup and the item's position.
TEST_F(SysCommands, AMenuCommandIsTheItemAtItsPosition) {
    World().runs = {MakeRun("c:\\tools\\app.exe", 1), MakeRun("c:\\docs", 0)};
    MenuWindow w(dir.path());
    GiveFont(w.get());
    SetRecordWord(w.get(), Type, 1);
    SetRecordWord(w.get(), SHOWby, 1);

    // View: "List Display" is the second item, "Sort By Date" the eighteenth.
    EXPECT_EQ(OnMenuCommand(w.get(), w.popup(hvmenu), 1, false, fake), 0);
    EXPECT_EQ(GetRecordWord(w.get(), Type), 0);
    EXPECT_EQ(OnMenuCommand(w.get(), w.popup(hvmenu), 17, false, fake), 0);
    EXPECT_EQ(GetRecordWord(w.get(), SHOWby), 3);
    EXPECT_EQ(IniValue(WindowFile(), "Display", "SHOWby"), "3");
    // Size: the fourth item is 12 points.
    EXPECT_EQ(OnMenuCommand(w.get(), w.popup(hfsmenu), 3, false, fake), 0);
    EXPECT_EQ(GetRecordWord(w.get(), FontSize), 12);
    // Style: "Bold" is the eleventh item of a directory window's popup.
    EXPECT_EQ(OnMenuCommand(w.get(), w.popup(hfstmenu), 10, false, fake), 0);
    EXPECT_EQ(GetRecordWord(w.get(), FontWeight), 700);
    // FlashBack: the popup was emptied when the menu closed; the position
    // still names the entry.
    EXPECT_EQ(GetMenuItemCount(w.popup(hbkmenu)), 0);
    EXPECT_EQ(OnMenuCommand(w.get(), w.popup(hbkmenu), 1, false, fake), 0);
    EXPECT_EQ(World().opened, std::vector<std::string>{"c:\\docs"});

    // A separator, a position past the items, another popup: not ours.
    TakePosted(w.get());
    const RecordWord type = GetRecordWord(w.get(), Type);
    // Position 3 is a separator and 40 lies past the items; both return 1.
    EXPECT_EQ(OnMenuCommand(w.get(), w.popup(hvmenu), 3, false, fake), 1);
    EXPECT_EQ(OnMenuCommand(w.get(), w.popup(hvmenu), 40, false, fake), 1);
    EXPECT_EQ(OnMenuCommand(w.get(), w.popup(homenu), 0, false, fake), 1) << "the View popup's own item";
    HMENU foreign = CreatePopupMenu();
    AppendMenuA(foreign, MF_STRING, IDM_LISTDISPLAY, "List");
    // The foreign popup holds IDM_LISTDISPLAY, yet it is refused: the popup handle, not the item
    // id, decides.
    EXPECT_EQ(OnMenuCommand(w.get(), foreign, 0, false, fake), 1);
    EXPECT_EQ(OnMenuCommand(w.get(), nullptr, 0, false, fake), 1);
    DestroyMenu(foreign);
    EXPECT_EQ(GetRecordWord(w.get(), Type), type);
    EXPECT_TRUE(TakePosted(w.get()).empty());
}

TEST_F(SysCommands, AFaceChosenByPositionAfterThePopupWasEmptied) {
    // Position 2 needs three faces.
    ASSERT_GE(FaceCount(), 3);
    MenuServices real = RealMenuServices();
    MenuWindow w(dir.path());
    GiveFont(w.get());
    // The Face popup is filled and then closed, which empties it; position 2 still picks face 2,
    // stored as IDM_FACE_FIRST + 2.
    OnMenuPopup(w.get(), w.popup(hfmenu), real);
    OnMenuClosed(w.get());
    EXPECT_EQ(OnMenuCommand(w.get(), w.popup(hfmenu), 2, false, real), 0);
    EXPECT_EQ(GetRecordWord(w.get(), FaceIndex), IDM_FACE_FIRST + 2);
    EXPECT_EQ(IniValue(WindowFile(), "Fonts", "FaceName"), FaceAt(2)->enumLogFont.elfLogFont.lfFaceName);
}

}  // namespace

// The options and FlashBack popups on real menus: their items, the check
// marks put when a popup opens and taken off when the menu closes, the Font
// and FlashBack popups filled in columns and emptied again.
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>
#include "dirwindows.h"
#include "keep.h"
#include "menufixture.h"
#include "menus/menus.h"
#include "recordwindow.h"
#include "pictures/faces.h"
#include "resources/dialogs.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "tempdir.h"

using namespace menus_test;

namespace {

// Separators come back with empty text, so they are shown as a dash to keep the expected lists
// readable.
std::vector<std::string> TextsOf(HMENU menu) {
    std::vector<std::string> texts;
    for (const MenuItem& item : ItemsOf(menu)) texts.push_back(item.state & MF_SEPARATOR ? "-" : item.text);
    return texts;
}

// Fields are written in list order, so a field named twice keeps its last value.
void SetOptions(HWND w, std::initializer_list<std::pair<RecordField, RecordWord>> fields) {
    for (const auto& field : fields) SetRecordWord(w, field.first, field.second);
}

class Popups : public ::testing::Test {
protected:
    // ASSERT in SetUp skips the test body when the directory window objects cannot be set up; dir
    // gives each test a directory to title its windows with.
    void SetUp() override { ASSERT_TRUE(SetUpDirectoryWindowObjects()); }
    TempDir dir;
};

// The Options popup's four items open the record's View, Size, Style and Font popups; Font and
// FlashBack stay empty until they open.
TEST_F(Popups, OptionsPopupHoldsTheFourPopupsWithTheirItems) {
    MenuWindow w(dir.path());
    HMENU options = w.popup(homenu);
    ASSERT_TRUE(IsMenu(options));
    EXPECT_EQ(TextsOf(options), (std::vector<std::string>{"View", "Size", "Style", "Font"}));
    EXPECT_EQ(GetSubMenu(options, 0), w.popup(hvmenu));
    EXPECT_EQ(GetSubMenu(options, 1), w.popup(hfsmenu));
    EXPECT_EQ(GetSubMenu(options, 2), w.popup(hfstmenu));
    EXPECT_EQ(GetSubMenu(options, 3), w.popup(hfmenu));
    EXPECT_TRUE(IsMenu(w.popup(hbkmenu)));
    EXPECT_EQ(GetMenuItemCount(w.popup(hfmenu)), 0) << "the faces come when it opens";
    EXPECT_EQ(GetMenuItemCount(w.popup(hbkmenu)), 0);

    EXPECT_EQ(TextsOf(w.popup(hvmenu)),
              (std::vector<std::string>{"Icon Display", "List Display", "Full Display", "-", "Full Names",
                                        "Descriptions (EXE)", "-", "Internal small", "Actual Icons", "Small", "Large",
                                        "-", "Inc. DLL's", "Inc. Un-Assoc", "-", "Sort By Name", "Sort By .Ext",
                                        "Sort By Date", "Sort By Size", "Not Sorted"}));
    // Separators are dropped, so the ids follow the commands: 65, 66, 64 for icon, list and full
    // display, 79 and 80 for full names and descriptions, 75 to 78 for pictures, 68 and 69 for the
    // filters and 70 to 74 for sorting.
    std::vector<UINT> viewIds;
    for (const MenuItem& item : ItemsOf(w.popup(hvmenu)))
        if (!(item.state & MF_SEPARATOR)) viewIds.push_back(item.id);
    EXPECT_EQ(viewIds, (std::vector<UINT>{65, 66, 64, 79, 80, 75, 76, 77, 78, 68, 69, 70, 71, 72, 73, 74}));

    std::vector<MenuItem> sizes = ItemsOf(w.popup(hfsmenu));
    ASSERT_EQ(sizes.size(), 17u);
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The sizes run 6 to 38 in steps of 2 with id points + 10: item 0 is 6 with id 16, item 16
        // is 38 with id 48.
        const int points = 6 + 2 * static_cast<int>(i);
        EXPECT_EQ(sizes[i].text, std::to_string(points));
        EXPECT_EQ(sizes[i].id, static_cast<UINT>(points + 10));
    }

    EXPECT_EQ(TextsOf(w.popup(hfstmenu)),
              (std::vector<std::string>{"Italic", "Underline", "Strike Out", "-", "Thin", "Extra Light", "Light",
                                        "Normal", "Medium", "Semi Bold", "Bold", "Extra Bold", "Heavy"}));
    std::vector<MenuItem> styles = ItemsOf(w.popup(hfstmenu));
    // Italic is 50, Thin at position 4 follows the separator as 54, and Heavy ends the popup at
    // 62.
    EXPECT_EQ(styles[0].id, 50u);
    EXPECT_EQ(styles[4].id, 54u);
    EXPECT_EQ(styles.back().id, 62u);
}

// Wine delivers the items of the system menu's popups as WM_COMMAND unless
// the popups notify by position.
TEST_F(Popups, EveryPopupNotifiesByPosition) {
    MenuWindow w(dir.path());
    // Each of the six popups in the record is checked, the options popup included.
    for (RecordField field : {homenu, hvmenu, hfsmenu, hfstmenu, hfmenu, hbkmenu}) {
        MENUINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIM_STYLE;
        ASSERT_TRUE(GetMenuInfo(w.popup(field), &info)) << field;
        EXPECT_TRUE(info.dwStyle & MNS_NOTIFYBYPOS) << field;
    }
}

// Only a main window gets the WYSIWYG item and a separator at the top, which moves Italic to
// position 2.
TEST_F(Popups, TheMainWindowAlsoOffersTheWysiwygFontList) {
    MenuWindow main(dir.path(), true);
    std::vector<std::string> texts = TextsOf(main.popup(hfstmenu));
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "WYSIWYG Font list");
    EXPECT_EQ(texts[1], "-");
    EXPECT_EQ(texts[2], "Italic");
    EXPECT_EQ(GetMenuItemID(main.popup(hfstmenu), 0), static_cast<UINT>(IDM_WYSIWYG));
}

// One record and the checks expected in each popup, in menu order since CheckedIds keeps that
// order.
struct MarkCase {
    const char* name;
    std::initializer_list<std::pair<RecordField, RecordWord>> fields;
    std::vector<UINT> view, size, style;
    bool descriptionsGrayed;
};

TEST_F(Popups, OpeningMarksTheRecordAndClosingTakesEveryMarkOff) {
    // The ids follow from the fields: icon 1 checks 75 + 1 = 76, showBy 4 checks 70 + 3 = 73, size
    // 38 checks 48 and weight 700 checks 54 + 6 = 60. Size 13 and weight 550 match no item. An
    // empty record reads every field as 0, giving list display and internal pictures with no sort,
    // size or weight mark.
    const MarkCase cases[] = {
        {"icon display, actual icons, by name, 12 normal",
         {{Type, 1}, {Icon, 1}, {SHOWby, 1}, {FontSize, 12}, {FontWeight, 400}},
         {65, 76, 70}, {22}, {57}, false},
        {"list display, full names, filters, by size, 38 bold italic",
         {{Type, 0}, {SHOWlong, 1}, {SHOWlongexe, 1}, {Icon, 3}, {SHOWdll, 1}, {SHOWassoc, 1}, {SHOWby, 4},
          {FontSize, 38}, {FontWeight, 700}, {FontItalic, 1}, {FontStrikeout, 1}},
         {66, 79, 80, 78, 68, 69, 73}, {48}, {50, 52, 60}, true},
        {"full display, descriptions only, unknown weight and size",
         {{Type, 2}, {SHOWlongexe, 1}, {Icon, 0}, {SHOWby, 5}, {FontSize, 13}, {FontWeight, 550}, {FontUnderline, 1}},
         {64, 80, 75, 74}, {}, {51}, false},
        {"an empty record: list display, internal pictures",
         {}, {66, 75}, {}, {}, false},
    };
    // The fakes are made once; each row gets a fresh window.
    MenuServices fake = MakeFakeServices();
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWindow w(dir.path());
        SetOptions(w.get(), c.fields);
        HMENU view = w.popup(hvmenu), size = w.popup(hfsmenu), style = w.popup(hfstmenu);
        // Each of the window's own popups answers 1.
        EXPECT_EQ(OnMenuPopup(w.get(), view, fake), 1);
        EXPECT_EQ(OnMenuPopup(w.get(), size, fake), 1);
        EXPECT_EQ(OnMenuPopup(w.get(), style, fake), 1);
        EXPECT_EQ(CheckedIds(view), c.view);
        EXPECT_EQ(CheckedIds(size), c.size);
        EXPECT_EQ(CheckedIds(style), c.style);
        EXPECT_EQ(Grayed(view, IDM_SHOWLONGEXE), c.descriptionsGrayed);

        // One close clears the marks on every popup and enables the descriptions item again.
        EXPECT_EQ(OnMenuClosed(w.get()), 1);
        EXPECT_TRUE(CheckedIds(view).empty());
        EXPECT_TRUE(CheckedIds(size).empty());
        EXPECT_TRUE(CheckedIds(style).empty());
        EXPECT_FALSE(Grayed(view, IDM_SHOWLONGEXE)) << "enabled again when the menu closes";
    }
}

// The second opening must clear the first marks: 65, 76 and 70 from the first record would
// otherwise remain beside 64, 77 and 72, and descriptions would stay grayed.
TEST_F(Popups, ReopeningShowsTheCurrentRecordNeverAStaleMark) {
    MenuServices fake = MakeFakeServices();
    MenuWindow w(dir.path());
    HMENU view = w.popup(hvmenu);
    SetOptions(w.get(), {{Type, 1}, {SHOWlong, 1}, {Icon, 1}, {SHOWby, 1}});
    OnMenuPopup(w.get(), view, fake);
    // Opened again without a closing in between, after the record changed.
    SetOptions(w.get(), {{Type, 2}, {SHOWlong, 0}, {Icon, 2}, {SHOWby, 3}});
    OnMenuPopup(w.get(), view, fake);
    EXPECT_EQ(CheckedIds(view), (std::vector<UINT>{64, 77, 72}));
    EXPECT_FALSE(Grayed(view, IDM_SHOWLONGEXE));
}

TEST_F(Popups, OtherPopupsAreNotTheirs) {
    MenuServices fake = MakeFakeServices();
    MenuWindow w(dir.path());
    MenuWindow other(dir.path());
    HMENU foreign = CreatePopupMenu();
    // Only popups in this window's record answer 1: a new menu, another window's View popup, the
    // system menu and null all give 0.
    EXPECT_EQ(OnMenuPopup(w.get(), foreign, fake), 0);
    EXPECT_EQ(OnMenuPopup(w.get(), other.popup(hvmenu), fake), 0) << "another window's popup";
    EXPECT_EQ(OnMenuPopup(w.get(), GetSystemMenu(w.get(), FALSE), fake), 0);
    EXPECT_EQ(OnMenuPopup(w.get(), nullptr, fake), 0);
    DestroyMenu(foreign);

    // Without its record a window has no popups.
    HWND bare = MakeRecordWindow("C:\\ ", false);
    // Closing still answers 1 on a window without a record.
    EXPECT_EQ(OnMenuPopup(bare, w.popup(hvmenu), fake), 0);
    EXPECT_EQ(OnMenuClosed(bare), 1);
    DestroyWindow(bare);
}

// Every third face has a picture; the columns hold c items.
TEST_F(Popups, FontPopupListsEveryFaceInColumns) {
    const int c = 5;
    // The counts fill one column, spill one item into a second, fill two, and reach three columns.
    for (int count : {c, c + 1, 2 * c, 3 * c}) {
        SCOPED_TRACE(testing::Message() << count << " faces");
        MenuServices fake = MakeFakeServices();
        World().perColumn = c;
        // One monochrome bitmap is shared by faces 1, 4, 7 and so on.
        HBITMAP picture = CreateBitmap(20, 10, 1, 1, nullptr);
        for (int i = 0; i < count; ++i)
            World().faces.push_back(MakeFace(("Face" + std::to_string(i)).c_str(), i % 3 == 1 ? picture : nullptr));
        MenuWindow w(dir.path());
        // The last face is checked, so the mark is not simply on the first item.
        SetRecordWord(w.get(), FaceIndex, IDM_FACE_FIRST + count - 1);
        HMENU font = w.popup(hfmenu);

        // Twice: a second opening replaces the items rather than adding to them.
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_EQ(OnMenuPopup(w.get(), font, fake), 1);
            std::vector<MenuItem> items = ItemsOf(font);
            ASSERT_EQ(static_cast<int>(items.size()), count);
            for (int i = 0; i < count; ++i) {
                const MenuItem& item = items[static_cast<size_t>(i)];
                EXPECT_EQ(item.id, static_cast<UINT>(IDM_FACE_FIRST + i));
                // A menu break starts each column of c items: items 0, 5 and 10 when c is 5.
                EXPECT_EQ((item.state & MF_MENUBREAK) != 0, i % c == 0) << "item " << i;
                EXPECT_EQ((item.state & MF_BITMAP) != 0, i % 3 == 1) << "item " << i;
                // Bitmap items have no text in ItemsOf, so only named faces compare text.
                if (i % 3 != 1) {
                    EXPECT_EQ(item.text, "Face" + std::to_string(i));
                }
            }
            EXPECT_EQ(CheckedIds(font), (std::vector<UINT>{static_cast<UINT>(IDM_FACE_FIRST + count - 1)}));
        }
        OnMenuClosed(w.get());
        EXPECT_EQ(GetMenuItemCount(font), 0);
        EXPECT_NE(GetObjectType(picture), 0u) << "the picture is the face list's, not the menu's";
        // The test made the bitmap, so it deletes it once the menu is done with it.
        DeleteObject(picture);
    }
}

TEST_F(Popups, FlashBackPopupShowsAtMostTwoColumns) {
    const int c = 4;
    for (int count : {c, c + 1, 2 * c, 3 * c}) {
        SCOPED_TRACE(testing::Message() << count << " entries");
        MenuServices fake = MakeFakeServices();
        World().perColumn = c;
        // Odd entries have kind 1 and show as File, even ones kind 0 and show as Dir.
        for (int i = 0; i < count; ++i)
            World().runs.push_back(MakeRun(("c:\\run" + std::to_string(i)).c_str(), i % 2));
        MenuWindow w(dir.path());
        HMENU flashBack = w.popup(hbkmenu);
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_EQ(OnMenuPopup(w.get(), flashBack, fake), 1);
            std::vector<MenuItem> items = ItemsOf(flashBack);
            // At most two columns are shown: with c = 4, 12 entries show 8.
            const int shown = count > 2 * c ? 2 * c : count;
            ASSERT_EQ(static_cast<int>(items.size()), shown);
            for (int i = 0; i < shown; ++i) {
                const MenuItem& item = items[static_cast<size_t>(i)];
                EXPECT_EQ(item.id, static_cast<UINT>(IDM_FLASHBACK_FIRST + i));
                EXPECT_EQ((item.state & MF_MENUBREAK) != 0, i % c == 0) << "item " << i;
                EXPECT_EQ(item.text, std::string(i % 2 ? "File" : "Dir") + " c:\\run" + std::to_string(i));
            }
        }
        OnMenuClosed(w.get());
        EXPECT_EQ(GetMenuItemCount(flashBack), 0);
    }
}

TEST_F(Popups, FlashBackItemsShowThePictureElseTheTextElseTheName) {
    MenuServices fake = MakeFakeServices();
    HBITMAP picture = CreateBitmap(30, 10, 1, 1, nullptr);
    // The entries test each choice in turn: a picture wins, text is shown before the name, kind 0
    // reads Dir and kind 7 reads File.
    World().runs = {MakeRun("c:\\tools\\app.exe", 1, "", picture),
                    MakeRun("c:\\tools\\app.exe x", 1, "Application x"),
                    MakeRun("c:\\docs", 0, ""),
                    MakeRun("c:\\odd", 7, "")};
    // A record whose fields fill their whole arrays is still shown, cut in
    // its middle to 40 characters so that the popup fits beside its menu.
    RunFileRecord full = MakeRun("", 1);
    // The name array is filled to its end with no terminating null.
    std::fill(std::begin(full.name), std::end(full.name), 'n');
    World().runs.push_back(full);
    MenuWindow w(dir.path());
    OnMenuPopup(w.get(), w.popup(hbkmenu), fake);
    std::vector<MenuItem> items = ItemsOf(w.popup(hbkmenu));
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[0].state & MF_BITMAP);
    EXPECT_EQ(items[1].text, "File Application x");
    EXPECT_EQ(items[2].text, "Dir c:\\docs");
    EXPECT_EQ(items[3].text, "File c:\\odd") << "any kind but 0 is a file";
    // 40 characters in all: 5 for the prefix, 14 from the front, 3 dots and 18 from the end.
    EXPECT_EQ(items[4].text, "File " + std::string(14, 'n') + "..." + std::string(18, 'n'));
    OnMenuClosed(w.get());
    DeleteObject(picture);
}

TEST_F(Popups, RealFacesShowAsPicturesWithWysiwygAndAsNamesWithout) {
    Keep<bool> keepWysiwyg(bWysiwyg);
    // These services use the real face list instead of the fakes.
    MenuServices real = RealMenuServices();
    for (bool wysiwyg : {true, false}) {
        SCOPED_TRACE(wysiwyg ? "WYSIWYG" : "names");
        bWysiwyg = wysiwyg;
        // Faces are enumerated again after each flip, since whether the popup shows pictures is
        // expected to follow the flag.
        EnumerateFaces(GetDesktopWindow());
        ASSERT_GT(FaceCount(), 0);
        MenuWindow w(dir.path());
        SetRecordWord(w.get(), FaceIndex, IDM_FACE_FIRST);
        OnMenuPopup(w.get(), w.popup(hfmenu), real);
        std::vector<MenuItem> items = ItemsOf(w.popup(hfmenu));
        ASSERT_EQ(static_cast<int>(items.size()), FaceCount());
        int pictures = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const FaceRecord* face = FaceAt(static_cast<int>(i));
            EXPECT_EQ((items[i].state & MF_BITMAP) != 0, face->hbitfont != nullptr);
            if (face->hbitfont) ++pictures;
            if (!wysiwyg) {
                EXPECT_EQ(items[i].text, face->enumLogFont.elfLogFont.lfFaceName);
            }
        }
        // With WYSIWYG at least one face has a picture; without it none does.
        EXPECT_EQ(pictures > 0, wysiwyg);
        EXPECT_TRUE(Checked(w.popup(hfmenu), IDM_FACE_FIRST));
        OnMenuClosed(w.get());
    }
    // Leaves the face list enumerated with WYSIWYG on for later tests.
    bWysiwyg = true;
    EnumerateFaces(GetDesktopWindow());
}

TEST_F(Popups, MeasuredColumnsFollowTheScreen) {
    MenuWindow w(dir.path());
    const int perColumn = MeasureItemsPerColumn(w.get());
    // A zero cyScreen falls back to the system's screen height.
    const int screen = cyScreen ? cyScreen : GetSystemMetrics(SM_CYSCREEN);
    // The count must be more than one item yet below the screen height in pixels.
    EXPECT_GT(perColumn, 1);
    EXPECT_LT(perColumn, screen);
}

}  // namespace

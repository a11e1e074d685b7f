// The decisions behind the options popups, as tables: which items carry a
// check mark for a window's options, what each option command changes and
// saves, and how many items the long popups show per column.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "menus/options.h"
#include "resources/dialogs.h"

namespace {

// Options as a window reads them at the built-in defaults: Icon Display,
// actual icons, sorted by name, 12 points, normal weight, face 100.
OptionValues Defaults() {
    OptionValues v{};
    v.faceIndex = IDM_FACE_FIRST;
    v.fontSize = 12;
    v.fontWeight = 400;
    v.type = 1;
    v.icon = 1;
    v.showBy = 1;
    return v;
}

// Starts from Defaults and lets one lambda change fields, so each case names only what differs;
// for example setting type to 2 gives full display with everything else at its default.
template <typename F> OptionValues With(F change) {
    OptionValues v = Defaults();
    change(v);
    return v;
}

// Checks are compared as sorted lists, so the order ChecksFor returns does not matter but a
// duplicated id still does.
std::vector<UINT> Sorted(std::vector<UINT> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// One row: the popup asked about, the options, and the commands expected to carry a check mark and
// to be grayed.
struct ChecksCase {
    const char* name;
    OptionsPopup popup;
    OptionValues values;
    std::vector<UINT> checked;
    std::vector<UINT> grayed;
};

// The rows show how values map to items: a size of n points checks n + IDM_SIZE_OFFSET (38 gives
// 48); weights in steps of 100 from 100 check IDM_WEIGHT_FIRST upward (400 gives FIRST + 3, 700
// gives FIRST + 6); a weight between steps, 0 or 1000 checks nothing. Any nonzero style flag
// checks its item, as underline 2 shows.
TEST(MenuChecks, FollowTheRecord) {
    // In the View rows icon n checks IDM_PICTURE_FIRST + n and showBy n checks IDM_SORT_FIRST + n
    // - 1, so icon 4 and showBy 0 check neither. A display type outside 0 to 2 falls back to list
    // display. Descriptions are grayed only when full names are on as well, and the WYSIWYG item
    // is checked only when mainWindow is set.
    const ChecksCase cases[] = {
        {"defaults: icon display, actual icons, by name", OptionsPopup::View, Defaults(),
         {IDM_ICONDISPLAY, IDM_PICTURE_FIRST + 1, IDM_SORT_FIRST}, {}},
        {"list display", OptionsPopup::View, With([](OptionValues& v) { v.type = 0; }),
         {IDM_LISTDISPLAY, IDM_PICTURE_FIRST + 1, IDM_SORT_FIRST}, {}},
        {"full display", OptionsPopup::View, With([](OptionValues& v) { v.type = 2; }),
         {IDM_FULLDISPLAY, IDM_PICTURE_FIRST + 1, IDM_SORT_FIRST}, {}},
        {"an unknown display shows as list display", OptionsPopup::View, With([](OptionValues& v) { v.type = 7; }),
         {IDM_LISTDISPLAY, IDM_PICTURE_FIRST + 1, IDM_SORT_FIRST}, {}},
        {"full names gray the descriptions", OptionsPopup::View,
         With([](OptionValues& v) { v.showLong = 1; v.showLongExe = 1; }),
         {IDM_ICONDISPLAY, IDM_SHOWLONG, IDM_SHOWLONGEXE, IDM_PICTURE_FIRST + 1, IDM_SORT_FIRST}, {IDM_SHOWLONGEXE}},
        {"descriptions alone stay enabled", OptionsPopup::View, With([](OptionValues& v) { v.showLongExe = 1; }),
         {IDM_ICONDISPLAY, IDM_SHOWLONGEXE, IDM_PICTURE_FIRST + 1, IDM_SORT_FIRST}, {}},
        {"filters, internal pictures, not sorted", OptionsPopup::View,
         With([](OptionValues& v) { v.showDll = 1; v.showAssoc = 3; v.icon = 0; v.showBy = 5; }),
         {IDM_ICONDISPLAY, IDM_SHOWDLL, IDM_SHOWASSOC, IDM_PICTURE_FIRST, IDM_SORT_LAST}, {}},
        {"large pictures by size", OptionsPopup::View, With([](OptionValues& v) { v.icon = 3; v.showBy = 4; }),
         {IDM_ICONDISPLAY, IDM_PICTURE_LAST, IDM_SORT_FIRST + 3}, {}},
        {"picture size and order out of range mark nothing", OptionsPopup::View,
         With([](OptionValues& v) { v.icon = 4; v.showBy = 0; }), {IDM_ICONDISPLAY}, {}},
        {"size 12", OptionsPopup::Size, Defaults(), {12 + IDM_SIZE_OFFSET}, {}},
        {"size 38", OptionsPopup::Size, With([](OptionValues& v) { v.fontSize = 38; }), {48}, {}},
        {"size far out of range", OptionsPopup::Size, With([](OptionValues& v) { v.fontSize = 2000; }), {}, {}},
        {"normal weight", OptionsPopup::Style, Defaults(), {IDM_WEIGHT_FIRST + 3}, {}},
        {"thin", OptionsPopup::Style, With([](OptionValues& v) { v.fontWeight = 100; }), {IDM_WEIGHT_FIRST}, {}},
        {"heavy", OptionsPopup::Style, With([](OptionValues& v) { v.fontWeight = 900; }), {IDM_WEIGHT_LAST}, {}},
        {"a weight between the items", OptionsPopup::Style, With([](OptionValues& v) { v.fontWeight = 450; }), {}, {}},
        {"weight 0", OptionsPopup::Style, With([](OptionValues& v) { v.fontWeight = 0; }), {}, {}},
        {"weight 1000", OptionsPopup::Style, With([](OptionValues& v) { v.fontWeight = 1000; }), {}, {}},
        {"every flag", OptionsPopup::Style,
         With([](OptionValues& v) { v.fontItalic = 1; v.fontUnderline = 2; v.fontStrikeout = 1; v.fontWeight = 700; }),
         {IDM_ITALIC, IDM_UNDERLINE, IDM_STRIKEOUT, IDM_WEIGHT_FIRST + 6}, {}},
        {"WYSIWYG on the main window", OptionsPopup::Style,
         With([](OptionValues& v) { v.mainWindow = true; v.wysiwyg = true; }), {IDM_WYSIWYG, IDM_WEIGHT_FIRST + 3}, {}},
        {"WYSIWYG off on the main window", OptionsPopup::Style,
         With([](OptionValues& v) { v.mainWindow = true; v.wysiwyg = false; }), {IDM_WEIGHT_FIRST + 3}, {}},
        {"a directory window has no WYSIWYG item", OptionsPopup::Style,
         With([](OptionValues& v) { v.wysiwyg = true; }), {IDM_WEIGHT_FIRST + 3}, {}},
        {"face 105", OptionsPopup::Font, With([](OptionValues& v) { v.faceIndex = 105; }), {105}, {}},
        {"no face", OptionsPopup::Font, With([](OptionValues& v) { v.faceIndex = 0; }), {}, {}},
        {"a face index past the range", OptionsPopup::Font,
         With([](OptionValues& v) { v.faceIndex = IDM_FLASHBACK_FIRST; }), {}, {}},
    };
    // Every row runs through ChecksFor; the row's name tags any failure.
    for (const ChecksCase& c : cases) {
        const MenuChecks checks = ChecksFor(c.popup, c.values);
        EXPECT_EQ(Sorted(checks.checked), Sorted(c.checked)) << c.name;
        EXPECT_EQ(Sorted(checks.grayed), Sorted(c.grayed)) << c.name;
    }
}

// What ChangeFor should return for one command: which popup holds it, the record field and new
// value, the settings key and section it is saved under, the range of items to uncheck, and how
// the window redraws.
struct ChangeCase {
    UINT command;
    OptionValues values;
    ChangeKind kind;
    RecordField popup;
    RecordField field;
    RecordWord value;
    std::string key;
    OptionSection section;
    UINT uncheckFirst, uncheckLast;
    Redraw redraw;
};

TEST(OptionCommands, ChangeOneFieldAndKey) {
    const auto Fonts = OptionSection::Fonts;
    const auto Display = OptionSection::Display;
    const auto Font = Redraw::ReplaceFont;
    const auto Update = Redraw::UpdateWindow;
    const auto Field = ChangeKind::Field;
    // main has WYSIWYG on so IDM_WYSIWYG is expected to turn it off; italic has italic, DLLs and
    // full names on (full names as 5, any nonzero) so their commands are expected to toggle them
    // to 0.
    const OptionValues main = With([](OptionValues& v) { v.mainWindow = true; v.wysiwyg = true; });
    const OptionValues italic = With([](OptionValues& v) { v.fontItalic = 1; v.showDll = 1; v.showLong = 5; });
    // Size commands store command - 10 points (16 gives 6, 48 gives 38) and always carry the
    // uncheck range 22 to 22. Weight commands store 100 per step from IDM_WEIGHT_FIRST (FIRST + 6
    // gives 700) with no uncheck range. Display commands set Type 2, 1, 0 for full, icon and list;
    // sort commands store their position + 1 and picture commands their position. Command 67 and
    // IDM_VIEW_LAST are option commands that change nothing.
    const ChangeCase cases[] = {
        {16, Defaults(), Field, hfsmenu, FontSize, 6, "Size", Fonts, 22, 22, Font},
        {48, Defaults(), Field, hfsmenu, FontSize, 38, "Size", Fonts, 22, 22, Font},
        {IDM_SIZE_FIRST, Defaults(), Field, hfsmenu, FontSize, 5, "Size", Fonts, 22, 22, Font},
        {IDM_SIZE_LAST, Defaults(), Field, hfsmenu, FontSize, 39, "Size", Fonts, 22, 22, Font},
        {IDM_ITALIC, Defaults(), Field, hfstmenu, FontItalic, 1, "Italic", Fonts, IDM_ITALIC, IDM_ITALIC, Font},
        {IDM_ITALIC, italic, Field, hfstmenu, FontItalic, 0, "Italic", Fonts, IDM_ITALIC, IDM_ITALIC, Font},
        {IDM_UNDERLINE, Defaults(), Field, hfstmenu, FontUnderline, 1, "Underline", Fonts, IDM_UNDERLINE,
         IDM_UNDERLINE, Font},
        {IDM_STRIKEOUT, Defaults(), Field, hfstmenu, FontStrikeout, 1, "StrikeOut", Fonts, IDM_STRIKEOUT,
         IDM_STRIKEOUT, Font},
        {IDM_WEIGHT_FIRST, Defaults(), Field, hfstmenu, FontWeight, 100, "Weight", Fonts, 0, 0, Font},
        {IDM_WEIGHT_FIRST + 6, Defaults(), Field, hfstmenu, FontWeight, 700, "Weight", Fonts, 0, 0, Font},
        {IDM_WEIGHT_LAST, Defaults(), Field, hfstmenu, FontWeight, 900, "Weight", Fonts, 0, 0, Font},
        {IDM_WYSIWYG, main, ChangeKind::Wysiwyg, hfstmenu, RecordFieldCount, 0, "WYSIWYG", Fonts, IDM_WYSIWYG,
         IDM_WYSIWYG, Font},
        {IDM_STYLE_LAST, Defaults(), ChangeKind::FontOnly, hfstmenu, RecordFieldCount, 0, "", Fonts, 0, 0,
         Redraw::None},
        {IDM_FULLDISPLAY, Defaults(), Field, hvmenu, Type, 2, "Type", Display, IDM_FULLDISPLAY, IDM_LISTDISPLAY,
         Update},
        {IDM_ICONDISPLAY, Defaults(), Field, hvmenu, Type, 1, "Type", Display, IDM_FULLDISPLAY, IDM_LISTDISPLAY,
         Update},
        {IDM_LISTDISPLAY, Defaults(), Field, hvmenu, Type, 0, "Type", Display, IDM_FULLDISPLAY, IDM_LISTDISPLAY,
         Update},
        {IDM_SHOWDLL, Defaults(), Field, hvmenu, SHOWdll, 1, "SHOWdll", Display, IDM_SHOWDLL, IDM_SHOWDLL, Update},
        {IDM_SHOWDLL, italic, Field, hvmenu, SHOWdll, 0, "SHOWdll", Display, IDM_SHOWDLL, IDM_SHOWDLL, Update},
        {IDM_SHOWASSOC, Defaults(), Field, hvmenu, SHOWassoc, 1, "SHOWassoc", Display, IDM_SHOWASSOC, IDM_SHOWASSOC,
         Update},
        {IDM_SORT_FIRST, Defaults(), Field, hvmenu, SHOWby, 1, "SHOWby", Display, IDM_SORT_FIRST, IDM_SORT_LAST,
         Update},
        {IDM_SORT_FIRST + 2, Defaults(), Field, hvmenu, SHOWby, 3, "SHOWby", Display, IDM_SORT_FIRST, IDM_SORT_LAST,
         Update},
        {IDM_SORT_LAST, Defaults(), Field, hvmenu, SHOWby, 5, "SHOWby", Display, IDM_SORT_FIRST, IDM_SORT_LAST,
         Update},
        {IDM_PICTURE_FIRST, Defaults(), Field, hvmenu, Icon, 0, "Icon", Display, IDM_PICTURE_FIRST,
         IDM_PICTURE_LAST, Update},
        {IDM_PICTURE_LAST, Defaults(), Field, hvmenu, Icon, 3, "Icon", Display, IDM_PICTURE_FIRST, IDM_PICTURE_LAST,
         Update},
        {IDM_SHOWLONG, italic, Field, hvmenu, SHOWlong, 0, "SHOWlong", Display, IDM_SHOWLONG, IDM_SHOWLONG, Update},
        {IDM_SHOWLONGEXE, Defaults(), Field, hvmenu, SHOWlongexe, 1, "SHOWlongexe", Display, IDM_SHOWLONGEXE,
         IDM_SHOWLONGEXE, Update},
        {67, Defaults(), ChangeKind::Nothing, hvmenu, RecordFieldCount, 0, "", Fonts, 0, 0, Redraw::None},
        {IDM_VIEW_LAST, Defaults(), ChangeKind::Nothing, hvmenu, RecordFieldCount, 0, "", Fonts, 0, 0, Redraw::None},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        // ASSERT ends the whole test at the first row whose command IsOptionCommand rejects.
        ASSERT_TRUE(IsOptionCommand(c.command));
        const OptionChange change = ChangeFor(c.command, c.values);
        EXPECT_EQ(change.kind, c.kind);
        EXPECT_EQ(change.popup, c.popup);
        // Rows of kind Nothing or FontOnly check only kind and popup.
        if (c.kind != ChangeKind::Field && c.kind != ChangeKind::Wysiwyg) continue;
        // WYSIWYG rows skip field and value; the flip itself is tested separately below.
        if (c.kind == ChangeKind::Field) {
            EXPECT_EQ(change.field, c.field);
            EXPECT_EQ(change.value, c.value);
        }
        // A null key compares as the empty string.
        EXPECT_EQ(std::string(change.key ? change.key : ""), c.key);
        EXPECT_EQ(change.section, c.section);
        EXPECT_EQ(change.uncheckFirst, c.uncheckFirst);
        EXPECT_EQ(change.uncheckLast, c.uncheckLast);
        EXPECT_EQ(change.redraw, c.redraw);
    }
}

// On the main window the value is the opposite of the current flag; elsewhere the command only
// counts as a font change.
TEST(OptionCommands, WysiwygFlipsOnlyOnTheMainWindow) {
    OptionValues v = Defaults();
    v.mainWindow = true;
    v.wysiwyg = true;
    EXPECT_EQ(ChangeFor(IDM_WYSIWYG, v).value, 0);
    v.wysiwyg = false;
    EXPECT_EQ(ChangeFor(IDM_WYSIWYG, v).value, 1);
    v.mainWindow = false;
    EXPECT_EQ(ChangeFor(IDM_WYSIWYG, v).kind, ChangeKind::FontOnly);
}

// The accepted commands are the edges of three adjacent ranges, 15 to 49, 50 to 63 and 64 to 89;
// 14 and 90 lie just outside and the rest are far off.
TEST(OptionCommands, OnlyTheThreeRanges) {
    for (UINT command : {0u, 14u, 90u, 99u, 100u, 2000u, 0xF060u}) EXPECT_FALSE(IsOptionCommand(command)) << command;
    for (UINT command : {15u, 49u, 50u, 63u, 64u, 89u}) EXPECT_TRUE(IsOptionCommand(command)) << command;
}

// The expected counts equal the whole rows of screen height less an eighth of them by integer
// division: 768 / 16 = 48 rows, 48 - 48 / 8 = 42. Fewer than one row, a zero character height or a
// zero screen still give one item per column.
TEST(MenuColumns, ItemsPerColumn) {
    struct Case { int screen, charHeight, expected; } cases[] = {
        {768, 16, 42},   // 48 rows less 6
        {480, 16, 27},   // 30 less 3
        {600, 16, 33},   // 37 less 4
        {16, 16, 1},
        {7, 16, 1},      // no whole row: still one item per column
        {768, 0, 1},     // nothing measured
        {0, 16, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemsPerColumn(c.screen, c.charHeight), c.expected) << c.screen << "/" << c.charHeight;
}

// The count is the smaller of the entries, two columns and the FlashBack command range: 21 entries
// in columns of 10 show 20, and a column size of 0 still allows two items.
TEST(MenuColumns, FlashBackShowsAtMostTwoColumnsAndItsCommands) {
    const int commands = IDM_FLASHBACK_LAST - IDM_FLASHBACK_FIRST + 1;
    struct Case { int count, perColumn, expected; } cases[] = {
        {0, 10, 0},  {10, 10, 10}, {11, 10, 11}, {20, 10, 20},
        {21, 10, 20}, {30, 10, 20}, {5, 0, 2},
        // Two columns of 50 would give items no command reaches.
        {100, 50, commands}, {75, 40, commands}, {74, 40, 74},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlashBackItemCount(c.count, c.perColumn), c.expected) << c.count << " in columns of " << c.perColumn;
}

// A column starts at each multiple of perColumn: 0, 4, 8 and 12 for 13 items in columns of 4.
// FaceItemCount caps the faces at the size of the face command range and leaves 36 as it is.
TEST(MenuColumns, ColumnStarts) {
    const int perColumn = 4;
    std::vector<int> starts;
    for (int item = 0; item < 13; ++item)
        if (StartsColumn(item, perColumn)) starts.push_back(item);
    EXPECT_EQ(starts, (std::vector<int>{0, 4, 8, 12}));
    EXPECT_EQ(FaceItemCount(IDM_FACE_LAST - IDM_FACE_FIRST + 50), IDM_FACE_LAST - IDM_FACE_FIRST + 1);
    EXPECT_EQ(FaceItemCount(36), 36);
}

}  // namespace

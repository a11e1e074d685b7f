/*
 * Turns a window's option fields into menu decisions without touching any menu. ReadOptionValues
 * takes one snapshot of the record, ChecksFor derives from it the ids to check or gray in one
 * popup, and ChangeFor describes what a chosen command writes, saves and redraws, leaving the
 * caller to carry it out. The counting helpers at the end decide how many Font and FlashBack items
 * are shown and where columns break.
 */
#include "menus/options.h"
#include "model/viewoptions.h"
#include "resources/dialogs.h"
#include "shell/shell.h"

namespace {

// A flag command turns 0 on and anything else (a hand-edited 2 too) off.
RecordWord Flipped(RecordWord flag) { return flag == 0 ? 1 : 0; }

// Inclusive at both ends.
bool Between(UINT command, UINT first, UINT last) { return command >= first && command <= last; }

// A change that names only its kind and popup: no field, no key, nothing to uncheck and no redraw.
OptionChange Change(ChangeKind kind, RecordField popup) {
    return OptionChange{kind, popup, RecordFieldCount, 0, nullptr, OptionSection::Fonts, 0, 0, Redraw::None};
}

OptionChange FieldChange(RecordField popup, RecordField field, RecordWord value, const char* key,
                         OptionSection section, UINT uncheckFirst, UINT uncheckLast, Redraw redraw) {
    return OptionChange{ChangeKind::Field, popup, field,        value,       key,
                        section,           uncheckFirst, uncheckLast, redraw};
}

// Italic, Underline and StrikeOut are toggles, so each one unchecks just its own item and remakes
// the font.
OptionChange FontFieldChange(RecordField field, RecordWord value, const char* key, UINT uncheck) {
    return FieldChange(hfstmenu, field, value, key, OptionSection::Fonts, uncheck, uncheck, Redraw::ReplaceFont);
}

OptionChange ViewChange(RecordField field, RecordWord value, const char* key, UINT uncheckFirst,
                        UINT uncheckLast) {
    return FieldChange(hvmenu, field, value, key, OptionSection::Display, uncheckFirst, uncheckLast,
                       Redraw::UpdateWindow);
}

OptionChange StyleChange(UINT command, const OptionValues& values) {
    switch (command) {
    case IDM_ITALIC: return FontFieldChange(FontItalic, Flipped(values.fontItalic), "Italic", command);
    case IDM_UNDERLINE: return FontFieldChange(FontUnderline, Flipped(values.fontUnderline), "Underline", command);
    case IDM_STRIKEOUT: return FontFieldChange(FontStrikeout, Flipped(values.fontStrikeout), "StrikeOut", command);
    case IDM_WYSIWYG: {
        // The list is the program's, so only the main window changes it.
        if (!values.mainWindow) return Change(ChangeKind::FontOnly, hfstmenu);
        OptionChange change = Change(ChangeKind::Wysiwyg, hfstmenu);
        // The stored value is the opposite of the program-wide flag: 1 when the list is off now.
        change.value = values.wysiwyg ? 0 : 1;
        change.key = "WYSIWYG";
        change.uncheckFirst = change.uncheckLast = command;
        change.redraw = Redraw::ReplaceFont;
        return change;
    }
    }
    if (Between(command, IDM_WEIGHT_FIRST, IDM_WEIGHT_LAST)) {
        // The weight items' marks are all redone when the popup opens.
        const RecordWord weight = static_cast<RecordWord>(command - IDM_WEIGHT_FIRST + 1) * 100;
        return FieldChange(hfstmenu, FontWeight, weight, "Weight", OptionSection::Fonts, 0, 0, Redraw::ReplaceFont);
    }
    // Any other id in the Style range changes nothing but still remakes the font.
    return Change(ChangeKind::FontOnly, hfstmenu);
}

OptionChange ViewCommandChange(UINT command, const OptionValues& values) {
    switch (command) {
    // The three display types exclude each other, so any of them unchecks the whole range from
    // Full to List.
    case IDM_FULLDISPLAY: return ViewChange(Type, kFullDisplay, "Type", IDM_FULLDISPLAY, IDM_LISTDISPLAY);
    case IDM_ICONDISPLAY: return ViewChange(Type, kIconDisplay, "Type", IDM_FULLDISPLAY, IDM_LISTDISPLAY);
    case IDM_LISTDISPLAY: return ViewChange(Type, kListDisplay, "Type", IDM_FULLDISPLAY, IDM_LISTDISPLAY);
    case IDM_SHOWDLL: return ViewChange(SHOWdll, Flipped(values.showDll), "SHOWdll", command, command);
    case IDM_SHOWASSOC: return ViewChange(SHOWassoc, Flipped(values.showAssoc), "SHOWassoc", command, command);
    case IDM_SHOWLONG: return ViewChange(SHOWlong, Flipped(values.showLong), "SHOWlong", command, command);
    case IDM_SHOWLONGEXE: return ViewChange(SHOWlongexe, Flipped(values.showLongExe), "SHOWlongexe", command, command);
    }
    // Sort values count from 1 and picture values from 0: the third sort item gives SHOWby 3 and
    // the third picture item gives Icon 2, as ViewChecks expects.
    if (Between(command, IDM_SORT_FIRST, IDM_SORT_LAST))
        return ViewChange(SHOWby, command - IDM_SORT_FIRST + 1, "SHOWby", IDM_SORT_FIRST, IDM_SORT_LAST);
    if (Between(command, IDM_PICTURE_FIRST, IDM_PICTURE_LAST))
        return ViewChange(Icon, command - IDM_PICTURE_FIRST, "Icon", IDM_PICTURE_FIRST, IDM_PICTURE_LAST);
    return Change(ChangeKind::Nothing, hvmenu);
}

// A record value as the command id it names; ids of the menus are far below
// what a UINT holds, so a value outside them maps to no item.
UINT AsCommand(RecordWord value) {
    // A value of 0, a negative one, or one of 0x10000 and above gives 0, which no item carries.
    return value > 0 && value < 0x10000 ? static_cast<UINT>(value) : 0;
}

void CheckIf(MenuChecks& checks, bool condition, UINT command) {
    if (condition) checks.checked.push_back(command);
}

MenuChecks ViewChecks(const OptionValues& v) {
    MenuChecks checks;
    CheckIf(checks, v.type == kIconDisplay, IDM_ICONDISPLAY);
    // List is checked for any type other than Icon or Full, so an out-of-range type still marks
    // exactly one display item.
    CheckIf(checks, v.type != kIconDisplay && v.type != kFullDisplay, IDM_LISTDISPLAY);
    CheckIf(checks, v.type == kFullDisplay, IDM_FULLDISPLAY);
    CheckIf(checks, v.showLong != 0, IDM_SHOWLONG);
    CheckIf(checks, v.showLongExe != 0, IDM_SHOWLONGEXE);
    for (UINT command = IDM_PICTURE_FIRST; command <= IDM_PICTURE_LAST; ++command)
        CheckIf(checks, v.icon == static_cast<RecordWord>(command - IDM_PICTURE_FIRST), command);
    CheckIf(checks, v.showDll != 0, IDM_SHOWDLL);
    CheckIf(checks, v.showAssoc != 0, IDM_SHOWASSOC);
    for (UINT command = IDM_SORT_FIRST; command <= IDM_SORT_LAST; ++command)
        CheckIf(checks, v.showBy == static_cast<RecordWord>(command - IDM_SORT_FIRST + 1), command);
    // Descriptions are shown only in place of short names.
    if (v.showLong) checks.grayed.push_back(IDM_SHOWLONGEXE);
    return checks;
}

MenuChecks StyleChecks(const OptionValues& v) {
    MenuChecks checks;
    CheckIf(checks, v.mainWindow && v.wysiwyg, IDM_WYSIWYG);
    CheckIf(checks, v.fontItalic != 0, IDM_ITALIC);
    CheckIf(checks, v.fontUnderline != 0, IDM_UNDERLINE);
    CheckIf(checks, v.fontStrikeout != 0, IDM_STRIKEOUT);
    const RecordWord weight = v.fontWeight;
    // Only whole hundreds from 100 to 900 map to an item: 700 checks IDM_WEIGHT_FIRST + 6, while
    // 650 or 0 checks none.
    if (weight >= 100 && weight <= 900 && weight % 100 == 0)
        checks.checked.push_back(static_cast<UINT>(IDM_WEIGHT_FIRST + weight / 100 - 1));
    return checks;
}

}  // namespace

// The aggregate's order must follow the members of OptionValues; mainWindow is false for a null
// window even when hMainWnd is null too.
OptionValues ReadOptionValues(HWND window) {
    return OptionValues{GetRecordWord(window, FaceIndex),     GetRecordWord(window, FontSize),
                        GetRecordWord(window, FontWeight),    GetRecordWord(window, FontItalic),
                        GetRecordWord(window, FontUnderline), GetRecordWord(window, FontStrikeout),
                        GetRecordWord(window, Type),          GetRecordWord(window, Icon),
                        GetRecordWord(window, SHOWdll),       GetRecordWord(window, SHOWassoc),
                        GetRecordWord(window, SHOWby),        GetRecordWord(window, SHOWlong),
                        GetRecordWord(window, SHOWlongexe),   window && window == hMainWnd,
                        bWysiwyg};
}

MenuChecks ChecksFor(OptionsPopup popup, const OptionValues& values) {
    switch (popup) {
    case OptionsPopup::View: return ViewChecks(values);
    case OptionsPopup::Style: return StyleChecks(values);
    case OptionsPopup::Size: {
        MenuChecks checks;
        // Size items are numbered as points plus IDM_SIZE_OFFSET, so the stored size plus the
        // offset is the item to check; a size off the list checks nothing.
        const UINT item = AsCommand(values.fontSize + IDM_SIZE_OFFSET);
        if (Between(item, IDM_SIZE_FIRST, IDM_SIZE_LAST)) checks.checked.push_back(item);
        return checks;
    }
    case OptionsPopup::Font: {
        MenuChecks checks;
        // The stored face index is itself the command id; only an index inside the face range is
        // checked.
        const UINT item = AsCommand(values.faceIndex);
        if (Between(item, IDM_FACE_FIRST, IDM_FACE_LAST)) checks.checked.push_back(item);
        return checks;
    }
    }
    return {};
}

bool IsOptionCommand(UINT command) {
    return Between(command, IDM_SIZE_FIRST, IDM_SIZE_LAST) || Between(command, IDM_STYLE_FIRST, IDM_STYLE_LAST) ||
           Between(command, IDM_VIEW_FIRST, IDM_VIEW_LAST);
}

// The ranges are tried in the order Size, Style, View, and the first that holds the command
// decides.
OptionChange ChangeFor(UINT command, const OptionValues& values) {
    if (Between(command, IDM_SIZE_FIRST, IDM_SIZE_LAST)) {
        // The size checked now is unchecked; when it maps to no item the range is 0, 0 and nothing
        // is unchecked.
        const UINT previous = AsCommand(values.fontSize + IDM_SIZE_OFFSET);
        return FieldChange(hfsmenu, FontSize, command - IDM_SIZE_OFFSET, "Size", OptionSection::Fonts, previous,
                           previous, Redraw::ReplaceFont);
    }
    if (Between(command, IDM_STYLE_FIRST, IDM_STYLE_LAST)) return StyleChange(command, values);
    if (Between(command, IDM_VIEW_FIRST, IDM_VIEW_LAST)) return ViewCommandChange(command, values);
    return Change(ChangeKind::Nothing, RecordFieldCount);
}

// With a 768-pixel screen and a 16-pixel "A", 48 rows fit and 48 - 6 = 42 go in a column. A height
// of zero or less, or a screen shorter than one row, still gives 1.
int ItemsPerColumn(int screenHeight, int charHeight) {
    if (screenHeight <= 0 || charHeight <= 0) return 1;
    const int rows = screenHeight / charHeight;
    const int perColumn = rows - rows / 8;
    return perColumn > 0 ? perColumn : 1;
}

int FlashBackItemCount(int count, int perColumn) {
    if (count <= 0) return 0;
    // A perColumn of zero or less counts as one, so two columns then hold 2 items; with 100
    // entries and 42 per column, 84 show unless there are fewer FlashBack commands.
    const int twoColumns = 2 * (perColumn > 0 ? perColumn : 1);
    const int commands = IDM_FLASHBACK_LAST - IDM_FLASHBACK_FIRST + 1;
    int shown = count > twoColumns ? twoColumns : count;
    return shown > commands ? commands : shown;
}

int FaceItemCount(int count) {
    const int commands = IDM_FACE_LAST - IDM_FACE_FIRST + 1;
    // A count of zero or less gives 0; more faces than face commands are cut to the command count.
    return count <= 0 ? 0 : count > commands ? commands : count;
}

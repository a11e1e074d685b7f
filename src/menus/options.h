// The decisions behind the options popups, apart from any menu or window:
// which items carry a check mark for a window's options, what an option
// command changes and saves, and how the long popups are cut into columns.
#pragma once
#include <windows.h>
#include <vector>
#include "shell/record.h"

// The option fields of a window's record (the defaults, on the main window),
// with the program-wide WYSIWYG flag that only the main window shows.
struct OptionValues {
    RecordWord faceIndex, fontSize, fontWeight, fontItalic, fontUnderline, fontStrikeout;
    RecordWord type, icon, showDll, showAssoc, showBy, showLong, showLongExe;
    bool mainWindow;
    bool wysiwyg;
};

// Reads the fields once; mainWindow and wysiwyg from the program's state.
OptionValues ReadOptionValues(HWND window);

// The four sub-popups of "&Options" whose items carry check marks.
enum class OptionsPopup { View, Size, Style, Font };

// The command ids of one popup that carry a check mark, and those grayed.
struct MenuChecks {
    std::vector<UINT> checked;
    std::vector<UINT> grayed;
};
MenuChecks ChecksFor(OptionsPopup popup, const OptionValues& values);

// What an option command of the Size, Style or View popup does:
//   Field    the record field takes the value, the key is written with it
//            ("%d") and the check marks of [uncheckFirst, uncheckLast] go;
//   Wysiwyg  the main window's WYSIWYG Font list flips to `value` (1 on),
//            written "Y" or "N", and the user is told it shows at the next
//            start;
//   FontOnly nothing changes but the font is made again;
//   Nothing  a number of the range that no item carries.
// After a Field or Wysiwyg change the window redraws as `redraw` says.
enum class ChangeKind { Nothing, Field, Wysiwyg, FontOnly };
enum class Redraw { None, ReplaceFont, UpdateWindow };
enum class OptionSection { Display, Fonts };

struct OptionChange {
    ChangeKind kind;
    RecordField popup;   // the popup the command belongs to (hfsmenu, hfstmenu, hvmenu)
    RecordField field;
    RecordWord value;
    const char* key;
    OptionSection section;
    UINT uncheckFirst, uncheckLast;  // 0, 0: none
    Redraw redraw;
};

// False when the command is none of the Size, Style and View ranges.
bool IsOptionCommand(UINT command);
// The change a command of those ranges makes to a window with `values`.
OptionChange ChangeFor(UINT command, const OptionValues& values);

// How many items of the Font or FlashBack popup go in one column, for the
// screen height and the height of "A" in the system font: the rows that fit,
// less an eighth of them, never fewer than one.
int ItemsPerColumn(int screenHeight, int charHeight);

// Whether item j (from 0) starts a column; the first item does.
inline bool StartsColumn(int item, int perColumn) { return perColumn > 0 && item % perColumn == 0; }

// How many of `count` FlashBack entries the popup shows: all of them up to
// two columns, else two full columns; never more than its commands number.
int FlashBackItemCount(int count, int perColumn);

// How many of `count` faces the Font popup shows: its commands number them.
int FaceItemCount(int count);

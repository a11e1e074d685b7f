/* Dialog, control and command identifiers shared by the resource script and
   the code. Plain #defines only: windres reads this file too. */
#ifndef TARN_DIALOGS_H
#define TARN_DIALOGS_H

/* Dialog templates (string resource names). */
#define DLG_RUNMENU     "RUNMENU"
#define DLG_RENAMEMENU  "RENAMEMENU"
#define DLG_NEWDIRMENU  "NEWDIRMENU"
#define DLG_COPYMENU    "COPYMENU"
#define DLG_DELETEMENU  "DELETEMENU"
#define DLG_ASSOCMENU   "ASSOCMENU"
#define DLG_COPYABORT   "COPYABORT"
#define DLG_HELPBOX     "HELPBOX"

/* Labels nobody looks up. */
#ifndef IDC_STATIC
#define IDC_STATIC      (-1)
#endif

/* Every path, Run and Associate dialog: "&Ok" is the default button and
   "E&xit" the cancel command (Esc and the close box send it too). */
#define IDC_OK          1
#define IDC_EXIT        2

/* COPYMENU, RENAMEMENU, DELETEMENU, NEWDIRMENU. The edit 101 is the one
   every path dialog has (destination, new name, name to delete, new
   directory) and is lower case; 201 keeps the case typed. */
#define IDC_PATH_EDIT   101
#define IDC_PATH_SOURCE 201
#define IDC_PATH_TO     202

/* RUNMENU */
#define IDC_RUN_COMMAND 101
#define IDC_RUN_BROWSE  102
#define IDC_RUN_RUN     1000
#define IDC_RUN_PRINT   1001

/* ASSOCMENU */
#define IDC_ASSOC_COMMAND 101
#define IDC_ASSOC_BROWSE  102
#define IDC_ASSOC_WITH    103
#define IDC_ASSOC_EXT     104
#define IDC_ASSOC_DESC    105

/* COPYABORT, the copy progress window. Cancel is id 2 so that Esc and the
   close box cancel the whole operation. */
#define IDC_COPY_STOP     7
#define IDC_COPY_CANCEL   2
#define IDC_COPY_SOURCE   1003
#define IDC_COPY_DEST     1004
#define IDC_COPY_PERCENT  1005
#define IDC_COPY_PHASE    1006
#define IDC_COPY_ICON     1007

/* HELPBOX, the help window: the text of the RCDATA resource HELPTEXT
   (docs/help.txt) in a read-only editor. */
#define RES_HELPTEXT      "HELPTEXT"
#define IDC_HELP_TEXT     1101

/* The in-place rename editor, a child of a directory window. */
#define IDC_RENAME_EDIT   2365

/* Directory window commands: the right-button menus RIGHTMENU and
   RIGHTMENU2 and the accelerator table MyAcc. */
#define IDM_HELP          2
#define IDM_COPY          105
#define IDM_DELETE        106
#define IDM_MARKALL       202
#define IDM_UNMARKALL     203
#define IDM_DELETEMARKED  2350
#define IDM_UPDATE        2352
#define IDM_NEWDIR        2353
#define IDM_RENAME        2354
#define IDM_CLOSERENAME   2355
#define IDM_SIZELINE      2356
#define IDM_READONLY      2357
#define IDM_HIDDEN        2358
#define IDM_SYSTEM        2359
#define IDM_ARCHIVE       2360
#define IDM_DATETITLE     2361
#define IDM_DATELINE      2362
#define IDM_RUN           2363
#define IDM_ASSOCIATE     2364
#define IDM_COMMITRENAME  2366
#define IDM_ESCAPE        2367

/* Pointer gestures a directory window hands to its click handler. */
#define GESTURE_PRESS       2503
#define GESTURE_DOUBLECLICK 2505
#define GESTURE_RIGHTPRESS  2506

/* A directory window's private message: lay out again and reset the scroll
   range (wParam and lParam 0). */
#define DM_RELAYOUT       0x08B2
/* A directory window's private message: become the active window with the
   keyboard focus (wParam and lParam 0). Posted, so that it comes after the
   gesture that asked for it: a double-click on a drive icon ends with the
   icon activated again once it refused to open. */
#define DM_ACTIVATE       0x08B5
/* Posted to a directory window by the worker that read its directory:
   wParam is the read's generation (lParam 0); the window takes the read from
   the progress it keeps, and ignores a generation that is not its current
   one. */
#define DM_READDONE       0x08B6
/* Sent to a directory window: read its directory again, on a worker when one
   can be started (the window shows "Reading..." until DM_READDONE), else at
   once; wParam kReadNow reads it at once whatever. Returns nonzero when a
   read started or the list was made, 0 when the directory could not be
   read. */
#define DM_READ           0x08B7
#define kReadNow          1

/* Where things are, for a program that drives this one from outside (the
   end-to-end tests' tarnctl) and must not guess at pixels. wParam is a
   global atom holding the name looked for; the result is a rectangle in
   screen coordinates, its left, top, right and bottom packed as 16-bit
   numbers from the low end, or 0 when nothing of that name is shown.
   DM_ENTRYRECT (to a directory window): the entry of that name as last
   painted, its text (lParam 0) or its picture (lParam 1).
   MM_MENUITEMRECT (to the main window): the item of that text (without its
   '&' and what follows a tab) in the newest open popup menu that has one. */
#define DM_ENTRYRECT      0x08B3
#define MM_MENUITEMRECT   0x08B4

/* Items the program adds to the system menus of the main window and of the
   directory windows; they arrive as WM_SYSCOMMAND. */
#define IDM_SYS_ABOUT     1
#define IDM_SYS_HELP      2
/* Numbers between Help and Exit Windows that no item carries: swallowed. */
#define IDM_SYS_SPARE_FIRST 3
#define IDM_SYS_SPARE_LAST  4
#define IDM_SYS_EXITWIN   5
#define IDM_SYS_RESTART   6
#define IDM_SYS_RUN       7

/* The options popups of the system menus ("&Options" and its View, Size,
   Style and Font popups); WM_SYSCOMMAND brings their commands. Each popup
   owns a range: a command of the range that no item carries does nothing. */

/* Size: the item of n points has command n + IDM_SIZE_OFFSET, for every even
   size from IDM_SIZE_POINTS_MIN to IDM_SIZE_POINTS_MAX. */
#define IDM_SIZE_FIRST      15
#define IDM_SIZE_LAST       49
#define IDM_SIZE_OFFSET     10
#define IDM_SIZE_POINTS_MIN 6
#define IDM_SIZE_POINTS_MAX 38

/* Style: the flags, the main window's WYSIWYG Font list, and the weights
   Thin (100) to Heavy (900): weight = (command - IDM_WEIGHT_FIRST + 1) * 100. */
#define IDM_STYLE_FIRST     50
#define IDM_ITALIC          50
#define IDM_UNDERLINE       51
#define IDM_STRIKEOUT       52
#define IDM_WYSIWYG         53
#define IDM_WEIGHT_FIRST    54
#define IDM_WEIGHT_LAST     62
#define IDM_STYLE_LAST      63

/* View: the displays, the filters, the sort orders (SHOWby = command -
   IDM_SORT_FIRST + 1) and the picture sizes (Icon = command -
   IDM_PICTURE_FIRST). */
#define IDM_VIEW_FIRST      64
#define IDM_FULLDISPLAY     64
#define IDM_ICONDISPLAY     65
#define IDM_LISTDISPLAY     66
#define IDM_SHOWDLL         68
#define IDM_SHOWASSOC       69
#define IDM_SORT_FIRST      70
#define IDM_SORT_LAST       74
#define IDM_PICTURE_FIRST   75
#define IDM_PICTURE_LAST    78
#define IDM_SHOWLONG        79
#define IDM_SHOWLONGEXE     80
#define IDM_VIEW_LAST       89

/* The Font popup's faces: command = IDM_FACE_FIRST + the face's position in
   the sorted face list (a window's FaceIndex holds the same number). */
#define IDM_FACE_FIRST    100
#define IDM_FACE_LAST     1999

/* The FlashBack popup: command = IDM_FLASHBACK_FIRST + the entry's position
   in the list, most recent first. */
#define IDM_FLASHBACK_FIRST 2000
#define IDM_FLASHBACK_LAST  2074

/* The main window's start-up command, posted once before the message loop. */
#define IDM_START         100

/* lParam of the WM_CLOSE that Exit Windows and Restart Windows send to the
   main window: close everything with closing code 3 and keep the main window. */
#define EXIT_WINDOWS_CLOSE 43

#endif /* TARN_DIALOGS_H */

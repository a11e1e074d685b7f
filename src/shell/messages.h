// The program's own message boxes: fixed texts, written once, shown through
// one helper.
#pragma once
#include <windows.h>

constexpr char kTextNoRecordMemory[] = "Unable To Allocate needed memory";
constexpr char kTextRecordNotFreed[] = "Unable To Free needed memory";
constexpr char kTextNoDropMemory[] = "Insufficient memory to drop file(s).";

// A message box with the program's fixed text; no caption shows "Error".
int ShowMessage(HWND owner, const char* text, const char* caption = nullptr, UINT flags = MB_OK);

// The diagnostic of a release that failed: "<name> = <handle>, rc=<result>"
// in a box without owner, then the program goes on.
void ReportFailedRelease(const char* name, const char* caption, LONG_PTR handle, long rc);

// The system menus' messages.
constexpr char kCaptionHello[] = "Hello";
constexpr char kTextFontMenuNextStart[] = "The Font menu will reflect the change the next time TaRn is started!";
constexpr char kCaptionTarn[] = "TaRn";

// FlashBack's releases, the Associate dialog and the About box.
constexpr char kTextNoRunFiles[] = "no runfile bitmaps to unload? - were unloaded";
constexpr char kTextRunPictureNotDeleted[] = "WINMAIN runfiles hbitmap delete object Failed";
constexpr char kTextExtensionMissing[] = "The Extension Must Be Filled In!";
constexpr char kTextDeleteAssociation[] = "Delete The Association?";
constexpr char kTextNoVersionInfo[] = "No Version info for %s";
constexpr char kTextUnreadableVersionInfo[] = "Unable To Get Version info for %s";

// The file operations' questions and messages ("\n\r" between lines).
constexpr char kCaptionCopyWarning[] = "Copy Warning";
constexpr char kCaptionMoveWarning[] = "Move Warning";
constexpr char kCaptionWarning[] = "Warning";
constexpr char kCaptionError[] = "Error";
constexpr char kCaptionSorry[] = "Sorry";
constexpr char kCaptionConfirm[] = "Confirm";
// Destination, its "Created on" line, source, its line.
constexpr char kTextOverwrite[] =
    "Overwrite %s\n\r\n\r%s\n\r\n\r         With\n\r\n\r%s\n\r\n\r%s\n\r\n\r"
    "Yes to Overwrite, No To SKIP, Cancel To Stop Copying";
// The date and time ("MM/DD/YY At HH:MM am"), the grouped size.
constexpr char kTextCreatedOn[] = "Created on:%s  %s Bytes";
// Each failure names its file and then the cause, as the system tells it.
constexpr char kTextCreateError[] =
    "Create File %s Error.  \n\r\n\r%s\n\r\n\rYes to Overwrite, No To SKIP, Cancel To Stop Copying";
constexpr char kTextWriteError[] = "Unable To Write %s.\n\r\n\r%s\n\r\n\rOK to Continue, Cancel To Stop Copying";
constexpr char kTextReadError[] = "Unable To Read %s.\n\r\n\r%s\n\r\n\rOK to Continue, Cancel To Stop Copying";
// The cause of a write cut short.
constexpr char kTextDiskFull[] = "Is The Disk Full?";
// Destination, cause, source.
constexpr char kTextPlaceError[] =
    "Unable To Give The Copy The Name %s.\n\r\n\r%s\n\r\n\r%s Is Kept As It Was.\n\r\n\r"
    "OK to Continue, Cancel To Stop Copying";
// Source, destination.
constexpr char kTextSourceChanged[] =
    "%s Was Changed While It Was Being Moved, So It Is Kept.\n\r\n\r"
    "%s Holds What Was Read And May Match Neither Version.\n\r\n\rOK to Continue, Cancel To Stop Copying";
// Source, cause, destination.
constexpr char kTextSourceNotDeleted[] =
    "Unable To Delete %s After Moving It.\n\r\n\r%s\n\r\n\r"
    "The Copy %s Is Complete: Both Files Are There.\n\r\n\rOK to Continue, Cancel To Stop Copying";
constexpr char kTextNoCopyMemory[] =
    "Unable To Allocate Memory To Copy %s.\n\r\n\rOK to Continue, Cancel To Stop Copying";
constexpr char kTextNoCopyWindow[] = "Unable To Create Copy Abort Window";
constexpr char kTextReadOnlyDelete[] = "%s Is Read Only.  Delete Anyway?";
constexpr char kTextUnableToRemove[] = "Unable To Remove %s";
constexpr char kTextUnableToDelete[] = "Unable To Delete %s";

// The program's own message boxes: fixed texts, written once, shown through
// one helper.
#pragma once
#include <windows.h>

constexpr char kTextNoRecordMemory[] = "Unable To Allocate needed memory";
constexpr char kTextRecordNotFreed[] = "Unable To Free needed memory";

// A message box with the program's fixed text; no caption shows "Error".
int ShowMessage(HWND owner, const char* text, const char* caption = nullptr, UINT flags = MB_OK);

// The diagnostic of a release that failed: "<name> = <handle>, rc=<result>"
// in a box without owner, then the program goes on.
void ReportFailedRelease(const char* name, const char* caption, LONG_PTR handle, long rc);

// The system menus' messages.
constexpr char kCaptionHello[] = "Hello";
constexpr char kTextFontMenuNextStart[] = "The Font menu will reflect the change the next time TaRn is started!";
constexpr char kCaptionTarn[] = "TaRn";
constexpr char kTextHelpNotYet[] = "Sorry... Some Day Soon!\n\r\n\rHelp not yet implemented!";

// The parts of the drive icons that need no window, and the icon's side of
// opening a directory window and of a drop, with the operations they call
// passed in so that each can be checked on its own.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <cstddef>

// The icon's title. `drive` is the drive's letter as text (the first word of
// the icon's title when it is opened); `label` is the volume label as titles
// show it (VolumeLabelText), empty or null for none. At start-up a drive
// without a label is titled with the letter alone; once opened, with the
// letter and one blank.
enum class TitleMoment { StartUp, Opening };
void FormatDriveTitle(const char* drive, const char* label, TitleMoment moment, char* out, size_t outSize);

// The icon class for a GetDriveType result (CD-ROM and RAM disk drives as
// Windows 3.1 saw them), or null for a drive that gets no icon.
const char* DriveIconClass(UINT driveType);

// WM_QUERYOPEN: retitles the icon with the current label and brings forward
// the directory window it opened, or opens one on the drive's root.
using DirectoryOpener = HWND (*)(HWND opener, const char* path);
using RunRecorder = void (*)(const char* name, int kind);
void OpenDriveIcon(HWND icon, DirectoryOpener open, RunRecorder record);

// WM_DROPFILES: copies each dropped file into the drive's root until a copy
// asks to stop. Finishes the drop.
using PathCopier = int (*)(const char* source, const char* destination);
void CopyDropToDrive(HWND icon, HDROP drop, PathCopier copy);

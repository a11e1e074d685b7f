// The two Windows 3.1 shell services whose answers Win32 (and Wine) changed:
// ExtractIcon, which told "not a program" apart from "no icon", and
// FindExecutable, which named the program alone rather than its command line.
#pragma once
#include <windows.h>
#include <cstddef>
#include <string>

// ExtractIcon's answer for a file that is not a program or icon file (an
// unreadable or vanished file included). A program or icon file without the
// wanted icon answers nullptr.
inline const HICON kNotIconSource = reinterpret_cast<HICON>(static_cast<INT_PTR>(1));

// Icon number `index` of a Windows program or library (PE or NE), or of an
// .ico file, at the system icon size. Decided by the file's content, not its
// name: a plain DOS program counts as a program without icons. The icon
// belongs to the caller (DestroyIcon). Never reads past the file's end.
HICON Win31ExtractIcon(HINSTANCE instance, const char* file, UINT index);

// FindExecutable's error answers (a result above 32 means found).
enum : int {
    FINDEXE_FILE_NOT_FOUND = 2,
    FINDEXE_PATH_NOT_FOUND = 3,
    FINDEXE_NO_ASSOCIATION = 31,
    FINDEXE_FOUND = 33,
};

// The program that opens `file` (relative names are taken in `directory`):
// the file itself when its extension is listed in WIN.INI [windows] Programs,
// else the command of HKEY_CLASSES_ROOT\.ext -> class\shell\open\command,
// else the WIN.INI [Extensions] entry of the extension (a value starting with
// "*" means none). `result` receives only the program: the quoted path, or
// the command's text before its first blank. Returns FINDEXE_FOUND, or an
// error with an empty result; a program that does not fit in `resultSize`
// counts as no association.
int Win31FindExecutable(const char* file, const char* directory, char* result, size_t resultSize);

// The command registered for `verb` ("open", "print") of the extension's class,
// HKEY_CLASSES_ROOT\.ext -> class\shell\verb\command, environment references
// expanded; empty when there is none. `ext` comes without its dot.
std::string Win31RegisteredCommand(const std::string& ext, const char* verb);

// Whether files with this extension (without its dot) are programs: the
// extensions listed in WIN.INI [windows] Programs ("com exe bat pif" when
// WIN.INI names none), compared without regard to case.
bool Win31IsProgramExtension(const std::string& ext);

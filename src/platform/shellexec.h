// ShellExecute and WinExec as Windows 3.1 answered them. Win32's (and Wine's)
// ShellExecute no longer reads WIN.INI [Extensions], so documents are matched
// to their program here: WIN.INI first, then the registration database.
//
// Programs are started with CreateProcess and an explicit command line; no
// command text is handed to a command interpreter to be read again. The one
// exception is a batch file, which only the interpreter can run: it gets the
// batch file and its arguments quoted, and an argument the interpreter would
// still expand inside quotes ('%', '"') is refused, as is a batch file whose
// own path holds one.
//
// Results follow Windows 3.1: above 32 when a program was started, else one of
// the error codes below. A file found that the system cannot start (a .com
// that is no program) is 11, never "not found".
#pragma once
#include <windows.h>
#include <string>

enum : int {
    EXEC_NO_RESOURCES = 0,      // any other failure of the system
    EXEC_FILE_NOT_FOUND = 2,
    EXEC_PATH_NOT_FOUND = 3,
    EXEC_ACCESS_DENIED = 5,
    EXEC_OUT_OF_MEMORY = 8,
    EXEC_BAD_FORMAT = 11,       // not a program, or an invalid one
    EXEC_NO_ASSOCIATION = 31,
    EXEC_STARTED = 33,
    // Causes Windows 3.1 had no code for, below 0:
    EXEC_BATCH_NAME_UNSAFE = -2,      // a batch file's own path holds '%' or '"'
    EXEC_BATCH_ARGUMENT_UNSAFE = -3,  // a batch file's argument holds '%' or '"'
};

// Opens or prints `file` (verb "open" or "print"; null means "open").
// A relative file is looked for in `directory`, then (named without a
// directory) in the current, Windows and system directories and along PATH;
// a name without extension that is not found is tried with ".exe".
// - A program (an extension of WIN.INI [windows] Programs) is started with
//   `parameters` after its name; it can only be opened ("print" gives 31).
// - A document is opened with the command of its WIN.INI [Extensions] entry
//   ("notepad.exe ^.txt": "^" stands for the document's path without its
//   extension; without "^" the path is added at the end), else with the
//   registry command of the verb (HKEY_CLASSES_ROOT\.ext -> class, then
//   class\shell\verb\command, "%1" standing for the path). WIN.INI has no
//   print commands.
//   `parameters` are not used for documents, as in Windows 3.1.
// The started program runs in `directory` when that names an existing
// directory by a full path ("C:" alone is the drive's root); otherwise in the
// current directory, and `directory` is not searched. `window` is unused.
int Win31ShellExecute(HWND window, const char* verb, const char* file, const char* parameters,
                      const char* directory, int show);

// Starts a command line: its first word (quoted, or up to the first blank) is
// the program, ".exe" added when it has no extension, looked for as above;
// the rest of the line is passed on unchanged. Not a program: 11. The program
// runs in `directory` as above (null: the current directory).
int Win31WinExec(const char* commandLine, int show, const char* directory = nullptr);

// The arguments of an association command with the document put in.
// WIN.INI style: every "^" becomes the document's path without its extension;
// registry style: "%1" and "%L" become the document's path, "%*" nothing and
// "%%" a single "%". Either way a command that never names the document gets
// it added at the end, and a path holding blanks or characters a command
// interpreter treats specially is quoted unless the command quotes it.
enum class AssociationStyle { WinIni, Registry };
std::string Win31ExpandAssociation(const std::string& arguments, const std::string& document, AssociationStyle style);

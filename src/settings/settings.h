// The settings files: which file a window reads, the options reader with its
// two levels of defaults, and the undelete program.
#pragma once
#include <windows.h>
#include <cstddef>
#include <string>
#include <vector>

// The TaRn.ini that belongs to a window (its directory's, or the Windows
// directory's for the main window and the drive icons). out holds MAX_PATH.
// False, with out empty, when the directory's file name does not fit: a cut
// name would be another file, so such a window has no settings file.
bool WindowIniFile(HWND window, char* out);

// Whether a settings file exists: nothing is read from one that does not.
// Under Wine, every read of a missing file first looks through its whole
// directory for a name of another case, which costs about 30 ms in a folder
// of 100,000 files; a window's opening reads a dozen keys.
bool SettingsFileExists(const char* file);
// While one lives (the opening of a window), SettingsFileExists asks the disk
// once per file and remembers the answer.
class SettingsFileLookups {
public:
    SettingsFileLookups();
    ~SettingsFileLookups();
    SettingsFileLookups(const SettingsFileLookups&) = delete;
    SettingsFileLookups& operator=(const SettingsFileLookups&) = delete;

private:
    bool outermost_;
};

// The same choice made from a window title: the first blank-separated word
// names a directory when it holds a ":", else the Windows-directory file.
bool IniFileForTitle(const char* title, char* out, size_t outSize);

// A settings number: leading blanks skipped, then decimal digits up to the
// first other character; no digits reads 0. Too many digits stop at INT_MAX.
int ParseSettingNumber(const char* text);

// Fills the option fields of the window's record from the settings files.
void ReadWindowOptions(HWND window);

// The undelete program's command line ([Undelete] Prog, "mwundel.exe" written
// back when missing or starting with "*").
void GetUndeleteCommand(char* out, size_t outSize);

// Runs the undelete program under the hourglass.
void RunUndeleteProgram();

// Every key of `section` in settings file `file`, in file order, each one
// whole. The list is read into a buffer that grows while the profile call
// reports it full, up to `limit` characters; a key that the final buffer cut
// is left out, never returned cut (a cut directory name may name another
// directory that exists).
constexpr size_t kKeyListLimit = 1 << 20;
std::vector<std::string> ReadSectionKeys(const char* section, const char* file, size_t limit = kKeyListLimit);

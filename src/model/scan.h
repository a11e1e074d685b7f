// Building a directory window's FileList from the disk: the filters, the
// kinds, the texts and their measured widths, the pictures, the order, and in
// Full Display the subdirectories opened in place.
#pragma once
#include <windows.h>
#include <string>
#include <unordered_map>
#include "model/direntry.h"
#include "shell/record.h"

// Rebuilds the FileList of directory window `hwnd` under its view options and
// stores it, its count and the measured widths in the window's record, all
// on the calling thread (a read under way is overtaken).
// Returns nonzero on success, 0 on failure (the caller then closes the window).
int ScanDirectory(HWND hwnd);

// --- Reading on a worker ---
// A window is shown at once and filled when its directory has been read: the
// read waits on the disk on a worker of its own, and the window's thread
// builds the list from it (filters, kinds, texts, pictures, order) when the
// worker's DM_READDONE arrives. Until then the window keeps the list it had
// (none when new).

// Starts reading the window's directory, in place of any read under way.
// False when the title names no directory or no worker could be started;
// ScanDirectory still serves then.
bool StartDirectoryScan(HWND hwnd);

enum class ReadHandOver {
    Stale,   // not the window's latest read: nothing changed
    Listed,  // the window's list is the new one
    Failed,  // the directory could not be read: the window should close
};
// DM_READDONE with `generation` (its wParam): builds the window's list from
// that read.
ReadHandOver FinishDirectoryScan(HWND hwnd, unsigned generation);

// Whether a read for the window is under way, and how many entries it has
// found so far.
bool DirectoryScanUnderWay(HWND hwnd);
size_t EntriesReadSoFar(HWND hwnd);

// Forgets the window's read under way (its window closes, or a scan on the
// spot overtakes it); the worker stops and frees what it gathered.
void CancelDirectoryScan(HWND hwnd);

// Counts the scans done: what a scan may change (the free space a status
// line shows) is asked again once this moved on.
extern unsigned long scanCount;

// Full Display: appends the entries of subdirectory `path`, and of its own
// subdirectories that are open in place, to the FileList of `hwnd`.
int ExpandSubdirectory(HWND hwnd, const char* path);

// Deletes the pictures the entries own, then frees the list. Takes the record's
// hFileList and nFiles as they stand; a 0 list is ignored.
void ReleaseFileList(RecordWord hFileList, RecordWord nFiles);

// The list a record's hFileList names (nullptr for 0).
inline FileList* FileListOf(RecordWord hFileList) { return reinterpret_cast<FileList*>(hFileList); }

// The FileList a window owns (nullptr when it has none). The scan alone makes
// and frees lists: everyone else reads them through this and gives them back
// through ReleaseWindowFileList.
inline FileList* WindowFileList(HWND window) { return FileListOf(GetRecordWord(window, hFileList)); }

// Gives the window's list back (its pictures, then the list) and clears the
// record's hFileList and nFiles.
void ReleaseWindowFileList(HWND window);

// --- Pieces of the scan that need no window ---

// The title's directory: the title without its volume suffix (TitlePath).
// False when there is none (an empty title or one that starts with a blank).
bool TitleDirectory(const char* title, char* out, size_t outSize);

// The suffix a directory window's title carries after its path: " [LABEL]"
// for a labelled volume (the label as VolumeLabelText gives it, as drive
// icons show it too), else one blank. `title` is anything that starts with
// the drive letter and a colon.
void VolumeSuffix(const char* title, char* out, size_t outSize);

// The file that keeps which subdirectories of `directory` are open in place:
// TaRn.ini in that directory, or in the Windows directory when `directory`
// names no drive.
void FullDisplayFile(const char* directory, char* out, size_t outSize);

// True when `path` is open in place according to `iniFile`.
bool IsOpenInPlace(const char* iniFile, const char* path);

// True when an entry with this path and attribute byte owns its picture: a
// program file whose picture was made from its own icon (letter case aside,
// as the picture was chosen). FILEE pictures are shared and are told apart by
// the caller.
bool OwnsOwnPicture(const char* path, unsigned attributes);

// Kinds of entries, from the extension of their path's last element (the
// text after its last dot, in any case: a "." in a directory above says
// nothing of the entry). Documents are
// classified by WIN.INI [extensions]; the answer is kept per key for the life
// of the object, so one scan asks WIN.INI once per extension.
class KindClassifier {
public:
    int KindOf(const char* path, unsigned attributes);

private:
    std::unordered_map<std::string, int> documentKinds_;
};

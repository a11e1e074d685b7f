// The DOS file services the program was written against, on top of Win32.
// They keep their names and their meaning for attributes, dates and errors,
// but not for names and sizes. DOS saw its disks through 8.3 names; a Linux
// disk has long names only, and the short aliases Wine makes up for them
// collide (10,000 names can share 7,360 aliases), change with the case of a
// name and are no identity. So a search yields each entry's long name, in its
// case on disk, and its size in 64 bits; paths are built from long names, and
// DosLongPath turns any spelling of a path (short aliases, other case, "..")
// into the one long form the program stores and shows. The one exception is a
// long name that no ANSI path can reach (characters the code page lacks come
// back as '?'): it is listed under its short alias when that alias opens
// exactly it, else left out and counted in DosFindData::left_out.
// Results follow the C run time of the time: 0 for success, else an errno
// value (ENOENT for "not found": DOS errors 2, 3, 15 and 18). DosLastError
// tells which DOS error the last failure was, for callers that must tell a
// missing path (3) from an empty directory.
//
// Paths longer than 259 characters are refused: a search reports ENOENT (DOS
// error 3, as DOS does for a path it cannot hold), every other call
// ENAMETOOLONG. Nothing is copied into a fixed buffer without a length check.
#pragma once
#include <windows.h>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>

// DOS attribute bits.
enum : unsigned {
    DOS_A_NORMAL = 0x00,
    DOS_A_RDONLY = 0x01,
    DOS_A_HIDDEN = 0x02,
    DOS_A_SYSTEM = 0x04,
    DOS_A_VOLID = 0x08,
    DOS_A_SUBDIR = 0x10,
    DOS_A_ARCH = 0x20,
};

// Longest path the services accept, without the terminating zero.
constexpr size_t kDosMaxPath = 259;

// One search, as the run time's find_t: the result fields plus the state of
// the walk. Close it with DosFindClose when the walk is abandoned early; a walk
// that ran to its end (DosFindNext returned ENOENT) is closed already. A new
// DosFindFirst on the same record closes the walk it held.
struct DosFindData {
    unsigned char attrib = 0;
    uint16_t wr_time = 0;   // packed: hour<<11 | minute<<5 | seconds/2
    uint16_t wr_date = 0;   // packed: (year-1980)<<9 | month<<5 | day
    int64_t size = 0;       // in bytes, 64 bits: files of 2 GB and more are common
    // The long name as on disk (or the short alias, see above); a volume
    // label as "ELEVENCHARS" stored 8.3.
    char name[kDosMaxPath + 1] = {};
    // Entries of the searched directory that the mask admits but that no ANSI
    // name reaches, so none is listed: set by DosFindFirst for the whole walk.
    unsigned left_out = 0;
    // walk state
    void* state = nullptr;
};

// Patterns match long names as Win32 matches them ("*.*" is every name).
// Mask semantics as DOS: ordinary files (read-only and archive included)
// always; hidden (0x02), system (0x04) and directories (0x10) only when the
// mask holds their bit. A mask holding 0x08 finds the volume label alone, and
// only for a pattern in a drive's root ("C:\\*.*").
int DosFindFirst(const char* pattern, unsigned attrib, DosFindData* data);
// The search gathers the whole directory at its first call. This one tells
// `watch` how many entries it has gathered, now and then while it does; when
// `watch` answers false the search is abandoned and fails (ERROR_OPERATION_
// ABORTED): a read nobody waits for any more stops without reading on.
using DosFindWatch = std::function<bool(size_t gathered)>;
int DosFindFirstWatched(const char* pattern, unsigned attrib, DosFindData* data, const DosFindWatch& watch);
int DosFindNext(DosFindData* data);
void DosFindClose(DosFindData* data);
// How many entries an open walk still holds after the one just delivered
// (0 for a closed one): a caller gathering the whole walk can make room once.
size_t DosFindRemaining(const DosFindData* data);

// The one form of a directory or file path that the program stores, titles
// windows with and compares: full (relative parts, "." and ".." resolved),
// every element under its long name in its case on disk, the drive letter in
// upper case, no trailing backslash ("D:" for a drive's root). Any spelling
// of the same path gives the same text. Fails with ENOENT for a path that
// does not exist (out then holds an empty text), ENAMETOOLONG when the long
// form does not fit out or kDosMaxPath.
int DosLongPath(const char* path, char* out, size_t outSize);

// A name Win32 can create and open: not empty, no control characters, none
// of \ / : * ? " < > |, not ending in a blank or a dot, not "." or "..", at
// most kDosMaxPath characters.
bool DosIsValidName(const char* name);

// True when `path` does not exist under its own spelling but a file whose
// name differs from it only in case does, on a disk that tells case apart:
// on a Linux disk that is another file, which Win32 would open (or replace)
// in its place, and Win32 cannot make the name beside it. On a disk that
// ignores case (Windows' own) the other spelling is the same name: false.
bool DosTakenByOtherCase(const char* path);

// The DOS error code of the last failed call of this file (2 file not found,
// 3 path not found, 5 access denied, 15 invalid drive, 18 no more files, ...).
unsigned DosLastError();

// A volume label as DOS reports it in a search: upper case, at most eleven
// characters, the first eight, then a dot and the rest when it is longer.
// out receives at least an empty text.
void DosFormatLabel(const char* label, char out[13]);

// The last element of a path: the text after its last backslash, slash or
// colon, or the whole text when it has none. A file's kind and extension come
// from this name alone, never from a directory above it.
const char* DosPathName(const char* path);

// Attributes of a file or directory by path.
int DosGetFileAttr(const char* path, unsigned* attrib);
int DosSetFileAttr(const char* path, unsigned attrib);

// Date and time of an open file (a Win32 HANDLE), in packed DOS form, local time.
int DosGetFTime(HANDLE file, uint16_t* date, uint16_t* time);
int DosSetFTime(HANDLE file, uint16_t date, uint16_t time);

int DosDelete(const char* path);
// Within one drive only (EXDEV otherwise); never replaces an existing target.
int DosRename(const char* from, const char* to);
int DosMkDir(const char* path);
int DosRmDir(const char* path);
// As DOS: a path on another drive changes that drive's current directory,
// not the current drive.
int DosChDir(const char* path);
// drive: 1 = A, 2 = B, ...
int DosSetDrive(unsigned drive);
unsigned DosGetDrive();

// Cluster counts can exceed what 32 bits of bytes hold: multiply in 64 bits.
struct DosDiskFree {
    uint32_t total_clusters = 0;
    uint32_t avail_clusters = 0;
    uint32_t sectors_per_cluster = 0;
    uint32_t bytes_per_sector = 0;
};
// drive: 0 = current, 1 = A, ...
int DosGetDiskFree(unsigned drive, DosDiskFree* out);

// The current time, as the run time's time(): seconds since 1970-01-01 UTC.
long long DosTime();

// Looks for `file` in the current directory, then in each directory of the
// environment variable `envVar`; writes the full path into out (size outSize)
// or an empty text when not found (or when the path does not fit).
void DosSearchEnv(const char* file, const char* envVar, char* out, size_t outSize);

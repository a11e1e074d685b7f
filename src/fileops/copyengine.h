// The copy engine: the one place where file contents are copied. It asks its
// questions and shows its progress through a CopyObserver, so the progress
// window is one observer and tests drive the engine with another.
//
// What the engine promises beyond the result code:
// - a destination that is the source itself, through any spelling (letter
//   case, a short name, another drive letter, a hard link), is refused with
//   CopyObserver::Refused and never touched;
// - the copy is written to a temporary file in the destination's directory
//   and put in the destination's place only when complete, so a copy that
//   fails, stops or is cancelled leaves an existing destination as it was and
//   no partial file under the destination's name;
// - the engine keeps its own copies of both paths: nothing the program does
//   while it pumps messages can change where the file goes;
// - every failure question names the file concerned (the source for a read,
//   the destination for a create or a write) and the system's cause;
// - CopyOutcome::complete tells a move whether the copy finished in full and
//   was verified (bytes written equal bytes read, the source's size at the
//   end and the destination's size on disk equal to them).
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <string>

// Result codes: 0 goes on with further files, any other value stops the
// operation.
enum CopyResult : int {
    COPY_GO_ON = 0,           // copied, skipped, stopped, or a failure answered OK / No
    COPY_CANCELLED = 1,       // "Cancel Copying"
    MOVE_RENAME_FAILED = 2,   // a move within a drive whose rename failed
    COPY_NO_DATE = 4,         // the source's date and time cannot be read
    COPY_NO_SOURCE = 5,       // the source cannot be opened for reading, or names nothing
    COPY_REPLACE_CANCEL = 8,  // Cancel at the overwrite prompt
    COPY_FAILED_CANCEL = 9,   // Cancel at a failure prompt, or no progress window
    COPY_BUSY = 10,           // another file operation is in progress
};

// The engine's questions; each is asked with its text already formatted.
enum CopyQuestion {
    ASK_REPLACE,        // Yes / No / Cancel: overwrite an existing destination (a copy)
    ASK_MOVE_REPLACE,   // Yes / No / Cancel: the same for a move
    ASK_CREATE_FAILED,  // Yes / No / Cancel: the destination cannot be created
    ASK_WRITE_FAILED,   // OK / Cancel: a write failed (a full disk)
    ASK_READ_FAILED,    // OK / Cancel: a read of the source failed
    ASK_NO_MEMORY,      // OK / Cancel: no copy buffer
    ASK_PLACE_FAILED,   // OK / Cancel: the complete copy cannot take the destination's name
    ASK_SOURCE_CHANGED,      // OK / Cancel: a move keeps a source that changed while it was copied
    ASK_SOURCE_NOT_DELETED,  // OK / Cancel: a move's source cannot be deleted after a complete copy
};

enum CopyPhase { PHASE_READING, PHASE_WRITING, PHASE_DONE };

// What the user asked for while a file was copied.
enum CopyRequest { REQUEST_NONE = 0, REQUEST_STOP = 1, REQUEST_CANCEL = 2 };

class CopyObserver {
public:
    virtual ~CopyObserver() = default;
    // Answers one question: IDYES, IDNO, IDCANCEL or IDOK.
    virtual int Ask(CopyQuestion question, const char* text) = 0;
    // A copy of a file onto itself was refused.
    virtual void Refused(const char* destination) = 0;
    // A non-empty file starts: show its progress. False when that cannot be
    // done (the observer has told the user); the copy then ends with 9.
    virtual bool Begin(const char* source, const char* destination, unsigned sourceAttributes) = 0;
    // The phase and, unless negative, the percentage read so far.
    virtual void Progress(CopyPhase phase, int percent) = 0;
    // Lets the rest of the program run; returns what the user asked for.
    virtual CopyRequest Poll() = 0;
    // The file is done, whatever the outcome; called once after every Begin
    // that returned true, before any failure question.
    virtual void End() = 0;
};

struct CopyOptions {
    // The user already agreed to replace an existing destination (a move
    // asked first): no second question.
    bool replaceAgreed = false;
};

struct CopyOutcome {
    bool complete = false;  // the destination now holds the whole source, verified
    // The source as it was when the copy began: a move deletes it only when
    // it still has this size and last-write time.
    long long sourceSize = -1;
    FILETIME sourceWritten{};
};

// True when the file at `path` still has the size and last-write time a
// copy recorded in `outcome` when it began.
bool SourceUnchanged(const char* path, const CopyOutcome& outcome);

// The system's words for an error code, for the second line of a failure
// message ("Access denied." and the like).
std::string FailureCause(DWORD error);

// The engine's access to files and memory, in one place so tests can make a
// disk full, a read fail or memory run out.
struct CopyIo {
    BOOL(WINAPI* read)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
    BOOL(WINAPI* write)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    HGLOBAL(WINAPI* alloc)(UINT, SIZE_T);
};
extern CopyIo copyIo;

// Block sizes. A copy starts with blocks of `first` bytes (a smaller file
// gets a buffer of its own size). A block that went through in less than
// kQuickBlockMs makes the next one twice as large, up to `largest`; one that
// took more than kSlowBlockMs makes it half as large, down to `first`. So a
// block takes at most about 50 ms on any disk once the sizes settle: the
// progress window changes some twenty times a second or more and "Stop" is
// heard as soon, while a fast disk is not slowed down by repainting the
// window many hundred times a second.
struct CopyBlockSizes {
    DWORD first;
    DWORD largest;
};
extern CopyBlockSizes copyBlocks;
constexpr CopyBlockSizes kDefaultCopyBlocks = {120000, 32u << 20};
constexpr double kQuickBlockMs = 25.0;
constexpr double kSlowBlockMs = 100.0;
// A block is read and written in pieces of at most this size: a piece is
// still in the processor's cache when it is written, where a 32 MB block is
// not; read and written whole, such blocks made a large copy under Wine a
// third slower.
constexpr DWORD kCopyPiece = 128u << 10;

// Copies one file under `observer`. Returns a CopyResult; `outcome` (may be
// null) receives whether the copy is complete.
int CopyFileWith(const char* source, const char* destination, CopyObserver& observer,
                 const CopyOptions& options = CopyOptions(), CopyOutcome* outcome = nullptr);

// The "Created on" line of a file from its packed DOS date and time and its
// size, the date and time as FormatDosStamp writes them.
void FormatCreatedLine(uint16_t date, uint16_t time, int64_t size, char* out, size_t outSize);
// The line of the file at `path` as its directory entry gives it; empty when
// the entry cannot be read.
void CreatedLineOf(const char* path, char* out, size_t outSize);

// True when the open file and the file at `path` are one file.
bool IsSameFile(HANDLE file, const char* path);
// True when both paths open one file (false when either cannot be opened).
bool AreSameFile(const char* a, const char* b);

// The copy engine. Each file is copied into a temporary file beside its
// destination; only a complete copy takes the destination's name. The
// source is held open without write sharing for the whole copy, so no
// spelling of it can be written meanwhile.
#include "fileops/copyengine.h"
#include "fileops/scopedfile.h"
#include "shell/grouping.h"
#include "platform/dos.h"
#include "platform/dosdate.h"
#include "platform/win31.h"
#include "shell/messages.h"
#include <cstdio>
#include <memory>
#include <string>

CopyIo copyIo = {ReadFile, WriteFile, GlobalAlloc};
CopyBlockSizes copyBlocks = kDefaultCopyBlocks;

namespace {

constexpr int kGoOnWithCopy = -1;  // a step that lets the copy go on

// One file being copied. The paths are the job's own: the caller's buffers
// may change while messages are pumped between blocks.
struct Job {
    Job(const char* from, const char* to, CopyObserver& asked) : source(from), destination(to), observer(asked) {}
    const std::string source;
    const std::string destination;
    CopyObserver& observer;
    DWORD error = 0;  // the system's code for the last failure
    ScopedFile in;
    FILETIME written{};
    unsigned attributes = 0;
    long long size = 0;
    bool replace = false;  // an existing destination is to be replaced
    TemporaryFile out;
};

// The copy buffer: a movable, zero-filled global block, locked while it lives.
class CopyBuffer {
public:
    explicit CopyBuffer(SIZE_T size) : block_(copyIo.alloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)) {
        if (block_) data_ = GlobalLock(block_);
    }
    ~CopyBuffer() {
        if (data_) GlobalUnlock(block_);
        if (block_) GlobalFree(block_);
    }
    CopyBuffer(const CopyBuffer&) = delete;
    CopyBuffer& operator=(const CopyBuffer&) = delete;
    void* data() const { return data_; }

private:
    HGLOBAL block_;
    void* data_ = nullptr;
};

std::string Formatted(const char* format, const std::string& path, const std::string& cause = std::string()) {
    char text[1024];
    std::snprintf(text, sizeof text, format, path.c_str(), cause.c_str());
    return text;
}

// A failure question answered OK goes on with the next file; Cancel stops.
int AnswerFailure(Job& job, CopyQuestion question, const std::string& text) {
    return job.observer.Ask(question, text.c_str()) == IDOK ? COPY_GO_ON : COPY_FAILED_CANCEL;
}

// The cause of a failed write: a write cut short without an error, or one
// the system calls a full disk, asks the old question.
std::string WriteCause(DWORD error) {
    if (error == 0 || error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return kTextDiskFull;
    return FailureCause(error);
}

int AnswerWriteFailure(Job& job) {
    return AnswerFailure(job, ASK_WRITE_FAILED, Formatted(kTextWriteError, job.destination, WriteCause(job.error)));
}

// The cause of a destination that cannot be made.
std::string CreateCause(const Job& job) {
    const DWORD attributes = GetFileAttributesA(job.destination.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "A Folder Has That Name.";
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return "The File Is Read Only.";
    return FailureCause(job.error);
}

int OpenSource(Job& job) {
    DWORD attributes = GetFileAttributesA(job.source.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return COPY_NO_SOURCE;
    job.in.reset(CreateFileA(job.source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!job.in) return COPY_NO_SOURCE;
    if (!GetFileTime(job.in.get(), nullptr, nullptr, &job.written)) return COPY_NO_DATE;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(job.in.get(), &size)) return COPY_NO_SOURCE;
    job.size = size.QuadPart;
    job.attributes = attributes & (DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM | DOS_A_ARCH);
    return kGoOnWithCopy;
}

int AskReplace(Job& job) {
    char destinationLine[128], sourceLine[128], text[1400];
    CreatedLineOf(job.destination.c_str(), destinationLine, sizeof destinationLine);
    CreatedLineOf(job.source.c_str(), sourceLine, sizeof sourceLine);
    std::snprintf(text, sizeof text, kTextOverwrite, job.destination.c_str(), destinationLine, job.source.c_str(),
                  sourceLine);
    switch (job.observer.Ask(ASK_REPLACE, text)) {
    case IDYES: job.replace = true; return kGoOnWithCopy;
    case IDNO: return COPY_GO_ON;
    default: return COPY_REPLACE_CANCEL;
    }
}

// Below; a destination name taken in another case is answered by it.
int AskCreateFailed(Job& job);

// An existing destination: refused when it is the source, else asked about
// (unless the caller asked already). A directory or a read-only file in the
// destination's place cannot be replaced: the create step fails on it.
int CheckDestination(Job& job, const CopyOptions& options) {
    DWORD attributes = GetFileAttributesA(job.destination.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return kGoOnWithCopy;
    if (IsSameFile(job.in.get(), job.destination.c_str())) {
        job.observer.Refused(job.destination.c_str());
        return COPY_GO_ON;
    }
    // Another file holds the name in another case: replacing it would lose
    // that file under a name the copy does not even have.
    if (DosTakenByOtherCase(job.destination.c_str())) return AskCreateFailed(job);
    if (options.replaceAgreed) {
        job.replace = true;
        return kGoOnWithCopy;
    }
    return AskReplace(job);
}

bool CanCreate(Job& job) {
    DWORD attributes = GetFileAttributesA(job.destination.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
        if (!job.replace || (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    }
    if (job.out.Create(job.destination.c_str())) return true;
    job.error = GetLastError();
    return false;
}

// The create-error question. Yes goes on as if the file had been made: there
// is nothing to write to, so a non-empty source ends at the write question.
int AskCreateFailed(Job& job) {
    const std::string cause = CreateCause(job);
    switch (job.observer.Ask(ASK_CREATE_FAILED, Formatted(kTextCreateError, job.destination, cause).c_str())) {
    case IDNO: return COPY_GO_ON;
    case IDYES:
        if (job.size == 0) return COPY_GO_ON;
        return AnswerFailure(job, ASK_WRITE_FAILED, Formatted(kTextWriteError, job.destination, cause));
    default: return COPY_FAILED_CANCEL;
    }
}

bool SizeOnDisk(const char* path, long long* size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
    *size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

// The source's time and archive bit on the copy, then the copy in the
// destination's place; verified against what was read. False when the copy
// could not take the destination's place (job.error tells why): it is then
// removed, and the destination and the source stay as they were.
bool Finish(Job& job, long long total, CopyOutcome* outcome) {
    bool timed = SetFileTime(job.out.handle(), nullptr, nullptr, &job.written) != 0;
    job.out.CloseHandle();
    DosSetFileAttr(job.out.path(), job.attributes & DOS_A_ARCH);
    if (!job.out.Commit(job.destination.c_str(), job.replace)) {
        job.error = GetLastError();
        return false;
    }
    LARGE_INTEGER sourceNow;
    long long written = -1;
    bool whole = total == job.size && GetFileSizeEx(job.in.get(), &sourceNow) && sourceNow.QuadPart == total &&
                 SizeOnDisk(job.destination.c_str(), &written) && written == total;
    if (outcome) outcome->complete = whole && timed;
    return true;
}

int AnswerPlaceFailure(Job& job) {
    char text[1400];
    std::snprintf(text, sizeof text, kTextPlaceError, job.destination.c_str(), FailureCause(job.error).c_str(),
                  job.source.c_str());
    return AnswerFailure(job, ASK_PLACE_FAILED, text);
}

int Percent(long long done, long long size) {
    if (size <= 0) return 100;
    double percent = 100.0 * static_cast<double>(done) / static_cast<double>(size);
    return percent >= 100.0 ? 100 : static_cast<int>(percent);
}

enum BlockStep { BLOCK_DONE, BLOCK_MORE, BLOCK_READ_FAILED, BLOCK_WRITE_FAILED, BLOCK_ABORTED };

// One block: read, let the program run, write, show, let it run again. A
// block larger than a piece goes through piece by piece, each written as
// soon as it is read.
BlockStep CopyBlock(Job& job, void* buffer, DWORD size, long long* total, CopyRequest* request) {
    DWORD piece = size < kCopyPiece ? size : kCopyPiece;
    DWORD got = 0;
    if (!copyIo.read(job.in.get(), buffer, piece, &got, nullptr)) {
        job.error = GetLastError();
        return BLOCK_READ_FAILED;
    }
    if (got == 0) return BLOCK_DONE;
    job.observer.Progress(PHASE_WRITING, -1);
    if ((*request = job.observer.Poll()) != REQUEST_NONE) return BLOCK_ABORTED;
    for (DWORD left = size;;) {
        *total += got;
        DWORD put = 0;
        SetLastError(0);
        if (!copyIo.write(job.out.handle(), buffer, got, &put, nullptr) || put != got) {
            job.error = GetLastError();
            return BLOCK_WRITE_FAILED;
        }
        left -= got;
        if (got < piece || left == 0) break;  // the end of the file, or of the block
        piece = left < kCopyPiece ? left : kCopyPiece;
        if (!copyIo.read(job.in.get(), buffer, piece, &got, nullptr)) {
            job.error = GetLastError();
            return BLOCK_READ_FAILED;
        }
        if (got == 0) break;
    }
    job.observer.Progress(PHASE_READING, Percent(*total, job.size));
    if ((*request = job.observer.Poll()) != REQUEST_NONE) return BLOCK_ABORTED;
    return BLOCK_MORE;
}

DWORD Smaller(long long size, DWORD limit) { return size < limit ? static_cast<DWORD>(size) : limit; }

double Milliseconds() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The blocks of a file, sized by how long the last one took.
BlockStep CopyAllBlocks(Job& job, void* buffer, DWORD capacity, long long* total, CopyRequest* request) {
    const DWORD first = Smaller(Smaller(job.size, copyBlocks.first), capacity);
    DWORD size = first;
    BlockStep step = BLOCK_MORE;
    while (step == BLOCK_MORE) {
        const double started = Milliseconds();
        step = CopyBlock(job, buffer, size, total, request);
        const double took = Milliseconds() - started;
        if (took < kQuickBlockMs) size = size > capacity / 2 ? capacity : size * 2;
        if (took > kSlowBlockMs) size = size / 2 < first ? first : size / 2;
    }
    return step;
}

// The buffer for the largest block this file may use, or for the first
// block alone when memory is short.
DWORD BufferSize(const Job& job, bool shortOfMemory) {
    const DWORD largest = copyBlocks.largest > copyBlocks.first ? copyBlocks.largest : copyBlocks.first;
    return Smaller(job.size, shortOfMemory ? copyBlocks.first : largest);
}

// The blocks of a non-empty file, under the observer's progress.
int CopyBlocks(Job& job, CopyOutcome* outcome) {
    if (!job.observer.Begin(job.source.c_str(), job.destination.c_str(), job.attributes)) return COPY_FAILED_CANCEL;
    BlockStep step;
    long long total = 0;
    CopyRequest request = REQUEST_NONE;
    {
        DWORD capacity = BufferSize(job, false);
        std::unique_ptr<CopyBuffer> buffer(new CopyBuffer(capacity));
        if (!buffer->data() && capacity > BufferSize(job, true)) {
            buffer.reset();
            buffer.reset(new CopyBuffer(capacity = BufferSize(job, true)));
        }
        if (!buffer->data()) {
            job.observer.End();
            return AnswerFailure(job, ASK_NO_MEMORY, Formatted(kTextNoCopyMemory, job.source));
        }
        job.observer.Progress(PHASE_READING, 0);
        request = job.observer.Poll();
        step = request != REQUEST_NONE ? BLOCK_ABORTED : CopyAllBlocks(job, buffer->data(), capacity, &total, &request);
    }
    if (step == BLOCK_DONE) {
        job.observer.Progress(PHASE_DONE, 100);
        bool placed = Finish(job, total, outcome);
        job.observer.End();
        Win31Yield();
        return placed ? COPY_GO_ON : AnswerPlaceFailure(job);
    }
    job.out.Discard();
    job.observer.End();
    switch (step) {
    case BLOCK_READ_FAILED:
        return AnswerFailure(job, ASK_READ_FAILED, Formatted(kTextReadError, job.source, FailureCause(job.error)));
    case BLOCK_WRITE_FAILED: return AnswerWriteFailure(job);
    default: return request == REQUEST_STOP ? COPY_GO_ON : COPY_CANCELLED;
    }
}

}  // namespace

int CopyFileWith(const char* source, const char* destination, CopyObserver& observer, const CopyOptions& options,
                 CopyOutcome* outcome) {
    if (outcome) outcome->complete = false;
    if (!source || !destination) return COPY_NO_SOURCE;
    Job job(source, destination, observer);
    int rc = OpenSource(job);
    if (rc == kGoOnWithCopy && outcome) {
        outcome->sourceSize = job.size;
        outcome->sourceWritten = job.written;
    }
    if (rc == kGoOnWithCopy) rc = CheckDestination(job, options);
    if (rc != kGoOnWithCopy) return rc;
    if (!CanCreate(job)) return AskCreateFailed(job);
    if (job.size > 0) return CopyBlocks(job, outcome);
    // An empty file: no progress window, only its time and archive bit.
    return Finish(job, 0, outcome) ? COPY_GO_ON : AnswerPlaceFailure(job);
}

bool SourceUnchanged(const char* path, const CopyOutcome& outcome) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!path || !GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
    const long long size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return size == outcome.sourceSize && CompareFileTime(&data.ftLastWriteTime, &outcome.sourceWritten) == 0;
}

std::string FailureCause(DWORD error) {
    char text[300] = "";
    DWORD n = error ? FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                     text, sizeof text, nullptr)
                    : 0;
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) text[--n] = '\0';
    if (n > 0) return text;
    std::snprintf(text, sizeof text, "System Error %lu.", static_cast<unsigned long>(error));
    return text;
}

void FormatCreatedLine(uint16_t date, uint16_t time, int64_t size, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    char stamp[32];
    FormatDosStamp(date, time, stamp, sizeof stamp);
    std::snprintf(out, outSize, kTextCreatedOn, stamp, FormatGrouped(size));
}

void CreatedLineOf(const char* path, char* out, size_t outSize) {
    if (outSize == 0) return;
    out[0] = '\0';
    DosFindData found;
    if (DosFindFirst(path, DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM, &found) != 0) return;
    FormatCreatedLine(found.wr_date, found.wr_time, found.size, out, outSize);
    DosFindClose(&found);
}

namespace {

bool IdentityOf(HANDLE file, BY_HANDLE_FILE_INFORMATION* info) {
    return file != INVALID_HANDLE_VALUE && GetFileInformationByHandle(file, info);
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

HANDLE OpenForIdentity(const char* path) {
    return CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool IsSameFile(HANDLE file, const char* path) {
    ScopedFile other(OpenForIdentity(path));
    BY_HANDLE_FILE_INFORMATION a, b;
    return other && IdentityOf(file, &a) && IdentityOf(other.get(), &b) && SameIdentity(a, b);
}

bool AreSameFile(const char* a, const char* b) {
    ScopedFile first(OpenForIdentity(a));
    return first && IsSameFile(first.get(), b);
}

// The single-file entries of the program's copies and moves.
#include "fileops/copy.h"
#include "fileops/progress.h"
#include "fileops/prompts.h"
#include "fileops/scopedfile.h"
#include "platform/dos.h"
#include "platform/win31.h"
#include "shell/messages.h"
#include <cstdio>
#include <string>

namespace {

constexpr int kNotRenamed = -1;  // the rename cannot be done within the drive: copy instead

// The source must open for reading and tell its time, as for a copy.
int CheckSource(const char* source) {
    DWORD attributes = GetFileAttributesA(source);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return COPY_NO_SOURCE;
    ScopedFile in(CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!in) return COPY_NO_SOURCE;
    FILETIME written;
    return GetFileTime(in.get(), nullptr, nullptr, &written) ? COPY_GO_ON : COPY_NO_DATE;
}

// -1 to go on (with *agreed telling whether a destination is to be
// replaced), else the move's result.
int CheckDestination(const char* source, const char* destination, CopyObserver& observer, bool* agreed) {
    *agreed = false;
    DWORD attributes = GetFileAttributesA(destination);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return -1;
    // The same file, or another that holds the name in another case (a
    // replace would lose it): the move is refused and the source stays.
    if (AreSameFile(source, destination) || DosTakenByOtherCase(destination)) {
        observer.Refused(destination);
        return COPY_GO_ON;
    }
    char destinationLine[128], sourceLine[128], text[1400];
    CreatedLineOf(destination, destinationLine, sizeof destinationLine);
    CreatedLineOf(source, sourceLine, sizeof sourceLine);
    std::snprintf(text, sizeof text, kTextOverwrite, destination, destinationLine, source, sourceLine);
    switch (observer.Ask(ASK_MOVE_REPLACE, text)) {
    case IDYES: *agreed = true; return -1;
    case IDNO: return COPY_GO_ON;
    default: return COPY_REPLACE_CANCEL;
    }
}

// A rename within the drive. An agreed replacement happens in the same step,
// so the old destination stays until the new one takes its place; a
// read-only destination is not replaced, as it could not be deleted.
int RenameWithinDrive(const char* source, const char* destination, bool replace) {
    if (replace) {
        unsigned attributes = 0;
        if (DosGetFileAttr(destination, &attributes) == 0 && (attributes & DOS_A_RDONLY)) return MOVE_RENAME_FAILED;
        if (MoveFileExA(source, destination, MOVEFILE_REPLACE_EXISTING)) return COPY_GO_ON;
        return GetLastError() == ERROR_NOT_SAME_DEVICE ? kNotRenamed : MOVE_RENAME_FAILED;
    }
    const int rc = DosRename(source, destination);
    if (rc == 0) return COPY_GO_ON;
    return rc == EXDEV ? kNotRenamed : MOVE_RENAME_FAILED;
}

// An OK goes on with further files, a Cancel stops.
int Tell(CopyObserver& observer, CopyQuestion question, const char* text) {
    return observer.Ask(question, text) == IDOK ? COPY_GO_ON : COPY_FAILED_CANCEL;
}

int CopyThenDelete(const char* source, const char* destination, CopyObserver& observer, bool agreed) {
    CopyOptions options;
    options.replaceAgreed = agreed;
    CopyOutcome outcome;
    const int rc = CopyFileWith(source, destination, observer, options, &outcome);
    // Whatever else happened (skipped, stopped, cancelled, a failure) the
    // source stays.
    if (!outcome.complete || AreSameFile(source, destination)) return rc;
    char text[1400];
    // Another program may have written the source meanwhile (the open
    // without write sharing does not hold a Linux program back): the copy
    // then holds neither version, and the source is all there is.
    if (!SourceUnchanged(source, outcome)) {
        std::snprintf(text, sizeof text, kTextSourceChanged, source, destination);
        return Tell(observer, ASK_SOURCE_CHANGED, text);
    }
    if (DosDelete(source) != 0) {
        const DWORD error = GetLastError();
        std::snprintf(text, sizeof text, kTextSourceNotDeleted, source, FailureCause(error).c_str(), destination);
        return Tell(observer, ASK_SOURCE_NOT_DELETED, text);
    }
    return rc;
}

}  // namespace

int MoveFileWith(const char* sourcePath, const char* destinationPath, CopyObserver& observer) {
    if (!sourcePath || !destinationPath || !*sourcePath || !*destinationPath) return COPY_NO_SOURCE;
    // The move's own copies: the caller's buffers may change while it runs.
    const std::string ownSource = sourcePath, ownDestination = destinationPath;
    const char* source = ownSource.c_str();
    const char* destination = ownDestination.c_str();
    int rc = CheckSource(source);
    if (rc != COPY_GO_ON) return rc;
    bool agreed = false;
    rc = CheckDestination(source, destination, observer, &agreed);
    if (rc != -1) return rc;
    rc = kNotRenamed;
    if (source[0] == destination[0]) rc = RenameWithinDrive(source, destination, agreed);
    if (rc == kNotRenamed) rc = CopyThenDelete(source, destination, observer, agreed);
    Win31Yield();
    return rc;
}

int CopyOneFile(const char* source, const char* destination) {
    FileOperation operation;
    if (!operation.admitted()) return COPY_BUSY;
    ProgressWindow progress;
    return CopyFileWith(source, destination, progress);
}

int MoveOneFile(const char* source, const char* destination) {
    FileOperation operation;
    if (!operation.admitted()) return COPY_BUSY;
    ProgressWindow progress;
    return MoveFileWith(source, destination, progress);
}

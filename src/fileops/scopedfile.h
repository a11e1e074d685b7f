// Owners of the file handles and temporary files of the file operations, so
// every way out of a copy closes what it opened and removes what it left.
#pragma once
#include <windows.h>
#include <string>

// A file handle, closed on scope exit.
class ScopedFile {
public:
    explicit ScopedFile(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~ScopedFile() { reset(); }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (*this) ::CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_;
};

// A new file with a unique name in the directory of a destination, open for
// writing. Unless it is committed into the destination's place it is removed
// when it goes, so no partial copy ever carries the destination's name.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile() { Discard(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // False when the destination's directory takes no new file.
    bool Create(const char* destination);
    HANDLE handle() const { return file_.get(); }
    const char* path() const { return path_.c_str(); }
    void CloseHandle() { file_.reset(); }
    // Puts the file in the destination's place, replacing an existing file
    // only when `replace` is set. False when that fails; the file is then
    // removed.
    bool Commit(const char* destination, bool replace);
    // Closes and removes the file (nothing once committed).
    void Discard();

private:
    ScopedFile file_;
    std::string path_;
};

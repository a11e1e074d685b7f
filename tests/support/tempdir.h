// A fresh directory under the Windows temporary directory, removed with
// everything in it (read-only, hidden and system files included) at the end.
#pragma once
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, without a trailing backslash.
    const std::string& path() const { return path_; }
    // path() + "\\" + name.
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

    // Creates (or replaces) a file below the directory; returns its full path.
    std::string writeFile(const std::string& name, const std::string& content = std::string()) const;
    // Creates a directory below the directory; returns its full path.
    std::string makeDir(const std::string& name) const;

private:
    std::string path_;
};

// The names in a directory, "." and ".." left out, sorted.
std::vector<std::string> EntriesOf(const std::string& directory);

// Reads a whole file; an empty text when it cannot be opened.
std::string ReadWholeFile(const std::string& path);

// Removes a file or a directory tree; attributes that would prevent it are cleared.
void RemoveTree(const std::string& path);

// Under Wine: the Linux path of a Windows path (empty when unknown).
std::string UnixPathOf(const std::string& windowsPath);
// Under Wine: runs a script with Linux's /bin/sh and waits until it has run
// to its end; false when it could not be started or did not finish within
// 30 s. Its exit code does not come back: check what it made. Makes fixtures Win32 cannot make: names that differ
// only in case, names with characters Windows forbids.
bool RunUnixShell(const std::string& script);
// Quotes a text for /bin/sh.
std::string ShellQuote(const std::string& text);

// A fresh directory under the Windows temporary directory, removed with
// everything in it (read-only, hidden and system files included) at the end.
#pragma once
#include <string>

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

// Reads a whole file; an empty text when it cannot be opened.
std::string ReadWholeFile(const std::string& path);

// Removes a file or a directory tree; attributes that would prevent it are cleared.
void RemoveTree(const std::string& path);

// The benchmarks' directories: one of many files of mixed kinds, made in the
// temporary directory and removed afterwards, and the bare walk that the
// program's own work is measured against.
#pragma once
#include <string>

// A new directory holding `files` files (associated documents, documents
// without association, files without extension, a few programs) and
// `directories` empty subdirectories; `tag` keeps two of them apart.
std::string MakeBenchDirectory(const std::string& tag, int files = 10000, int directories = 100);
// A new directory of 10,000 long names, file00001.txt ... file10000.txt:
// names that are no valid 8.3 names and whose short aliases collide.
std::string MakeLongNameBenchDirectory(const std::string& tag);
void RemoveBenchDirectory(const std::string& dir);

// Under Wine: the Linux path of a Windows path (empty when unknown).
std::string UnixPathOf(const std::string& path);

// Under Wine: writes `text` into the file `script` and runs it with Linux's
// /bin/sh. start.exe does not wait for a Linux program: this waits (two
// minutes at most) until the script has made the file `done`. False when it
// could not run or never made it.
bool RunUnixScript(const std::string& script, const std::string& text, const std::string& done);

// FindFirstFile/FindNextFile over the directory; the count of entries found.
long Walk(const std::string& dir);

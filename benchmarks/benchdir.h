// The benchmarks' directories: one of many files of mixed kinds, made in the
// temporary directory and removed afterwards, and the bare walk that the
// program's own work is measured against.
#pragma once
#include <string>

// A new directory holding `files` files (associated documents, documents
// without association, files without extension, a few programs) and
// `directories` empty subdirectories; `tag` keeps two of them apart.
std::string MakeBenchDirectory(const std::string& tag, int files = 10000, int directories = 100);
void RemoveBenchDirectory(const std::string& dir);

// FindFirstFile/FindNextFile over the directory; the count of entries found.
long Walk(const std::string& dir);

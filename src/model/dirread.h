// Reading a directory's entries (names, attributes, sizes, dates) away from
// the window that shows them: the part of a scan that only waits on the disk.
// A read owns what it gathers until it hands it over whole; nothing of a
// window, of GDI or of the pictures is touched on the worker.
#pragma once
#include <windows.h>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "model/direntry.h"

// One entry as the directory search delivered it.
struct FoundEntry {
    std::string name;
    unsigned char attributes = 0;
    uint16_t writeDate = 0;
    uint16_t writeTime = 0;
    int64_t size = 0;
};

// What one read gathered. `result` is 0 when the search ran to its end (the
// list is whole, perhaps empty), else the errno of its failure with
// `dosError` telling which DOS error it was; a failed read holds no entries,
// never a part of the directory.
struct DirectoryRead {
    DirectoryRead();
    ~DirectoryRead();
    DirectoryRead(const DirectoryRead&) = delete;
    DirectoryRead& operator=(const DirectoryRead&) = delete;

    std::vector<FoundEntry> entries;
    unsigned leftOut = 0;  // names no path reaches, counted by the search
    int result = 0;
    unsigned dosError = 0;
    unsigned generation = 0;

    // What the read's finishing step made of the entries, when it had one:
    // the window's list so far (`entries` then given back), the entries its
    // view left out, whether it is in order, and the name whose entry found
    // no memory (empty when all did).
    std::unique_ptr<FileList> list;
    long hiddenByView = 0;
    bool sorted = false;
    std::string unallocated;
};

// Run on the worker once its read has ended well, before the hand-over: work
// on the entries that needs no window and touches nothing shared.
using ReadFinish = std::function<void(DirectoryRead&)>;

// Reads whose results are alive, anywhere: a read that was dropped, cancelled
// or never delivered must bring this back down.
long LiveDirectoryReads();

// Shared by a read's starter and its worker: the starter asks it to stop,
// the worker tells how far it got and leaves what it gathered here. Whoever
// lets go of it last frees a read nobody took: a window closed with its
// read under way, or one whose message was dropped with it, leaks nothing.
struct ReadProgress {
    ReadProgress() = default;
    ~ReadProgress() { delete done.exchange(nullptr); }
    ReadProgress(const ReadProgress&) = delete;
    ReadProgress& operator=(const ReadProgress&) = delete;

    // The read, once the worker ended it; null before, or once taken.
    std::unique_ptr<DirectoryRead> Take() { return std::unique_ptr<DirectoryRead>(done.exchange(nullptr)); }

    std::atomic<bool> cancelled{false};
    std::atomic<size_t> count{0};
    std::atomic<DirectoryRead*> done{nullptr};
};

// Reads `pattern` (a directory and "\*.*") with search attributes `mask` on
// the calling thread. `progress` may be null; a read cancelled through it
// stops early and returns null.
std::unique_ptr<DirectoryRead> ReadDirectory(const char* pattern, unsigned mask, unsigned generation,
                                             ReadProgress* progress);

// Starts the same read on a worker of its own, which ends with the read:
// nothing waits for it. At its end the worker runs `finish` (when given and
// the read did not fail), leaves the read in the returned progress and posts
// `message` to `window` (wParam the generation, lParam 0); the window then
// takes it from there. Returns null when no worker could be started.
std::shared_ptr<ReadProgress> StartDirectoryRead(HWND window, UINT message, unsigned generation,
                                                 const char* pattern, unsigned mask, ReadFinish finish = nullptr);

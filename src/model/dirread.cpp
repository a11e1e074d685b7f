#include "model/dirread.h"
#include <cerrno>
#include <new>
#include <thread>
#include "platform/dos.h"

namespace {

std::atomic<long> liveReads{0};

// Whether the directory a search pattern ("directory\*.*") lists exists.
bool DirectoryStillThere(const char* pattern) {
    std::string directory = pattern;
    const size_t cut = directory.find_last_of("\\/");
    if (cut == std::string::npos) return true;
    directory.resize(cut + 1);  // "X:\" stays a root; a trailing backslash names the directory
    const DWORD attributes = GetFileAttributesA(directory.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

DirectoryRead::DirectoryRead() { ++liveReads; }
DirectoryRead::~DirectoryRead() { --liveReads; }

long LiveDirectoryReads() { return liveReads.load(); }

std::unique_ptr<DirectoryRead> ReadDirectory(const char* pattern, unsigned mask, unsigned generation,
                                             ReadProgress* progress) {
    // A read cancelled before it began (its window closed at once) touches
    // no disk.
    if (progress && progress->cancelled.load()) return nullptr;
    auto read = std::make_unique<DirectoryRead>();
    read->generation = generation;
    DosFindData found;
    // The search gathers the whole directory before its first entry: it
    // tells the count as it goes, and stops when the read is cancelled.
    DosFindWatch watch;
    if (progress)
        watch = [progress](size_t gathered) {
            progress->count.store(gathered, std::memory_order_relaxed);
            return !progress->cancelled.load(std::memory_order_relaxed);
        };
    int rc = DosFindFirstWatched(pattern, mask, &found, watch);
    if (progress && progress->cancelled.load()) {
        if (rc == 0) DosFindClose(&found);
        return nullptr;
    }
    read->leftOut = found.left_out;
    try {
        if (rc == 0) read->entries.reserve(1 + DosFindRemaining(&found));
        for (; rc == 0; rc = DosFindNext(&found)) {
            if (progress && progress->cancelled.load(std::memory_order_relaxed)) {
                DosFindClose(&found);
                return nullptr;
            }
            FoundEntry entry;
            entry.name = found.name;
            entry.attributes = found.attrib;
            entry.writeDate = found.wr_date;
            entry.writeTime = found.wr_time;
            entry.size = found.size;
            read->entries.push_back(std::move(entry));
            if (progress) progress->count.store(read->entries.size(), std::memory_order_relaxed);
        }
    } catch (const std::bad_alloc&) {
        DosFindClose(&found);
        read->entries.clear();
        read->entries.shrink_to_fit();
        read->result = ENOMEM;
        read->dosError = ERROR_NOT_ENOUGH_MEMORY;
        return read;
    }
    // A search that ran out of entries ends with ENOENT and no more files:
    // that is success. Any other end (the directory gone, unreadable) is the
    // read's failure, and what was gathered is no whole list.
    unsigned dosError = DosLastError();
    // A directory removed while it was read may have given a part of its
    // entries: no list then, as for one that was gone from the start.
    if (rc == ENOENT && dosError == ERROR_NO_MORE_FILES && !DirectoryStillThere(pattern)) {
        rc = ENOENT;
        dosError = ERROR_PATH_NOT_FOUND;
    }
    if (rc != ENOENT || dosError != ERROR_NO_MORE_FILES) {
        read->result = rc;
        read->dosError = dosError;
        read->entries.clear();
    }
    if (progress && progress->cancelled.load()) return nullptr;
    return read;
}

std::shared_ptr<ReadProgress> StartDirectoryRead(HWND window, UINT message, unsigned generation,
                                                 const char* pattern, unsigned mask, ReadFinish finish) {
    auto progress = std::make_shared<ReadProgress>();
    try {
        std::thread worker([window, message, generation, progress, text = std::string(pattern), mask,
                            finish = std::move(finish)] {
            std::unique_ptr<DirectoryRead> read = ReadDirectory(text.c_str(), mask, generation, progress.get());
            if (!read || progress->cancelled.load()) return;
            if (finish && (read->result == 0 || read->result == ENOENT)) finish(*read);
            if (progress->cancelled.load()) return;
            delete progress->done.exchange(read.release());
            // A window gone by now takes nothing: the read stays with the
            // progress and goes with it.
            PostMessageA(window, message, generation, 0);
        });
        worker.detach();
    } catch (...) {
        return nullptr;
    }
    return progress;
}

#include "model/dirread.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <tuple>
#include "platform/dos.h"
#include "tempdir.h"

namespace {

constexpr UINT kDone = WM_APP + 17;
constexpr unsigned kEveryEntry = DOS_A_SUBDIR | DOS_A_SYSTEM | DOS_A_HIDDEN | DOS_A_RDONLY;

// A window of the test's own that keeps the reads it receives.
class Receiver {
public:
    Receiver() {
        static const ATOM atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "DirReadReceiver";
            return RegisterClassA(&wc);
        }();
        window_ = CreateWindowA(reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(atom)), "", 0, 0, 0, 0, 0,
                                HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Receiver() {
        if (window_) DestroyWindow(window_);
    }
    HWND window() const { return window_; }
    void Close() {
        DestroyWindow(window_);
        window_ = nullptr;
    }

    // Starts a read that reports to this window.
    std::shared_ptr<ReadProgress> Start(unsigned generation, const std::string& pattern) {
        progress_ = StartDirectoryRead(window_, kDone, generation, pattern.c_str(), kEveryEntry);
        return progress_;
    }

    // Pumps until the read's message arrived or `ms` passed; then takes it.
    std::unique_ptr<DirectoryRead> Wait(DWORD ms = 20000) {
        const DWORD start = GetTickCount();
        while (!arrived_ && GetTickCount() - start < ms) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
            if (!arrived_) Sleep(1);
        }
        if (!arrived_ || !progress_) return nullptr;
        std::unique_ptr<DirectoryRead> read = progress_->Take();
        if (read) {
            EXPECT_EQ(read->generation, generation_);
        }
        return read;
    }

private:
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == kDone) {
            if (auto* self = reinterpret_cast<Receiver*>(GetWindowLongPtrA(w, GWLP_USERDATA))) {
                self->arrived_ = true;
                self->generation_ = static_cast<unsigned>(wp);
            }
            return 0;
        }
        return DefWindowProcA(w, m, wp, lp);
    }
    HWND window_ = nullptr;
    std::shared_ptr<ReadProgress> progress_;
    bool arrived_ = false;
    unsigned generation_ = 0;
};

using Facts = std::map<std::string, std::tuple<unsigned, long long>>;  // name: attributes, size

Facts WalkedByWin32(const std::string& directory) {
    Facts facts;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((directory + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return facts;
    do {
        const unsigned attributes = fd.dwFileAttributes & (DOS_A_RDONLY | DOS_A_HIDDEN | DOS_A_SYSTEM | DOS_A_SUBDIR | DOS_A_ARCH);
        const long long size = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                                   ? 0
                                   : static_cast<long long>((static_cast<unsigned long long>(fd.nFileSizeHigh) << 32) |
                                                            fd.nFileSizeLow);
        facts[fd.cFileName] = {attributes, size};
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    return facts;
}

Facts FactsOf(const DirectoryRead& read) {
    Facts facts;
    for (const FoundEntry& e : read.entries)
        facts[e.name] = {e.attributes, (e.attributes & DOS_A_SUBDIR) ? 0 : e.size};
    return facts;
}

// Waits until every read's results are freed (the workers end on their own).
bool AllReadsFreed(DWORD ms = 60000) {
    const DWORD start = GetTickCount();
    while (LiveDirectoryReads() != 0 && GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(1);
    }
    return LiveDirectoryReads() == 0;
}

}  // namespace

TEST(DirectoryRead, WorkerHandsOverWhatAnIndependentWalkFinds) {
    TempDir dir;
    for (int i = 0; i < 300; ++i) dir.writeFile("file" + std::to_string(i) + ".txt", std::string(i, 'x'));
    dir.makeDir("Sub Folder");
    dir.writeFile("Mixed Case Name.Longer", "abc");
    const std::string hidden = dir.writeFile("hidden.dat", "h");
    SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    const std::string readOnly = dir.writeFile("readonly.dat", "rr");
    SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);

    Receiver receiver;
    auto progress = receiver.Start(7, dir.path() + "\\*.*");
    ASSERT_TRUE(progress);
    std::unique_ptr<DirectoryRead> read = receiver.Wait();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->result, 0);
    EXPECT_EQ(read->generation, 7u);
    EXPECT_EQ(FactsOf(*read), WalkedByWin32(dir.path()));
    EXPECT_EQ(progress->count.load(), read->entries.size());
    // Dates come as the search gives them, on the worker as on any thread.
    DosFindData found;
    ASSERT_EQ(DosFindFirst((dir.path() + "\\file1.txt").c_str(), kEveryEntry, &found), 0);
    const auto same = std::find_if(read->entries.begin(), read->entries.end(),
                                   [](const FoundEntry& e) { return e.name == "file1.txt"; });
    ASSERT_NE(same, read->entries.end());
    EXPECT_EQ(same->writeDate, found.wr_date);
    EXPECT_EQ(same->writeTime, found.wr_time);
    DosFindClose(&found);
    read.reset();
    EXPECT_TRUE(AllReadsFreed());
}

TEST(DirectoryRead, MissingOrVanishedDirectoryFailsWithNoPartOfAList) {
    TempDir dir;
    const std::string gone = dir.makeDir("gone");
    for (int i = 0; i < 50; ++i) dir.writeFile("gone\\f" + std::to_string(i), "x");
    Receiver receiver;
    // Removed after the read was asked for, before or while it runs: the
    // read lists the directory as it stood at some moment, or fails; a read
    // that ended after the directory was gone never passes a part as whole.
    receiver.Start(1, gone + "\\*.*");
    RemoveTree(gone);
    std::unique_ptr<DirectoryRead> read = receiver.Wait();
    ASSERT_TRUE(read);
    if (read->result == 0) {
        EXPECT_LE(read->entries.size(), 52u);  // at most 50 files, "." and ".."
    } else {
        EXPECT_EQ(read->result, ENOENT);
        EXPECT_TRUE(read->entries.empty());
    }

    // Missing from the start: the search's own failure.
    std::unique_ptr<DirectoryRead> missing = ReadDirectory((gone + "\\*.*").c_str(), kEveryEntry, 2, nullptr);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->result, ENOENT);
    EXPECT_EQ(missing->dosError, static_cast<unsigned>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(missing->entries.empty());
}

TEST(DirectoryRead, CancelledOrUndeliverableReadsAreFreedByTheirWorker) {
    TempDir dir;
    for (int i = 0; i < 20; ++i) dir.writeFile("f" + std::to_string(i), "x");
    const std::string pattern = dir.path() + "\\*.*";
    // Closing a window while it reads, over and over: cancelled before,
    // during or after the walk, each read is freed and none is delivered.
    for (int round = 0; round < 100; ++round) {
        Receiver receiver;
        auto progress = receiver.Start(round, pattern);
        ASSERT_TRUE(progress);
        if (round % 3 == 1) Sleep(1);
        if (round % 3 == 2) Sleep(5);
        progress->cancelled = true;
        receiver.Close();
    }
    EXPECT_TRUE(AllReadsFreed());
    // Windows gone without cancelling, before or after the worker posted:
    // the read goes with the last holder of its progress, and a message
    // dropped with its window leaks nothing.
    for (int round = 0; round < 10; ++round) {
        Receiver receiver;
        receiver.Start(round, pattern);
        Sleep(round * 3);
        receiver.Close();
    }
    EXPECT_TRUE(AllReadsFreed());
    // Cancelled on the calling thread: nothing comes back.
    ReadProgress cancelled;
    cancelled.cancelled = true;
    EXPECT_EQ(ReadDirectory(pattern.c_str(), kEveryEntry, 0, &cancelled), nullptr);
    EXPECT_EQ(LiveDirectoryReads(), 0);
}

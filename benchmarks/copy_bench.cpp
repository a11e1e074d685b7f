// Copying a 200 MB file with the copy engine (its progress window up and
// painting, every message pumped between blocks) against a bare
// ReadFile/WriteFile loop under Wine (with the engine's first and with its
// largest block; the faster counts) and against Linux's own cp. The engine's time runs until its progress
// window is taken down, the file complete (taking it down is reported on its
// own line: see TimedProgress). Ratios are of speeds, the other's time over
// the engine's: 1 means as fast. A second measurement keeps the blocks at
// 120000 bytes, the size the engine starts with.
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "bench.h"
#include "fileops/copy.h"
#include "fileops/progress.h"

namespace {

constexpr DWORD kFileSize = 200u * 1024 * 1024;
constexpr int kRuns = 7;

std::string TempFolder() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string dir = std::string(temp) + "tarncopy" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

bool MakeSource(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::vector<char> block(1 << 20);
    unsigned value = 12345;
    for (char& c : block) c = static_cast<char>((value = value * 1103515245u + 12345u) >> 16);
    bool ok = true;
    for (DWORD done = 0; ok && done < kFileSize; done += static_cast<DWORD>(block.size())) {
        DWORD put = 0;
        ok = WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &put, nullptr) && put == block.size();
    }
    CloseHandle(file);
    return ok;
}

bool BareCopy(const std::string& from, const std::string& to, DWORD blockSize) {
    HANDLE in = CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE out = CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) {
        if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
        if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
        return false;
    }
    std::vector<char> buffer(blockSize);
    DWORD got = 0, put = 0;
    bool ok = true;
    while ((ok = ReadFile(in, buffer.data(), blockSize, &got, nullptr) != FALSE) && got > 0)
        if (!(ok = WriteFile(out, buffer.data(), got, &put, nullptr) && put == got)) break;
    CloseHandle(out);
    CloseHandle(in);
    return ok;
}

using UnixPath = char*(__cdecl*)(const WCHAR*);

std::string UnixPathOf(const std::string& path) {
    auto toUnix = reinterpret_cast<UnixPath>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR wide[MAX_PATH + 1];
    if (!toUnix || !MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH + 1)) return std::string();
    char* unixPath = toUnix(wide);
    if (!unixPath) return std::string();
    std::string result = unixPath;
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

std::string ReadText(const std::string& path) {
    char text[64] = "";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    DWORD got = 0;
    ReadFile(file, text, sizeof text - 1, &got, nullptr);
    CloseHandle(file);
    return std::string(text, got);
}

// Linux's cp, timed by the shell itself so that starting it through Wine
// is not counted. Milliseconds, or a negative figure when it could not run.
double TimeNativeCp(const std::string& dir, const std::string& from, const std::string& to) {
    const std::string script = dir + "\\cp.sh", timing = dir + "\\cp.ms";
    DeleteFileA(timing.c_str());
    const std::string text = "s=$(date +%s%N); cp '" + UnixPathOf(from) + "' '" + UnixPathOf(to) +
                             "'; e=$(date +%s%N); echo $(( (e - s) / 1000 )) > '" + UnixPathOf(timing) +
                             ".part'; mv '" + UnixPathOf(timing) + ".part' '" + UnixPathOf(timing) + "'\n";
    HANDLE file = CreateFileA(script.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &put, nullptr);
    CloseHandle(file);
    std::string command = "start.exe /unix /bin/sh \"" + UnixPathOf(script) + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return -1;
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int waited = 0; waited < 120000; waited += 10) {  // start.exe does not wait for a Linux program
        const std::string micros = ReadText(timing);
        if (!micros.empty()) return std::atof(micros.c_str()) / 1000.0;
        Sleep(10);
    }
    return -1;
}

// The progress window, with the moment it is taken down noted: under an X
// server without a window manager Wine waits two seconds for every captioned
// window that goes, which a person's desktop does not.
class TimedProgress final : public CopyObserver {
public:
    int Ask(CopyQuestion question, const char* text) override { return window_.Ask(question, text); }
    void Refused(const char* destination) override { window_.Refused(destination); }
    bool Begin(const char* source, const char* destination, unsigned attributes) override {
        const double t = NowMs();
        bool ok = window_.Begin(source, destination, attributes);
        begin = NowMs() - t;
        return ok;
    }
    void Progress(CopyPhase phase, int percent) override {
        const double t = NowMs();
        window_.Progress(phase, percent);
        texts += NowMs() - t;
    }
    CopyRequest Poll() override {
        const double t = NowMs();
        const CopyRequest request = window_.Poll();
        polls += NowMs() - t;
        return request;
    }
    void End() override {
        ended = NowMs();
        window_.End();
    }
    double ended = 0, begin = 0, texts = 0, polls = 0;

private:
    ProgressWindow window_;
};

// The 64-bit size of a file, or -1 when it cannot be read.
long long SizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The copy is the source: the same size, and the same bytes in its first,
// middle and last megabyte (a whole comparison would double the run).
bool SameFile(const std::string& a, const std::string& b) {
    if (SizeOf(a) != kFileSize || SizeOf(b) != kFileSize) return false;
    HANDLE one = CreateFileA(a.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE two = CreateFileA(b.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    bool same = one != INVALID_HANDLE_VALUE && two != INVALID_HANDLE_VALUE;
    constexpr DWORD kSample = 1 << 20;
    std::vector<char> x(kSample), y(kSample);
    for (DWORD at : {DWORD(0), kFileSize / 2, kFileSize - kSample}) {
        if (!same) break;
        DWORD gotX = 0, gotY = 0;
        SetFilePointer(one, static_cast<LONG>(at), nullptr, FILE_BEGIN);
        SetFilePointer(two, static_cast<LONG>(at), nullptr, FILE_BEGIN);
        same = ReadFile(one, x.data(), kSample, &gotX, nullptr) && ReadFile(two, y.data(), kSample, &gotY, nullptr) &&
               gotX == kSample && gotY == kSample && x == y;
    }
    if (one != INVALID_HANDLE_VALUE) CloseHandle(one);
    if (two != INVALID_HANDLE_VALUE) CloseHandle(two);
    return same;
}

// The engine, the bare loop and cp in turn, each run on a fresh destination,
// so that all three see the same machine.
void CopyAgainstBareAndCp(CopyBlockSizes blocks, const std::string& label, bool withCp) {
    const std::string dir = TempFolder(), source = dir + "\\source.dat", target = dir + "\\copy.dat";
    if (!Verified(MakeSource(source), "making the 200 MB source")) return;
    const CopyBlockSizes kept = copyBlocks;
    copyBlocks = blocks;
    // Bare loops with the engine's first and largest blocks; the engine is
    // compared with the faster of the two.
    std::vector<double> engine, window, teardown, bareFirst, bareLargest, cp;
    bool right = true;
    for (int run = 0; right && run < kRuns; ++run) {
        DeleteFileA(target.c_str());
        TimedProgress progress;
        const double started = NowMs();
        const int rc = CopyFileWith(source.c_str(), target.c_str(), progress);
        const double done = NowMs();
        right = Verified(rc == COPY_GO_ON && SameFile(source, target), "the engine's copy" + label + " (result " +
                                                                           std::to_string(rc) + ", " +
                                                                           std::to_string(SizeOf(target)) + " bytes)");
        engine.push_back(progress.ended - started);
        teardown.push_back(done - progress.ended);
        window.push_back(progress.begin + progress.texts + progress.polls);
        DeleteFileA(target.c_str());
        bool copied = false;
        bareFirst.push_back(ElapsedMs([&] { copied = BareCopy(source, target, blocks.first); }));
        right = right && Verified(copied && SameFile(source, target), "the bare loop's copy" + label);
        DeleteFileA(target.c_str());
        if (blocks.largest != blocks.first) {
            bareLargest.push_back(ElapsedMs([&] { copied = BareCopy(source, target, blocks.largest); }));
            right =
                right && Verified(copied && SameFile(source, target), "the bare loop's copy, largest blocks" + label);
            DeleteFileA(target.c_str());
        }
        if (withCp) {
            cp.push_back(TimeNativeCp(dir, source, target));
            right = right && Verified(cp.back() >= 0 && SameFile(source, target), "Linux's cp");
            DeleteFileA(target.c_str());
        }
    }
    copyBlocks = kept;
    const auto clear = [&] {
        DeleteFileA(target.c_str());
        DeleteFileA(source.c_str());
        DeleteFileA((dir + "\\cp.sh").c_str());
        DeleteFileA((dir + "\\cp.ms").c_str());
        RemoveDirectoryA(dir.c_str());
    };
    if (!right) return clear();
    const double engineMs = Median(engine), bareFirstMs = Median(bareFirst);
    const double bareLargestMs = bareLargest.empty() ? bareFirstMs : Median(bareLargest);
    const double bareMs = bareFirstMs < bareLargestMs ? bareFirstMs : bareLargestMs;
    Report("copy engine median" + label, engineMs, 1, "ms");
    Report("progress window share median" + label, Median(window), 1, "ms");
    Report("progress window teardown median" + label, Median(teardown), 1, "ms");
    Report("bare ReadFile/WriteFile median, " + std::to_string(blocks.first) + "-byte blocks" + label, bareFirstMs, 1,
           "ms");
    if (!bareLargest.empty())
        Report("bare ReadFile/WriteFile median, " + std::to_string(blocks.largest) + "-byte blocks" + label,
               bareLargestMs, 1, "ms");
    Report("copy/bare ratio" + label, engineMs > 0 ? bareMs / engineMs : 0);
    if (withCp) {
        const double cpMs = Median(cp);
        Report("native cp median", cpMs, 1, "ms");
        Report("copy/cp ratio" + label, engineMs > 0 && cpMs > 0 ? cpMs / engineMs : 0);
    }
    clear();
}

// The progress window paints for real: these run in the pass with a screen.
TARN_DISPLAY_MEASUREMENT("copy of a 200 MB file against a bare loop and cp",
                         [] { CopyAgainstBareAndCp(kDefaultCopyBlocks, "", true); });
TARN_DISPLAY_MEASUREMENT("copy of a 200 MB file in fixed 120000-byte blocks against a bare loop", [] {
    CopyAgainstBareAndCp({120000, 120000}, " (fixed 120000-byte blocks)", false);
});

}  // namespace

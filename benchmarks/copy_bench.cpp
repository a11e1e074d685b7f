// Copying a 200 MB file with the copy engine (its progress window up and
// painting, every message pumped between blocks) against its peers: a bare
// ReadFile/WriteFile loop under Wine in the engine's first blocks, the
// platform's own CopyFileExA, and Linux's cp. The engine's time is the whole
// call, its progress window taken down: these run inside Wine's virtual
// desktop, where windows come and go as on a person's screen. Every ratio is
// of speeds, the peer's time over the engine's (1 means as fast), taken pair
// by pair with the engine and its peer run alternately. Where the engine's
// time goes is given part by part. A second measurement keeps the blocks at
// 120000 bytes, the size the engine starts with.
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "bench.h"
#include "benchdir.h"
#include "fileops/copy.h"
#include "fileops/progress.h"
#include "fileops/scopedfile.h"

namespace {

constexpr DWORD kFileSize = 200u * 1024 * 1024;
constexpr int kPairs = 9;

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
    if (!RunUnixScript(script, text, timing)) return -1;
    const std::string micros = ReadText(timing);
    return micros.empty() ? -1 : std::atof(micros.c_str()) / 1000.0;
}

// The progress window, each of its parts timed.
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
        const double t = NowMs();
        window_.End();
        end = NowMs() - t;
    }
    double begin = 0, texts = 0, polls = 0, end = 0;

private:
    ProgressWindow window_;
};

// The engine's reads and writes, timed through its file access.
struct IoTimes {
    double readMs = 0, writeMs = 0;
    int readCalls = 0;
    DWORD largestRead = 0;
};
IoTimes io;

BOOL WINAPI TimedRead(HANDLE file, LPVOID buffer, DWORD size, LPDWORD got, LPOVERLAPPED overlapped) {
    const double t = NowMs();
    const BOOL ok = ReadFile(file, buffer, size, got, overlapped);
    io.readMs += NowMs() - t;
    ++io.readCalls;
    io.largestRead = std::max(io.largestRead, size);
    return ok;
}

BOOL WINAPI TimedWrite(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD put, LPOVERLAPPED overlapped) {
    const double t = NowMs();
    const BOOL ok = WriteFile(file, buffer, size, put, overlapped);
    io.writeMs += NowMs() - t;
    return ok;
}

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

// The engine's runs, part by part: the reads, the writes, the progress
// window's parts, and the rest (opening the source, the temporary file,
// the buffer, the date copy, the rename and the verification).
struct EngineParts {
    std::vector<double> reads, writes, begin, texts, polls, end, rest, readCalls, largestRead;
};

// The files of one measurement: the source, and the destination that every
// run writes afresh and that is checked and removed after it.
struct CopyFiles {
    std::string dir, source, target;
    // A run that made `target` as a copy of `source` in `ms`: the time, or
    // -1 when it did not (told to Verified).
    double Checked(bool ran, double ms, const std::string& who) const {
        const bool right = Verified(ran && SameFile(source, target),
                                    who + " (" + std::to_string(SizeOf(target)) + " bytes at the end)");
        DeleteFileA(target.c_str());
        return right ? ms : -1;
    }
};

double EngineRun(const CopyFiles& files, const std::string& label, EngineParts& parts) {
    DeleteFileA(files.target.c_str());
    TimedProgress progress;
    io = IoTimes();
    const CopyIo kept = copyIo;
    copyIo.read = TimedRead;
    copyIo.write = TimedWrite;
    int rc = -1;
    const double ms = ElapsedMs([&] { rc = CopyFileWith(files.source.c_str(), files.target.c_str(), progress); });
    copyIo = kept;
    parts.reads.push_back(io.readMs);
    parts.writes.push_back(io.writeMs);
    parts.begin.push_back(progress.begin);
    parts.texts.push_back(progress.texts);
    parts.polls.push_back(progress.polls);
    parts.end.push_back(progress.end);
    parts.rest.push_back(ms - io.readMs - io.writeMs - progress.begin - progress.texts - progress.polls -
                         progress.end);
    parts.readCalls.push_back(io.readCalls);
    parts.largestRead.push_back(io.largestRead);
    return files.Checked(rc == COPY_GO_ON, ms, "the engine's copy" + label + " (result " + std::to_string(rc) + ")");
}

double BareRun(const CopyFiles& files, DWORD block, const std::string& label) {
    DeleteFileA(files.target.c_str());
    bool copied = false;
    const double ms = ElapsedMs([&] { copied = BareCopy(files.source, files.target, block); });
    return files.Checked(copied, ms, "the bare loop's copy" + label);
}

double CopyFileExRun(const CopyFiles& files) {
    DeleteFileA(files.target.c_str());
    bool copied = false;
    const double ms = ElapsedMs([&] {
        copied = CopyFileExA(files.source.c_str(), files.target.c_str(), nullptr, nullptr, nullptr, 0) != FALSE;
    });
    return files.Checked(copied, ms, "CopyFileExA");
}

double CpRun(const CopyFiles& files) {
    DeleteFileA(files.target.c_str());
    const double ms = TimeNativeCp(files.dir, files.source, files.target);
    return files.Checked(ms >= 0, ms, "Linux's cp");
}

// The engine's steps around the blocks, each timed on its own: a bare loop
// into the engine's own temporary file beside the destination, then what
// the engine does to finish a copy. No step flushes on purpose: the engine
// leaves writing back to the system, as the bare loop does.
void TimeFinishingSteps(const CopyFiles& files, DWORD block) {
    std::vector<double> create, date, close, attributes, rename, verify;
    for (int run = 0; run < 5; ++run) {
        DeleteFileA(files.target.c_str());
        ScopedFile in(CreateFileA(files.source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        FILETIME written{};
        bool ok = in && GetFileTime(in.get(), nullptr, nullptr, &written);
        TemporaryFile out;
        create.push_back(ElapsedMs([&] { ok = ok && out.Create(files.target.c_str()); }));
        std::vector<char> buffer(block);
        DWORD got = 0, put = 0;
        while (ok && (ok = ReadFile(in.get(), buffer.data(), block, &got, nullptr) != FALSE) && got > 0)
            ok = WriteFile(out.handle(), buffer.data(), got, &put, nullptr) && put == got;
        date.push_back(ElapsedMs([&] { ok = ok && SetFileTime(out.handle(), nullptr, nullptr, &written); }));
        close.push_back(ElapsedMs([&] { out.CloseHandle(); }));
        attributes.push_back(ElapsedMs([&] { ok = ok && SetFileAttributesA(out.path(), FILE_ATTRIBUTE_ARCHIVE); }));
        rename.push_back(ElapsedMs([&] { ok = ok && out.Commit(files.target.c_str(), false); }));
        verify.push_back(ElapsedMs([&] {
            LARGE_INTEGER size;
            ok = ok && GetFileSizeEx(in.get(), &size) && size.QuadPart == kFileSize && SizeOf(files.target) == kFileSize;
        }));
        if (files.Checked(ok, 0, "the finishing steps' copy") < 0) return;
    }
    Report("copy step median: temporary file", Median(create), 2, "ms");
    Report("copy step median: date copy", Median(date), 2, "ms");
    Report("copy step median: closing the written file", Median(close), 2, "ms");
    Report("copy step median: attributes", Median(attributes), 2, "ms");
    Report("copy step median: rename into place", Median(rename), 2, "ms");
    Report("copy step median: verification", Median(verify), 2, "ms");
}

// The bare loop at several block sizes, round by round so that all see the
// same load: how the size of a block alone moves the time under Wine.
void TimeBareBlockSizes(const CopyFiles& files) {
    const DWORD sizes[] = {65536, 120000, 256u << 10, 1u << 20, 4u << 20, 32u << 20};
    std::vector<std::vector<double>> times(sizeof sizes / sizeof *sizes);
    for (int round = 0; round < 7; ++round)
        for (size_t i = 0; i < times.size(); ++i) {
            const double ms = BareRun(files, sizes[i], " in blocks of " + std::to_string(sizes[i]));
            if (ms < 0) return;
            times[i].push_back(ms);
        }
    for (size_t i = 0; i < times.size(); ++i)
        Report("bare ReadFile/WriteFile median by block size, " + std::to_string(sizes[i]) + " bytes",
               Median(times[i]), 1, "ms");
}

// The engine against the bare loop, CopyFileExA and cp, each in pairs run
// alternately.
void CopyAgainstPeers(CopyBlockSizes blocks, const std::string& label, bool allPeers) {
    const std::string dir = TempFolder();
    const CopyFiles files{dir, dir + "\\source.dat", dir + "\\copy.dat"};
    const auto clear = [&] {
        DeleteFileA(files.target.c_str());
        DeleteFileA(files.source.c_str());
        DeleteFileA((dir + "\\cp.sh").c_str());
        DeleteFileA((dir + "\\cp.ms").c_str());
        RemoveDirectoryA(dir.c_str());
    };
    if (!Verified(MakeSource(files.source), "making the 200 MB source")) return clear();
    const CopyBlockSizes kept = copyBlocks;
    copyBlocks = blocks;
    EngineParts parts;
    const MeasuredRun engine = [&] { return EngineRun(files, label, parts); };
    const std::string bareName = "bare ReadFile/WriteFile median, " + std::to_string(blocks.first) +
                                 "-byte blocks" + label;
    const PairedTimes bare = RunAlternately(kPairs, [&] { return BareRun(files, blocks.first, label); }, engine);
    PairedTimes copyFileEx, cp;
    if (allPeers && bare.done) copyFileEx = RunAlternately(kPairs, [&] { return CopyFileExRun(files); }, engine);
    if (allPeers && copyFileEx.done) cp = RunAlternately(kPairs, [&] { return CpRun(files); }, engine);
    copyBlocks = kept;
    if (!bare.done || (allPeers && !cp.done)) return clear();

    Report("copy engine median" + label, bare.bMs, 1, "ms");
    Report(bareName, bare.aMs, 1, "ms");
    ReportRatio("copy/bare ratio" + label, bare);
    if (allPeers) {
        Report("copy engine median, against CopyFileExA", copyFileEx.bMs, 1, "ms");
        Report("CopyFileExA median", copyFileEx.aMs, 1, "ms");
        ReportRatio("copy/CopyFileEx ratio", copyFileEx);
        Report("copy engine median, against cp", cp.bMs, 1, "ms");
        Report("native cp median", cp.aMs, 1, "ms");
        ReportRatio("copy/cp ratio", cp);
    }
    // Where the engine's time goes, over all its runs.
    Report("copy engine part median: reads" + label, Median(parts.reads), 1, "ms");
    Report("copy engine part median: writes" + label, Median(parts.writes), 1, "ms");
    Report("copy engine part median: progress window up" + label, Median(parts.begin), 2, "ms");
    Report("copy engine part median: progress texts" + label, Median(parts.texts), 2, "ms");
    Report("copy engine part median: message polls" + label, Median(parts.polls), 2, "ms");
    Report("copy engine part median: progress window taken down" + label, Median(parts.end), 2, "ms");
    Report("copy engine part median: the rest (source, temporary file, buffer, date, rename, checks)" + label,
           Median(parts.rest), 2, "ms");
    Report("copy engine reads median" + label, Median(parts.readCalls), 0);
    Report("copy engine largest read median" + label, Median(parts.largestRead), 0, "bytes");
    if (allPeers) {
        TimeFinishingSteps(files, blocks.first);
        TimeBareBlockSizes(files);
    }
    clear();
}

// The progress window shows and goes as on a person's desktop: these run in
// the pass inside Wine's virtual desktop.
TARN_DESKTOP_MEASUREMENT("copy of a 200 MB file against a bare loop, CopyFileExA and cp",
                         [] { CopyAgainstPeers(kDefaultCopyBlocks, "", true); });
TARN_DESKTOP_MEASUREMENT("copy of a 200 MB file in fixed 120000-byte blocks against a bare loop", [] {
    CopyAgainstPeers({120000, 120000}, " (fixed 120000-byte blocks)", false);
});

}  // namespace

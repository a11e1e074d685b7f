// Runs every registered measurement, or those whose names contain one of the
// command-line arguments.
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "bench.h"
#include "pictures/icons.h"
#include "shell/shell.h"

// A function-local static is built on its first call, so code that appends measurements before
// main runs finds the vector ready whatever the order in which translation units start up.
std::vector<Measurement>& Measurements() {
    static std::vector<Measurement> all;
    return all;
}

void Report(const std::string& name, double value, int decimals, const char* unit) {
    // The precision comes from the argument through %.*f, and a null unit prints neither the space
    // nor a unit: Report("x", 3.14159, 2, "ms") prints "x: 3.14 ms", and with a null unit "x:
    // 3.14".
    std::printf("%s: %.*f%s%s\n", name.c_str(), decimals, value, unit ? " " : "", unit ? unit : "");
    std::fflush(stdout);
}

double NowMs() {
    // The counter frequency (ticks per second) is read only once; every later call turns the raw
    // tick count into milliseconds as 1000 * ticks / frequency.
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / frequency;
}

double ElapsedMs(const std::function<void()>& work) {
    const double from = NowMs();
    work();
    return NowMs() - from;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // Works on its own sorted copy. An odd count gives the middle value, an even count the mean of
    // the two middle ones, and an empty list gives 0: {4, 1, 3, 2} sorts to 1, 2, 3, 4, giving (2
    // + 3) / 2 = 2.5.
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {
// Counts every failed check across all measurements; main turns any nonzero count into exit status
// 1.
int wrongRuns = 0;
}  // namespace

// Returns ok unchanged, so a timed body can end with this call as its success result.
bool Verified(bool ok, const std::string& what) {
    if (!ok) {
        ++wrongRuns;
        std::printf("# FAILED: %s\n", what.c_str());
        std::fflush(stdout);
    }
    return ok;
}

double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(ElapsedMs(work));
    return Median(times);
}

std::pair<double, double> MedianPairMs(int runs, const std::function<void()>& a, const std::function<void()>& b) {
    std::vector<double> first, second;
    // Each round times a and then b, so both series are collected over the same span of rounds.
    for (int i = 0; i < runs; ++i) {
        first.push_back(ElapsedMs(a));
        second.push_back(ElapsedMs(b));
    }
    return {Median(first), Median(second)};
}

MeasuredRun Timed(std::function<bool()> work) {
    // The work is moved into the returned run, which owns it. The run reports the elapsed
    // milliseconds only when the work returns true, and -1 otherwise.
    return [work = std::move(work)] {
        bool done = false;
        const double ms = ElapsedMs([&] { done = work(); });
        return done ? ms : -1.0;
    };
}

PairedTimes RunAlternately(int pairs, const MeasuredRun& a, const MeasuredRun& b) {
    PairedTimes times;
    std::vector<double> aTimes, bTimes, ratios;
    for (int i = 0; i < pairs; ++i) {
        double aMs = 0, bMs = 0;
        // Even rounds run a first and odd rounds run b first, so neither side always goes first.
        // The first negative time abandons the whole series: the result goes back without done,
        // pairs or any figure set here.
        if (i % 2 == 0) {
            if ((aMs = a()) < 0 || (bMs = b()) < 0) return times;
        } else {
            if ((bMs = b()) < 0 || (aMs = a()) < 0) return times;
        }
        aTimes.push_back(aMs);
        bTimes.push_back(bMs);
        // Each ratio is a's time over b's time from the same round; a zero b time records 0 rather
        // than dividing.
        ratios.push_back(bMs > 0 ? aMs / bMs : 0);
    }
    // When pairs is 0 the loop never runs: done is false and every figure is 0, because Median of
    // an empty list and the empty checks both give 0.
    times.done = pairs > 0;
    times.pairs = pairs;
    times.ratio = Median(ratios);
    times.lowest = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    times.highest = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    times.aMs = Median(aTimes);
    times.bMs = Median(bTimes);
    return times;
}

void ReportRatio(const std::string& name, const PairedTimes& times) {
    std::printf("%s: %.2f (%d pairs, %.2f to %.2f)\n", name.c_str(), times.ratio, times.pairs, times.lowest,
                times.highest);
    std::fflush(stdout);
}

int main(int argc, char** argv) {
    // The program-wide objects a scan relies on.
    hInst = GetModuleHandleA(nullptr);
    hWaitCursor = LoadCursor(nullptr, IDC_WAIT);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    // The pass that paints directory windows sets the whole program up
    // itself (SetUpSharedObjects); the others need the pictures alone.
    const char* displayPass = std::getenv("TARN_BENCH_DISPLAY");
    const std::string passName = displayPass ? displayPass : "";
    // "desktop" picks the desktop pass and "1" the screen pass; an unset or any other value picks
    // the no-screen pass. Only measurements registered for the chosen pass run.
    const BenchPass pass = passName == "desktop" ? kDesktopPass : passName == "1" ? kScreenPass : kNoScreenPass;
    if (pass != kScreenPass) {
        LoadBuiltinIcons();
        MakeBuiltinPictures();
    }
    // The icon list is created for every pass and released after the loop.
    CreateIconList();

    int status = 0;
    for (const Measurement& m : Measurements()) {
        if (m.pass != pass) continue;
        // With no arguments every measurement of the pass runs; otherwise a name is chosen when
        // any argument is a substring of it, so "long" picks "scan of 10,000 long names against a
        // bare walk".
        bool chosen = argc < 2;
        for (int i = 1; i < argc && !chosen; ++i) chosen = m.name.find(argv[i]) != std::string::npos;
        if (!chosen) continue;
        std::printf("# %s\n", m.name.c_str());
        std::fflush(stdout);
        m.run();
    }

    ReleaseIconList();
    ReleaseBuiltinIcons();
    // A single failed check anywhere makes the program exit with 1, even though the other
    // measurements still ran.
    if (wrongRuns) {
        std::printf(
            "# %d timed run(s) did not do their work: their figures are "
            "not given\n",
            wrongRuns);
        status = 1;
    }
    return status;
}

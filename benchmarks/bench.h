// The benchmark's measurements: each one is a named function that prints its
// figures as "name: value" lines. A measurement registers itself with
// TARN_MEASUREMENT, so adding one needs no edit elsewhere.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Where a measurement runs: under Wine's null driver, on a bare X server
// (it paints for real), or inside Wine's virtual desktop on an X server, as
// ./run shows the program (windows come and go as a person sees them).
enum BenchPass { kNoScreenPass, kScreenPass, kDesktopPass };

struct Measurement {
    std::string name;
    std::function<void()> run;
    BenchPass pass;
};

std::vector<Measurement>& Measurements();

struct MeasurementRegistrar {
    MeasurementRegistrar(const char* name, std::function<void()> run, BenchPass pass = kNoScreenPass) {
        Measurements().push_back({name, std::move(run), pass});
    }
};
#define TARN_MEASUREMENT_JOIN2(a, b) a##b
#define TARN_MEASUREMENT_JOIN(a, b) TARN_MEASUREMENT_JOIN2(a, b)
#define TARN_MEASUREMENT(name, fn) \
    static MeasurementRegistrar TARN_MEASUREMENT_JOIN(registrar_, __LINE__)(name, fn)
// A measurement that paints windows: ./bench runs it in a second pass, under
// Xvfb with Wine's X11 driver (TARN_BENCH_DISPLAY=1).
#define TARN_DISPLAY_MEASUREMENT(name, fn) \
    static MeasurementRegistrar TARN_MEASUREMENT_JOIN(registrar_, __LINE__)(name, fn, kScreenPass)
// A measurement whose windows must come and go as on a person's desktop:
// ./bench runs it in a third pass, inside Wine's virtual desktop
// (TARN_BENCH_DISPLAY=desktop).
#define TARN_DESKTOP_MEASUREMENT(name, fn) \
    static MeasurementRegistrar TARN_MEASUREMENT_JOIN(registrar_, __LINE__)(name, fn, kDesktopPass)

// One figure.
void Report(const std::string& name, double value, int decimals = 2, const char* unit = nullptr);

// The clock every measurement reads, in milliseconds.
double NowMs();
// Milliseconds that `work` took.
double ElapsedMs(const std::function<void()>& work);
// The median of the values (0 for none).
double Median(std::vector<double> values);

// A timed operation that did not do its work (a copy that failed, a scan
// that listed too little) must not show as a fast figure: the measurement
// checks the result of every timed run and reports a wrong one here, which
// prints it and makes the benchmark program end with a failure. Returns
// `ok`, so a measurement can stop on the first wrong run.
bool Verified(bool ok, const std::string& what);

// Milliseconds of `work`, its median over `runs` runs.
double MedianMs(int runs, const std::function<void()>& work);

// Median of several timed pairs run alternately, so that both see the same
// machine load. Returns {median of a, median of b} in milliseconds. A ratio
// goes through RunAlternately, whose median of pair ratios holds still.
std::pair<double, double> MedianPairMs(int runs, const std::function<void()>& a, const std::function<void()>& b);

// One run of a measured action: the milliseconds it counts, or a negative
// figure when it did not do its work (after telling Verified), which ends
// the runs.
using MeasuredRun = std::function<double()>;
// A run timed whole with ElapsedMs; `work` returns whether it did its work.
MeasuredRun Timed(std::function<bool()> work);

// Two actions timed against each other.
struct PairedTimes {
    bool done = false;  // every run did its work
    int pairs = 0;
    double ratio = 0;   // the median of the pairs' ratios, a's time over b's
    double lowest = 0;  // the smallest and the largest pair ratio
    double highest = 0;
    double aMs = 0;  // the median of each
    double bMs = 0;
};

// Runs `a` and `b` alternately, `pairs` times each, so that load that comes
// and goes falls on both: the ratio of every pair is taken and their median
// given, which one slow run on either side cannot move. The first of each
// pair changes from pair to pair, so neither always runs on the other's
// leftovers (a warm cache, a disk still writing).
PairedTimes RunAlternately(int pairs, const MeasuredRun& a, const MeasuredRun& b);

// "name: median" with the number of pairs and the spread of their ratios
// after it, e.g. "copy/bare ratio: 0.97 (7 pairs, 0.93 to 1.02)".
void ReportRatio(const std::string& name, const PairedTimes& times);

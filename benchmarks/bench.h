// The benchmark's measurements: each one is a named function that prints its
// figures as "name: value" lines. A measurement registers itself with
// TARN_MEASUREMENT, so adding one needs no edit elsewhere.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct Measurement {
    std::string name;
    std::function<void()> run;
    bool needsDisplay;  // paints for real: run under X, not Wine's null driver
};

std::vector<Measurement>& Measurements();

struct MeasurementRegistrar {
    MeasurementRegistrar(const char* name, std::function<void()> run, bool needsDisplay = false) {
        Measurements().push_back({name, std::move(run), needsDisplay});
    }
};
#define TARN_MEASUREMENT_JOIN2(a, b) a##b
#define TARN_MEASUREMENT_JOIN(a, b) TARN_MEASUREMENT_JOIN2(a, b)
#define TARN_MEASUREMENT(name, fn) \
    static MeasurementRegistrar TARN_MEASUREMENT_JOIN(registrar_, __LINE__)(name, fn)
// A measurement that paints windows: ./bench runs it in a second pass, under
// Xvfb with Wine's X11 driver (TARN_BENCH_DISPLAY=1).
#define TARN_DISPLAY_MEASUREMENT(name, fn) \
    static MeasurementRegistrar TARN_MEASUREMENT_JOIN(registrar_, __LINE__)(name, fn, true)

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
// machine load. Returns {median of a, median of b} in milliseconds.
std::pair<double, double> MedianPairMs(int runs, const std::function<void()>& a, const std::function<void()>& b);

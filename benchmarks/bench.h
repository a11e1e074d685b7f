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

// Milliseconds of `work`, its median over `runs` runs.
double MedianMs(int runs, const std::function<void()>& work);

// Median of several timed pairs run alternately, so that both see the same
// machine load. Returns {median of a, median of b} in milliseconds.
std::pair<double, double> MedianPairMs(int runs, const std::function<void()>& a, const std::function<void()>& b);

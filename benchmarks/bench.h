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
};

std::vector<Measurement>& Measurements();

struct MeasurementRegistrar {
    MeasurementRegistrar(const char* name, std::function<void()> run) {
        Measurements().push_back({name, std::move(run)});
    }
};
#define TARN_MEASUREMENT_JOIN2(a, b) a##b
#define TARN_MEASUREMENT_JOIN(a, b) TARN_MEASUREMENT_JOIN2(a, b)
#define TARN_MEASUREMENT(name, fn) \
    static MeasurementRegistrar TARN_MEASUREMENT_JOIN(registrar_, __LINE__)(name, fn)

// One figure.
void Report(const std::string& name, double value, int decimals = 2, const char* unit = nullptr);

// Milliseconds of `work`, its median over `runs` runs.
double MedianMs(int runs, const std::function<void()>& work);

// Median of several timed pairs run alternately, so that both see the same
// machine load. Returns {median of a, median of b} in milliseconds.
std::pair<double, double> MedianPairMs(int runs, const std::function<void()>& a, const std::function<void()>& b);

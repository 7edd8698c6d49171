/*
 * Pools raw latency samples by request kind and reports on them. Merge appends the samples of one
 * recorder to another, and Print sorts copies to read the percentiles, so recording can go on
 * after a report.
 */
#include "latency_recorder.h"

#include <algorithm>
#include <cstdio>

namespace pawvane::loadgen {
namespace {

// Nearest rank; `sorted` must already be ascending. With 10 samples p50 is 4.5 + 0.5, index 5, and
// p99 is 8.91 + 0.5, index 9.
double Percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    size_t index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

} // namespace

void LatencyRecorder::Merge(const LatencyRecorder& other) {
    for (const auto& [kind, values] : other.samples_) {
        auto& mine = samples_[kind];
        mine.insert(mine.end(), values.begin(), values.end());
    }
}

size_t LatencyRecorder::total() const {
    size_t n = 0;
    for (const auto& [kind, values] : samples_)
        n += values.size();
    return n;
}

void LatencyRecorder::Print(double seconds, const std::string& label) const {
    std::printf("%-12s %-22s %10s %12s %9s %9s\n", "run", "kind", "requests", "requests/s",
                "p50 ms", "p99 ms");
    auto line = [&](const std::string& kind, std::vector<double> values) {
        std::sort(values.begin(), values.end());
        std::printf("%-12s %-22s %10zu %12.0f %9.3f %9.3f\n", label.c_str(), kind.c_str(),
                    values.size(), static_cast<double>(values.size()) / seconds,
                    Percentile(values, 0.50), Percentile(values, 0.99));
    };
    std::vector<double> all;
    for (const auto& [kind, values] : samples_) {
        line(kind, values);
        all.insert(all.end(), values.begin(), values.end());
    }
    // Pooled from the raw samples, because percentiles of separate kinds cannot be combined.
    if (samples_.size() > 1) line("(all)", all);
}

} // namespace pawvane::loadgen

#pragma once

#include <string>
#include <vector>

namespace brinefall {

// The process's resident set (VmRSS of /proc/self/status) in KiB; 0 when it cannot be read.
long residentKib();
// What the allocator has handed out and not had back, in KiB: a leak shows here long before
// the resident set, which freed pages keep high.
long heapInUseKib();

struct MemorySample {
    long frame = 0;
    long kib = 0;
};

// How resident memory moved over a run, judged on the samples from `warmUpFrames` on: the
// least-squares slope, and the means of the first and last quarter of that stretch. A steady
// leak shows in both; noise (allocator caches, a boss's textures coming and going) moves
// neither by much.
struct MemoryTrend {
    long firstKib = 0;
    long lastKib = 0;
    long peakKib = 0;
    long warmedFirstKib = 0;  // the first sample after warm-up
    long warmedPeakKib = 0;
    double slopeKibPerHour = 0.0;  // per simulated hour at 60 frames a second
    double fittedRiseKib = 0.0;    // the fitted line's rise across the stretch after warm-up
    double earlyQuarterMeanKib = 0.0;
    double lateQuarterMeanKib = 0.0;
    int warmedSamples = 0;

    static MemoryTrend of(const std::vector<MemorySample>& samples, long warmUpFrames);
    // Flat: neither the fitted line nor the late quarter's mean rises more than `toleranceKib`
    // over the stretch after warm-up. False when too few samples were taken to judge.
    bool isFlat(double toleranceKib) const;
    bool canJudge() const;
    std::string summary() const;
};

}  // namespace brinefall

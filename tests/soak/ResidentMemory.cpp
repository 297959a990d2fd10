/*
 * Reads the process's memory figures and reduces a series of samples to a trend that can be
 * judged. MemoryTrend::of does all the arithmetic: first, last and peak come from the whole
 * series, slope and quarter means only from samples past warm-up. isFlat and summary then just
 * read those fields, which stay zero where there was too little to work from.
 */
#include "tests/soak/ResidentMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer runtime's own count; gcc ships the runtime but not this header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace brinefall {

namespace {

// 216000 frames, so a slope of 0.01 KiB per frame reads as 2160 KiB per hour.
constexpr double kFramesPerHour = 60.0 * 60.0 * 60.0;
constexpr int kFewestSamplesToJudge = 8;

double meanKib(std::vector<MemorySample>::const_iterator begin,
               std::vector<MemorySample>::const_iterator end) {
    double sum = 0.0;
    for (auto it = begin; it != end; ++it) sum += static_cast<double>(it->kib);
    return begin == end ? 0.0 : sum / static_cast<double>(end - begin);
}

// Least-squares slope of kib over frame.
double slopePerFrame(const std::vector<MemorySample>& samples) {
    double meanFrame = 0.0;
    double meanKibs = 0.0;
    for (const MemorySample& s : samples) {
        meanFrame += static_cast<double>(s.frame);
        meanKibs += static_cast<double>(s.kib);
    }
    // Needs at least one sample; the caller passes two or more.
    meanFrame /= static_cast<double>(samples.size());
    meanKibs /= static_cast<double>(samples.size());
    double covariance = 0.0;
    double variance = 0.0;
    for (const MemorySample& s : samples) {
        const double dx = static_cast<double>(s.frame) - meanFrame;
        covariance += dx * (static_cast<double>(s.kib) - meanKibs);
        variance += dx * dx;
    }
    // For samples (0, 100), (10, 120) and (20, 140) the sums are 400 and 200, a slope of 2 KiB per
    // frame. If all samples share one frame the variance is zero and the slope is given as 0.
    return variance > 0.0 ? covariance / variance : 0.0;
}

}  // namespace

long residentKib() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            // strtol skips the blanks after the label and stops at the unit behind the number.
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

long heapInUseKib() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    // Large blocks are mapped on their own and counted in hblkhd, so uordblks alone would miss
    // them.
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
#endif
}

MemoryTrend MemoryTrend::of(const std::vector<MemorySample>& samples, long warmUpFrames) {
    MemoryTrend trend;
    if (samples.empty()) return trend;
    trend.firstKib = samples.front().kib;
    trend.lastKib = samples.back().kib;
    for (const MemorySample& s : samples) trend.peakKib = std::max(trend.peakKib, s.kib);

    std::vector<MemorySample> warmed;
    for (const MemorySample& s : samples)
        if (s.frame >= warmUpFrames) warmed.push_back(s);
    trend.warmedSamples = static_cast<int>(warmed.size());
    // A line needs two points; with fewer, only the whole-run figures and the sample count are
    // filled in.
    if (warmed.size() < 2) return trend;
    trend.warmedFirstKib = warmed.front().kib;
    for (const MemorySample& s : warmed) trend.warmedPeakKib = std::max(trend.warmedPeakKib, s.kib);
    const double slope = slopePerFrame(warmed);
    trend.slopeKibPerHour = slope * kFramesPerHour;
    trend.fittedRiseKib = slope * static_cast<double>(warmed.back().frame - warmed.front().frame);
    // Ten samples give quarters of 2. Two or three samples would give 0, so the minimum of 1 keeps
    // both ranges from being empty.
    const std::size_t quarter = std::max<std::size_t>(1, warmed.size() / 4);
    trend.earlyQuarterMeanKib = meanKib(warmed.begin(), warmed.begin() + quarter);
    trend.lateQuarterMeanKib = meanKib(warmed.end() - quarter, warmed.end());
    return trend;
}

bool MemoryTrend::canJudge() const { return warmedSamples >= kFewestSamplesToJudge; }

bool MemoryTrend::isFlat(double toleranceKib) const {
    // Only growth counts against the run: falling memory passes however far it falls.
    return canJudge() && fittedRiseKib <= toleranceKib &&
           lateQuarterMeanKib - earlyQuarterMeanKib <= toleranceKib;
}

std::string MemoryTrend::summary() const {
    char text[512];
    std::snprintf(text, sizeof text,
                  "KiB first %ld, last %ld, peak %ld; after warm-up (%d samples): "
                  "first %ld, peak %ld, slope %.0f KiB/h, fitted rise %.0f KiB, "
                  "quarter means %.0f -> %.0f",
                  firstKib, lastKib, peakKib, warmedSamples, warmedFirstKib, warmedPeakKib,
                  slopeKibPerHour, fittedRiseKib, earlyQuarterMeanKib, lateQuarterMeanKib);
    return text;
}

}  // namespace brinefall

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// A benchmark of the game and the benchmark of its limit, run in the same process.
struct RatioPair {
    std::string ours;
    std::string limit;
};

// The console report, followed by one line per pair with both times and their ratio, wall
// and CPU:
//   ratio OURS / LIMIT: wall A us / B us = R, cpu C us / D us = S
// With repetitions the medians are compared, otherwise the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::vector<RatioPair> compared, OutputOptions options)
        : ConsoleReporter(options), pairs(std::move(compared)) {}

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    struct Seconds {
        double wall = 0;
        double cpu = 0;
    };
    std::vector<RatioPair> pairs;
    std::map<std::string, Seconds> measured;
};

// From the first call on, what the game prints to standard output goes to standard error with
// its log, and standard output is the report's alone. Call it before the game starts.
void keepStandardOutputForTheReport();

// Runs the registered benchmarks with a RatioReporter on standard output (as kept above);
// answers the exit code.
int runWithRatios(int argc, char** argv, std::vector<RatioPair> pairs);

}  // namespace bench

/*
 * Adds ratio lines to the console report of Google Benchmark and keeps that report apart from
 * other output. ReportRuns() collects times by benchmark name as results arrive, and Finalize()
 * compares the named pairs. runWithRatios() first moves standard output aside, then runs the
 * benchmarks with a reporter that writes to the kept descriptor.
 */
#include "bench/RatioReport.h"

#include <unistd.h>

#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <ostream>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred) continue;
        // With repetitions the individual runs are passed over and the median aggregate is used
        // instead; mean and deviation are dropped too.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median) continue;
        // The multiplier is units per second, so 250 in microseconds is stored as 0.00025 seconds.
        const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        // By the registered name: settings such as a minimum time join the full name.
        measured[run.run_name.function_name] = {run.GetAdjustedRealTime() / perSecond,
                                                run.GetAdjustedCPUTime() / perSecond};
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    for (const RatioPair& pair : pairs) {
        const auto ours = measured.find(pair.ours);
        const auto limit = measured.find(pair.limit);
        // A benchmark left out by a filter or ended by an error has no time, so its pair gets no
        // line.
        if (ours == measured.end() || limit == measured.end()) continue;
        const Seconds& a = ours->second;
        const Seconds& b = limit->second;
        char line[512];
        std::snprintf(
            line, sizeof line,
            "ratio %s / %s: wall %.1f us / %.1f us = %.3f, cpu %.1f us / %.1f us = %.3f\n",
            pair.ours.c_str(), pair.limit.c_str(), a.wall * 1e6, b.wall * 1e6, a.wall / b.wall,
            a.cpu * 1e6, b.cpu * 1e6, a.cpu / b.cpu);
        out << line;
    }
    out.flush();
}

namespace {

int& reportFile() {
    static int file = -1;
    return file;
}

}  // namespace

void keepStandardOutputForTheReport() {
    // A second call would otherwise keep a copy of standard error as the report's output.
    if (reportFile() >= 0) return;
    // Text already buffered must leave before the descriptor changes, or it would come out on
    // standard error.
    std::fflush(stdout);
    reportFile() = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}

int runWithRatios(int argc, char** argv, std::vector<RatioPair> pairs) {
    keepStandardOutputForTheReport();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The buffer closes its descriptor when destroyed, so it gets a duplicate and the kept one
    // stays open.
    __gnu_cxx::stdio_filebuf<char> reportBuffer(dup(reportFile()), std::ios::out);
    std::ostream report(&reportBuffer);
    // Colour depends on the kept descriptor, since STDOUT_FILENO now leads to standard error.
    RatioReporter reporter(std::move(pairs), isatty(reportFile()) ? RatioReporter::OO_ColorTabular
                                                                  : RatioReporter::OO_Tabular);
    reporter.SetOutputStream(&report);
    reporter.SetErrorStream(&report);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

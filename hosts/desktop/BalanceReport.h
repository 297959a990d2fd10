#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hosts/desktop/BalanceRuns.h"

namespace brinefall {

// The figures of a balance report, computed from the seeds' outcomes.
struct BalanceSummary {
    struct Spread {
        double lowerQuartile = 0, median = 0, upperQuartile = 0;
    };
    std::size_t runs = 0;
    std::size_t alive = 0;
    Spread distance, bosses, coins, kills;
    // Element n - 1: the share of runs that beat their n-th boss (called at n x 500).
    std::vector<double> bossBeaten;
    // Deaths by the kind that hit the character, most first (ties by name).
    std::vector<std::pair<std::string, int>> deaths;

    static BalanceSummary of(const std::vector<SeedOutcome>& outcomes);
};

// The share of runs still going at each whole distance from 0 to `upTo`: a run that ended
// at distance d counts up to d. A run still alive at its last frame counts up to where it
// got, as if it had ended there.
std::vector<double> survivalCurve(const std::vector<SeedOutcome>& outcomes, int upTo);

// "seed,distance,bosses,coins,kills,death", one line per seed.
bool writeBalanceCsv(const std::string& path, const std::vector<SeedOutcome>& outcomes,
                     std::string& error);
// An earlier report's outcomes; false, with `error` naming the file and line, when it is
// not one.
bool readBalanceCsv(const std::string& path, std::vector<SeedOutcome>& outcomes,
                    std::string& error);
bool writeBalanceMarkdown(const std::string& path, const BalanceSummary& summary,
                          const BalanceSummary* older, std::string& error);

}  // namespace brinefall

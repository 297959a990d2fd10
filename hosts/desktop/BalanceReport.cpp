/*
 * Reduces the outcomes of many runs to figures and carries them to and from files. Two paths start
 * from the same outcomes: the CSV functions store them raw, one line a seed, so a later call can
 * read them back, and BalanceSummary::of boils them down to quartiles, boss shares and death
 * counts. The Markdown writer sees only summaries, so an older report has to be read and
 * summarised before it can be set beside a new one. Nothing is kept between calls.
 */
#include "hosts/desktop/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "Classes/screens/GameFieldBaseScene.h"
#include "hosts/desktop/TextNumbers.h"

namespace brinefall {

namespace {

// The reader compares this line whole, so a changed column makes earlier reports unreadable. Its
// order must match what writeBalanceCsv prints and what readCells takes from each position.
const char* const kCsvHeader = "seed,distance,bosses,coins,kills,death";

// Quartiles by linear interpolation between the sorted values.
double quantile(std::vector<double> values, double share) {
    // Without this, size() - 1 on an empty list would wrap to a huge unsigned number.
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // For the values 1, 2, 3, 4 and a share of 0.25 the place is 0.75, between indexes 0 and 1,
    // which gives 1 + (2 - 1) x 0.75 = 1.75.
    const double place = share * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(place));
    // With a single value, or a share of 1, the place is the last index itself; the limit keeps
    // the upper neighbour inside the list.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
}

// `figure` picks one number out of an outcome. quantile takes its list by value and sorts its own
// copy, so the same values serve all three calls.
template <typename Figure>
BalanceSummary::Spread spreadOf(const std::vector<SeedOutcome>& outcomes, Figure figure) {
    std::vector<double> values;
    for (const SeedOutcome& outcome : outcomes) values.push_back(figure(outcome));
    return {quantile(values, 0.25), quantile(values, 0.5), quantile(values, 0.75)};
}

std::vector<std::pair<std::string, int>> deathsByKind(const std::vector<SeedOutcome>& outcomes) {
    // The map hands the kinds over in order of name, and the stable sort by count leaves equal
    // counts in that order, so ties come out the same each time.
    std::map<std::string, int> counts;
    for (const SeedOutcome& outcome : outcomes)
        if (!outcome.alive()) ++counts[outcome.death];
    std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

// There is no quoting: every comma ends a cell. An empty cell after the last comma is not
// produced, so "1,2," gives two cells.
std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, ',')) cells.push_back(cell);
    return cells;
}

// On false the outcome may be partly filled, so the caller must throw it away. An empty death is
// refused because every run has one, kAlive included.
bool readCells(const std::vector<std::string>& cells, SeedOutcome& outcome) {
    if (cells.size() != 6 || cells[5].empty()) return false;
    auto seed = parseCount(cells[0]);
    if (!seed) return false;
    outcome.seed = *seed;
    // In the column order of the header; cell 0 is the seed, hence the + 1 below.
    int* counts[] = {&outcome.distance, &outcome.bosses, &outcome.coins, &outcome.kills};
    for (int i = 0; i < 4; ++i) {
        auto value = parseCount(cells[static_cast<std::size_t>(i) + 1]);
        if (!value) return false;
        *counts[i] = static_cast<int>(*value);
    }
    outcome.death = cells[5];
    return true;
}

std::string spreadRow(const char* name, const BalanceSummary::Spread& spread) {
    char row[160];
    std::snprintf(row, sizeof row, "| %s | %.1f | %.1f | %.1f |\n", name, spread.lowerQuartile,
                  spread.median, spread.upperQuartile);
    return row;
}

// Rounded to whole percents: 0.456 becomes "46 %".
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", share * 100);
    return text;
}

std::string bossTable(const BalanceSummary& summary, const BalanceSummary* older) {
    std::string table = older ? "| boss | called at | beaten | before |\n|---|---|---|---|\n"
                              : "| boss | called at | beaten |\n|---|---|---|\n";
    // The longer of the two lists sets the rows. A boss beaten in only one of the reports still
    // gets its row, and the other report shows 0 % there.
    const std::size_t rows =
        std::max(summary.bossBeaten.size(), older ? older->bossBeaten.size() : 0);
    for (std::size_t n = 0; n < rows; ++n) {
        auto share = [n](const BalanceSummary& of) {
            return n < of.bossBeaten.size() ? of.bossBeaten[n] : 0.0;
        };
        // n counts from 0, so the first row is boss 1, called at one boss spacing, and the second
        // is boss 2 at two.
        table += "| " + std::to_string(n + 1) + " | " +
                 std::to_string(static_cast<int>((n + 1) * GameFieldBaseScene::kBossSpacing)) +
                 " | " + percent(share(summary)) +
                 (older ? " | " + percent(share(*older)) : std::string()) + " |\n";
    }
    return table;
}

}  // namespace

// No outcomes give a summary of zeros with empty lists: mostBosses stays 0, so the division by the
// number of runs below is not reached.
BalanceSummary BalanceSummary::of(const std::vector<SeedOutcome>& outcomes) {
    BalanceSummary summary;
    summary.runs = outcomes.size();
    int mostBosses = 0;
    for (const SeedOutcome& outcome : outcomes) {
        if (outcome.alive()) ++summary.alive;
        mostBosses = std::max(mostBosses, outcome.bosses);
    }
    summary.distance = spreadOf(outcomes, [](const SeedOutcome& o) { return o.distance; });
    summary.bosses = spreadOf(outcomes, [](const SeedOutcome& o) { return o.bosses; });
    summary.coins = spreadOf(outcomes, [](const SeedOutcome& o) { return o.coins; });
    summary.kills = spreadOf(outcomes, [](const SeedOutcome& o) { return o.kills; });
    // Bosses down of 0, 1, 1 and 3 give 0.75, 0.25, 0.25. A run that beat three also counts for
    // the first two, so the shares never rise along the list.
    for (int n = 1; n <= mostBosses; ++n) {
        const auto beaten = std::count_if(outcomes.begin(), outcomes.end(),
                                          [n](const SeedOutcome& o) { return o.bosses >= n; });
        summary.bossBeaten.push_back(static_cast<double>(beaten) /
                                     static_cast<double>(outcomes.size()));
    }
    summary.deaths = deathsByKind(outcomes);
    return summary;
}

std::vector<double> survivalCurve(const std::vector<SeedOutcome>& outcomes, int upTo) {
    // One element more than `upTo`, since both 0 and `upTo` have one. A negative `upTo` counts as
    // 0, and without outcomes the curve stays at zero.
    std::vector<double> curve(static_cast<std::size_t>(std::max(upTo, 0)) + 1, 0.0);
    if (outcomes.empty()) return curve;
    for (std::size_t d = 0; d < curve.size(); ++d) {
        // Distances 2 and 4 with `upTo` 5 give 1, 1, 1, 0.5, 0.5, 0. Each point goes over all the
        // outcomes again, so the work grows with runs times distance.
        const auto going = std::count_if(outcomes.begin(), outcomes.end(), [d](const auto& o) {
            return static_cast<std::size_t>(o.distance) >= d;
        });
        curve[d] = static_cast<double>(going) / static_cast<double>(outcomes.size());
    }
    return curve;
}

bool writeBalanceCsv(const std::string& path, const std::vector<SeedOutcome>& outcomes,
                     std::string& error) {
    std::ofstream out(path);
    out << kCsvHeader << '\n';
    for (const SeedOutcome& o : outcomes) {
        std::string death = o.death;  // a picture name could hold a comma
        // The reader would see a seventh cell and refuse the line. The name read back therefore
        // has a blank where the comma was.
        std::replace(death.begin(), death.end(), ',', ' ');
        out << o.seed << ',' << o.distance << ',' << o.bosses << ',' << o.coins << ',' << o.kills
            << ',' << death << '\n';
    }
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // all. The flush comes first because buffered text may not have reached the file yet.
    if (out.flush()) return true;
    error = "cannot write " + path;
    return false;
}

bool readBalanceCsv(const std::string& path, std::vector<SeedOutcome>& outcomes,
                    std::string& error) {
    std::ifstream in(path);
    std::string line;
    // A file that cannot be opened, an empty one and one with another header all end here. The
    // match is exact, so even a carriage return at the end of the line fails it.
    if (!in || !std::getline(in, line) || line != kCsvHeader) {
        error = path + ": not a balance report (its first line must be \"" + kCsvHeader + "\")";
        return false;
    }
    for (int number = 2; std::getline(in, line); ++number) {
        SeedOutcome outcome;
        if (!readCells(splitCsv(line), outcome)) {
            error = path + ":" + std::to_string(number) + ": wants " + kCsvHeader;
            return false;
        }
        outcomes.push_back(outcome);
    }
    return true;
}

bool writeBalanceMarkdown(const std::string& path, const BalanceSummary& summary,
                          const BalanceSummary* older, std::string& error) {
    std::ofstream out(path);
    out << "# Balance report\n\n"
        << summary.runs << " runs of the play bot, " << summary.alive
        << " still alive at their last frame.\n\n"
        << "| figure | lower quartile | median | upper quartile |\n|---|---|---|---|\n"
        << spreadRow("distance", summary.distance) << spreadRow("bosses down", summary.bosses)
        << spreadRow("coins", summary.coins) << spreadRow("kills", summary.kills);
    // A null `older` leaves out this sentence as well as the "before" column of the boss table.
    if (older)
        out << "\nBefore: median distance " << older->distance.median << ", median bosses down "
            << older->bosses.median << " over " << older->runs << " runs.\n";
    out << "\n## Share of runs that beat each boss\n\n" << bossTable(summary, older);
    out << "\n## Deaths by kind\n\n| kind | deaths |\n|---|---|\n";
    for (const auto& [kind, count] : summary.deaths)
        out << "| " << kind << " | " << count << " |\n";
    if (out.flush()) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace brinefall

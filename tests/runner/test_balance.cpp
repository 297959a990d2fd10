/*
 * Checks the balance report at two levels: the summary, survival and CSV functions called directly
 * on made-up outcomes, and the runner's balance command started as a separate process. The direct
 * tests use small sets whose results can be worked out by hand. The command tests go through
 * runBalance(), which keeps the process's output in a file, and then read the report files or the
 * error message. They need the built runner and the game's assets, whose paths come in as macros.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/desktop/BalanceReport.h"
#include "tests/support/TestFiles.h"

namespace {

using brinefall::SeedOutcome;

// Coins and kills are derived, so a distance of 500 with 1 boss gives 50 coins and 10 kills.
SeedOutcome outcome(long seed, int distance, int bosses, const std::string& death) {
    SeedOutcome made;
    made.seed = seed;
    made.distance = distance;
    made.bosses = bosses;
    made.coins = distance / 10;
    made.kills = bosses * 10;
    made.death = death;
    return made;
}

// A newline at the end of the text adds no empty last line, so the row counts below hold.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) found.push_back(line);
    return found;
}

// Output and errors go to stdout.txt in the given folder, overwriting that of an earlier run.
// Returns the exit code, or -1 if the process did not exit normally, for instance when a signal
// ended it.
int runBalance(const std::string& arguments, const TempDir& folder) {
    const std::string command = std::string(BRINEFALL_RUNNER) + " balance --assets " +
                                BRINEFALL_ASSETS + " " + arguments + " >" +
                                folder.file("stdout.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BalanceSummary, QuartilesBossSharesAndDeathsCountEveryRun) {
    // Sorted, the distances are 100, 600, 700, 1200 and 1500, so the quartiles fall exactly on the
    // second, third and fourth.
    const std::vector<SeedOutcome> outcomes = {
        outcome(1, 100, 0, "obstacle 1 (gull.png)"), outcome(2, 600, 1, "projectile 2 (ball.png)"),
        outcome(3, 1200, 2, "projectile 2 (ball.png)"), outcome(4, 1500, 2, SeedOutcome::kAlive),
        outcome(5, 700, 1, "projectile 2 (ball.png)")};
    const brinefall::BalanceSummary summary = brinefall::BalanceSummary::of(outcomes);
    EXPECT_EQ(summary.runs, 5u);
    EXPECT_EQ(summary.alive, 1u);
    EXPECT_DOUBLE_EQ(summary.distance.lowerQuartile, 600);
    EXPECT_DOUBLE_EQ(summary.distance.median, 700);
    EXPECT_DOUBLE_EQ(summary.distance.upperQuartile, 1200);
    ASSERT_EQ(summary.bossBeaten.size(), 2u);
    // Entry i is the share of runs that beat more than i bosses: 4 of 5 beat at least one, 2 of 5
    // at least two.
    EXPECT_DOUBLE_EQ(summary.bossBeaten[0], 0.8);
    EXPECT_DOUBLE_EQ(summary.bossBeaten[1], 0.4);
    ASSERT_EQ(summary.deaths.size(), 2u);  // the run still alive is no death
    // The most frequent death comes first.
    EXPECT_EQ(summary.deaths[0], std::make_pair(std::string("projectile 2 (ball.png)"), 3));
    EXPECT_EQ(summary.deaths[1], std::make_pair(std::string("obstacle 1 (gull.png)"), 1));
}

TEST(BalanceSummary, SurvivalCountsARunUpToWhereItGot) {
    // Entry d is the share of runs that got at least as far as d, for 0 up to the given 4. All
    // four reach 0, three reach 1 and 2, two reach 3 and none reaches 4. The run still alive at 2
    // leaves the curve there like a death.
    const std::vector<double> curve = brinefall::survivalCurve(
        {outcome(1, 0, 0, "boss 0 (ship.png)"), outcome(2, 2, 0, SeedOutcome::kAlive),
         outcome(3, 3, 0, "obstacle 0 (gull.png)"), outcome(4, 3, 0, "obstacle 0 (gull.png)")},
        4);
    EXPECT_EQ(curve, (std::vector<double>{1.0, 0.75, 0.75, 0.5, 0.0}));
}

TEST(BalanceCsv, ReadsBackWhatItWroteAndNamesTheBadLine) {
    TempDir folder;
    const std::vector<SeedOutcome> outcomes = {outcome(3, 500, 1, "projectile 2 (a,b.png)"),
                                               outcome(4, 20, 0, SeedOutcome::kAlive)};
    std::string error;
    ASSERT_TRUE(brinefall::writeBalanceCsv(folder.file("balance.csv"), outcomes, error)) << error;
    std::vector<SeedOutcome> back;
    ASSERT_TRUE(brinefall::readBalanceCsv(folder.file("balance.csv"), back, error)) << error;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].death, "projectile 2 (a b.png)");  // the comma would split the cell
    EXPECT_EQ(back[1].distance, 20);
    EXPECT_TRUE(back[1].alive());

    const struct {
        const char* text;
        const char* expected;
    } bad[] = {
        {"", "not a balance report"},
        {"seed,distance\n1,2\n", "not a balance report"},
        {"seed,distance,bosses,coins,kills,death\n1,2,3,4,5,alive\n1,x,3,4,5,alive\n",
         "balance.csv:3: wants seed,distance"},
        {"seed,distance,bosses,coins,kills,death\n1,2,3,4,5\n", "balance.csv:2:"},
    };
    for (const auto& c : bad) {
        std::ofstream(folder.file("balance.csv")) << c.text;
        std::vector<SeedOutcome> none;
        EXPECT_FALSE(brinefall::readBalanceCsv(folder.file("balance.csv"), none, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(BalanceCommand, SmallRunWritesTheThreeFilesTheSameForTheSameSeeds) {
    TempDir first;
    TempDir second;
    // Each run writes to its own folder, so the two CSV files can be compared byte for byte.
    ASSERT_EQ(runBalance("--seeds 2 --frames 900 --out " + first.path(), first), 0)
        << fileText(first.file("stdout.txt"));
    ASSERT_EQ(runBalance("--seeds 2 --frames 900 --out " + second.path(), second), 0);

    const std::string csv = fileText(first.file("balance.csv"));
    EXPECT_EQ(csv, fileText(second.file("balance.csv")));
    const std::vector<std::string> rows = lines(csv);
    // The header and one row for each of the two seeds.
    ASSERT_EQ(rows.size(), 3u) << csv;
    EXPECT_EQ(rows[0], "seed,distance,bosses,coins,kills,death");
    // Seeds are numbered from 1. The last cell is either "alive" or a kind, a number and a name in
    // brackets.
    const std::regex row(R"(^[12],\d+,\d+,\d+,\d+,(alive|(obstacle|projectile|boss) \d+ \(.+\))$)");
    EXPECT_TRUE(std::regex_match(rows[1], row)) << rows[1];
    EXPECT_TRUE(std::regex_match(rows[2], row)) << rows[2];
    EXPECT_EQ(rows[1].rfind("1,", 0), 0u);

    const std::string report = fileText(first.file("balance.md"));
    EXPECT_NE(report.find("| distance |"), std::string::npos) << report;
    EXPECT_NE(report.find("## Deaths by kind"), std::string::npos);
    const std::string png = fileText(first.file("balance.png"));
    ASSERT_GT(png.size(), 24u);
    // A PNG file begins with one non-text byte followed by these three letters.
    EXPECT_EQ(png.substr(1, 3), "PNG");

    // The comparison writes to a third folder, so the first report stays in place to be checked
    // afterwards.
    TempDir compared;
    ASSERT_EQ(
        runBalance("--seeds 1 --frames 300 --compare " + first.path() + " --out " + compared.path(),
                   compared),
        0)
        << fileText(compared.file("stdout.txt"));
    EXPECT_NE(fileText(compared.file("balance.md")).find("Before: median distance"),
              std::string::npos);
    EXPECT_EQ(fileText(first.file("balance.csv")), csv);  // the older report is only read
}

TEST(BalanceCommand, BadOptionsAreNamed) {
    TempDir folder;
    const struct {
        std::string arguments;
        const char* expected;
    } cases[] = {
        {"--seeds 0 --out " + folder.path(), "--seeds wants a whole number above 0"},
        {"--seeds 2", "balance needs --out DIR"},
        {"--out " + folder.path() + " --colour red", "unknown option '--colour'"},
        {"--out " + folder.path() + " --compare " + folder.file("none"), "not a balance report"},
    };
    for (const auto& c : cases) {
        // Bad usage exits with 2, which sets it apart from both success and the -1 of a crash.
        EXPECT_EQ(runBalance(c.arguments, folder), 2) << c.arguments;
        EXPECT_NE(fileText(folder.file("stdout.txt")).find(c.expected), std::string::npos)
            << fileText(folder.file("stdout.txt"));
    }
}

}  // namespace

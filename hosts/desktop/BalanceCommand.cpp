/*
 * Runs the balance command from its arguments to the printed summary. Options and folders are
 * checked and the older report is read before any seed is played, so a typing mistake shows up at
 * once and not after a long run. Then the seeds are played, the three report files are written and
 * one line sums them up. Errors travel as strings, where an empty one means success, and fail
 * turns them into a message and an exit status.
 */
#include "hosts/desktop/BalanceCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/files/FileUtils.h"
#include "hosts/desktop/BalancePlot.h"
#include "hosts/desktop/BalanceReport.h"
#include "hosts/desktop/TextNumbers.h"

namespace brinefall {

namespace {

// What the options ask for. An empty compareDir means no comparison, while outDir must be given.
struct BalanceCommand {
    BalanceSettings settings;
    std::string outDir;
    std::string compareDir;
};

std::string readCount(const std::string& option, const std::string& value, long& into) {
    // Zero, negative numbers and text that does not parse are all refused, and `into` then keeps
    // its earlier value.
    auto count = parseCount(value);
    if (!count || *count < 1) return option + " wants a whole number above 0, got '" + value + "'";
    into = *count;
    return "";
}

std::string parse(const std::vector<std::string>& arguments, BalanceCommand& command) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Options come in pairs, so a name in last place has no value. This is tested before the
        // name is looked at, so an unknown last option gets this message too.
        if (i + 1 == arguments.size()) return name + " needs a value (see brinefall --help)";
        // Steps over the value, so the loop's own increment lands on the next name. If an option
        // is repeated, the later value wins.
        const std::string& value = arguments[++i];
        std::string error;
        if (name == "--seeds") {
            error = readCount(name, value, command.settings.seeds);
        } else if (name == "--frames") {
            error = readCount(name, value, command.settings.frames);
        } else if (name == "--assets") {
            command.settings.assetsDir = value;
        } else if (name == "--out") {
            command.outDir = value;
        } else if (name == "--compare") {
            command.compareDir = value;
        } else {
            return "balance: unknown option '" + name + "' (see brinefall --help)";
        }
        if (!error.empty()) return error;
    }
    return command.outDir.empty() ? "balance needs --out DIR" : "";
}

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "brinefall: %s\n", message.c_str());
    return status;
}

bool writeReport(const BalanceCommand& command, const std::vector<SeedOutcome>& outcomes,
                 const std::vector<SeedOutcome>* older, std::string& error) {
    const std::string dir = command.outDir + "/";
    const BalanceSummary summary = BalanceSummary::of(outcomes);
    // Without an older report this summary stays empty and is not passed on.
    const BalanceSummary before = older ? BalanceSummary::of(*older) : BalanceSummary();
    // The chain stops at the first file that fails; files written before it stay in the folder.
    return writeBalanceCsv(dir + "balance.csv", outcomes, error) &&
           writeBalanceMarkdown(dir + "balance.md", summary, older ? &before : nullptr, error) &&
           drawBalancePlot(dir + "balance.png", outcomes, older, error);
}

}  // namespace

int runBalance(const std::vector<std::string>& arguments) {
    BalanceCommand command;
    if (std::string error = parse(arguments, command); !error.empty()) return fail(error, 2);
    std::error_code ignored;
    if (!std::filesystem::is_directory(command.settings.assetsDir, ignored))
        return fail("--assets " + command.settings.assetsDir + ": no such folder", 2);
    std::vector<SeedOutcome> older;
    std::string error;
    // The older outcomes are in memory before anything is written, so --compare and --out may name
    // the same folder.
    if (!command.compareDir.empty() &&
        !readBalanceCsv(command.compareDir + "/balance.csv", older, error))
        return fail(error, 2);
    // The result is not used: the test below decides, and it also accepts a folder that was
    // already there.
    std::filesystem::create_directories(command.outDir, ignored);
    if (!std::filesystem::is_directory(command.outDir, ignored))
        return fail("--out " + command.outDir + ": cannot make the folder", 2);

    const auto start = std::chrono::steady_clock::now();
    const std::vector<SeedOutcome> outcomes = playSeeds(command.settings, error);
    // No outcomes at all is how a failed run shows, with the reason in `error`.
    if (outcomes.empty()) return fail(error, 1);
    // Playing took the folder from the settings; the shared file lookup is given it here, before
    // the report is written.
    engine::FileUtils::shared().setAssetRoot(command.settings.assetsDir);
    if (!writeReport(command, outcomes, command.compareDir.empty() ? nullptr : &older, error))
        return fail(error, 1);
    // The time covers writing the report as well as playing.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const BalanceSummary summary = BalanceSummary::of(outcomes);
    std::printf("%zu runs in %.1f s: median distance %.0f, median bosses down %.1f; report in %s\n",
                summary.runs, took.count(), summary.distance.median, summary.bosses.median,
                command.outDir.c_str());
    return 0;
}

}  // namespace brinefall

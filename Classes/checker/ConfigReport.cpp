/*
 * Collects problems in the order they were first found, without duplicates, and turns them into
 * text. Both severities and merged reports enter through add(), which is what keeps the list free
 * of repeats; the counts are worked out from the list on each call.
 */
#include "Classes/checker/ConfigReport.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
// All four fields must match, so the same text at another key path or severity stays a separate
// problem.
bool sameProblem(const ConfigReport::Problem& a, const ConfigReport::Problem& b) {
    return a.severity == b.severity && a.file == b.file && a.keyPath == b.keyPath &&
           a.what == b.what;
}

std::string counted(int count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}
}  // namespace

void ConfigReport::error(const std::string& file, const std::string& keyPath,
                         const std::string& what) {
    add({Severity::Error, file, keyPath, what});
}

void ConfigReport::warning(const std::string& file, const std::string& keyPath,
                           const std::string& what) {
    add({Severity::Warning, file, keyPath, what});
}

void ConfigReport::merge(const ConfigReport& other) {
    // Merging a report into itself changes nothing: add() finds each problem already held, so the
    // list does not grow while it is walked.
    for (const Problem& problem : other.found) add(problem);
}

void ConfigReport::add(Problem problem) {
    // Checking each screen density finds the density-independent problems again.
    const auto same = [&](const Problem& held) { return sameProblem(held, problem); };
    if (std::none_of(found.begin(), found.end(), same)) found.push_back(std::move(problem));
}

int ConfigReport::errorCount() const {
    return static_cast<int>(std::count_if(found.begin(), found.end(), [](const Problem& p) {
        return p.severity == Severity::Error;
    }));
}

// Holds only while Severity has two values; a third would be counted as a warning.
int ConfigReport::warningCount() const { return static_cast<int>(found.size()) - errorCount(); }

std::string ConfigReport::line(const Problem& problem) {
    std::string text = problem.severity == Severity::Error ? "error: " : "warning: ";
    text += problem.file + ": ";
    // A problem with the file itself has no key path, and this avoids an empty field between two
    // colons.
    if (!problem.keyPath.empty()) text += problem.keyPath + ": ";
    return text + problem.what;
}

std::vector<std::string> ConfigReport::lines() const {
    std::vector<std::string> text;
    for (const Problem& problem : found) text.push_back(line(problem));
    text.push_back("configuration check: " + counted(errorCount(), "error") + ", " +
                   counted(warningCount(), "warning"));
    return text;
}

void ConfigReport::log() const {
    // The text is passed as an argument, not as the format, because it may quote configuration
    // values containing percent signs.
    for (const std::string& text : lines()) engine::log("%s", text.c_str());
}

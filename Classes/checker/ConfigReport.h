#pragma once

#include <string>
#include <vector>

// What the configuration checker found: each problem names the file, the key path inside it
// and what the game would do with it. Errors stop the game at start-up; warnings are things
// the game copes with.
class ConfigReport {
public:
    enum class Severity { Error, Warning };

    struct Problem {
        Severity severity;
        std::string file;
        std::string keyPath;  // empty when the problem is the file itself
        std::string what;     // the fault and its consequence in the game
    };

    void error(const std::string& file, const std::string& keyPath, const std::string& what);
    void warning(const std::string& file, const std::string& keyPath, const std::string& what);
    // Adds the other report's problems that this one does not hold yet.
    void merge(const ConfigReport& other);

    const std::vector<Problem>& problems() const { return found; }
    int errorCount() const;
    int warningCount() const;
    bool hasErrors() const { return errorCount() > 0; }
    // Of a checking command: 1 with errors, 0 with warnings only or nothing found.
    int exitStatus() const { return hasErrors() ? 1 : 0; }

    // "error: GameInfo.plist: GFO_Obstacles[3].OB_Trajectory: ...".
    static std::string line(const Problem& problem);
    // One line per problem, then the counts.
    std::vector<std::string> lines() const;
    // The lines to the engine's log.
    void log() const;

private:
    void add(Problem problem);

    std::vector<Problem> found;
};

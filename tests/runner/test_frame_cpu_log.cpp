/*
 * Checks that the frame log holds its numbers back until it is destroyed, then writes one line of
 * digits per frame, and that a failed open reports the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/desktop/FrameCpuLog.h"

namespace {

using brinefall::FrameCpuLog;

// A file that is missing or empty gives no lines, so the check during the run accepts either.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(FrameCpuLog, WritesOneWholeNumberPerFrameWhenItCloses) {
    const auto file = std::filesystem::temp_directory_path() / "brinefall-frame-cpu-test.txt";
    std::string error;
    auto log = FrameCpuLog::open(file.string(), error);
    ASSERT_TRUE(log) << error;
    for (int frame = 0; frame < 3; ++frame) {
        log->frameBegins();
        log->frameEnds();
    }
    // Nothing reaches the file while frames run.
    EXPECT_TRUE(linesOf(file).empty());
    // Destroying the log is what writes the file, so this must come before the second read.
    log.reset();
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 3u);
    // Digits alone are allowed, which rules out signs, decimal points and blanks.
    for (const std::string& line : lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
    }
    std::filesystem::remove(file);
}

TEST(FrameCpuLog, AnUnwritablePathIsNamedInTheError) {
    std::string error;
    EXPECT_FALSE(FrameCpuLog::open("/nonexistent-folder/frames.txt", error));
    EXPECT_NE(error.find("/nonexistent-folder/frames.txt"), std::string::npos) << error;
}

}  // namespace

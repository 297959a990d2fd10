#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// One screen-density class of the shipped tree, as the game's launch chooses it.
struct Density {
    const char* name;
    const char* searchPath;
    float contentScale;
    const char* fontSuffix;
};

inline constexpr Density kSd{"sd", "Images/sd", 1.0f, ""};
inline constexpr Density kHd{"hd", "Images/hd", 2.0f, "-hd"};
inline const std::vector<Density> kDensities{kSd, kHd};

inline void PrintTo(const Density& density, std::ostream* out) { *out << density.name; }
inline std::string densityName(const ::testing::TestParamInfo<Density>& density) {
    return density.param.name;
}

// Points the engine's file lookup and texture scale at the shipped tree as the game does for
// one density. Leaving empties the frame, texture and font caches and drains the pool, so the
// next density starts from nothing.
class AssetLookup {
public:
    explicit AssetLookup(const Density& density);
    ~AssetLookup();
    AssetLookup(const AssetLookup&) = delete;
    AssetLookup& operator=(const AssetLookup&) = delete;
};

// The whole of a file found through the lookup; empty when it is found nowhere.
std::string fileContents(const std::string& name);

// Log lines one per line, for failure messages.
std::string joinedLines(const std::vector<std::string>& lines);

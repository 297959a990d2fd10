#pragma once

// The two screen classes the assets ship for: the folder every later file lookup searches,
// the content scale that goes with it, and the line the launch logs.
struct DensityClass {
    const char* name;
    bool hd;
    float contentScale;
    const char* searchPath;
    const char* message;
};

inline constexpr DensityClass kHdDensity{"hd", true, 2.0f, "Images/hd", "Chose hd images"};
inline constexpr DensityClass kSdDensity{"sd", false, 1.0f, "Images/sd", "Chose sd images"};

#pragma once

// The sprite sheets that hold every frame the game draws, found through the search paths.
// The splash loads them in this order.
inline constexpr const char* kSpriteSheets[] = {"animation1.plist", "animation2.plist",
                                                "animation3.plist", "animation4.plist"};

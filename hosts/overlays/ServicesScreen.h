#pragma once

#include <vector>

#include "hosts/overlays/ModalOverlay.h"
#include "hosts/overlays/ServicesView.h"

namespace brinefall {

// The host's leaderboard or achievements screen over the game: the ten best scores with
// this run's place in the game's gold, or every achievement with its picture and name,
// greyed while locked. Back, Accept, its back button or a tap anywhere closes it.
class ServicesScreen : public ModalOverlay {
public:
    static ServicesScreen* createLeaderboard(const LeaderboardView& view);
    static ServicesScreen* createAchievements(const std::vector<AchievementView>& views);

    bool init() override;
    void touch(engine::TouchPhase phase, const engine::Vec2& point) override;

private:
    void addTitle(const std::string& text);
    void showLeaderboard(const LeaderboardView& view);
    void showAchievements(const std::vector<AchievementView>& views);
};

}  // namespace brinefall

#pragma once

#include <cstddef>
#include <string>

#include "Classes/checker/ConfigInspector.h"

// The rules of the four object sections of GameInfo.plist (coins, obstacles, bosses,
// projectiles) and their frame lists in ImagesInfo.plist: the keys of every kind, the counts
// the field's tables and the bosses need, and the trajectory kinds each section may use.
class ObjectSectionCheck {
public:
    ObjectSectionCheck(ConfigInspector& inspector, const engine::PlistDictionary& gameInfo,
                       const engine::PlistDictionary& imagesInfo);

    void run();

private:
    enum class Section { Coins, Obstacles, Bosses, Projectiles };

    void checkSection(Section section);
    void checkCount(Section section, const engine::PlistArray& kinds);
    void checkKind(Section section, const engine::PlistDictionary& kind);
    void checkTrajectory(Section section, const engine::PlistDictionary& kind);
    void checkBoss(const engine::PlistDictionary& kind);
    void checkFrames(Section section, std::size_t count);

    ConfigInspector& inspect;
    const engine::PlistDictionary& gameInfo;
    const engine::PlistDictionary& imagesInfo;
};

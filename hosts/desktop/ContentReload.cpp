/*
 * Brings changed asset files into the running game in two steps: first the caches that may hold
 * old content are emptied, then the screen on top is built again from fresh files. The order
 * matters, since a screen rebuilt first would take its pictures from the old caches. Which caches
 * go depends on the changed names, but the screen is rebuilt whatever they were.
 */
#include "hosts/desktop/ContentReload.h"

#include "Classes/config/ConfigFile.h"
#include "Classes/config/SpriteSheets.h"
#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/CharacterMenu.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/screens/MainMenu.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFont.h"

namespace brinefall {

namespace {

bool isConfiguration(const std::string& file) {
    return file == ConfigFile::kGameInfo || file == ConfigFile::kImagesInfo ||
           file == ConfigFile::kSoundsInfo;
}

bool isSound(const std::string& file) { return file.rfind("Sounds/", 0) == 0; }

// Pictures are in sheets, textures and font pages alike, so all three go together.
void dropCaches(const std::vector<std::string>& files) {
    bool pictures = false;
    bool sounds = false;
    for (const std::string& file : files) {
        // Configuration files touch neither cache. Whatever is neither one of them nor under
        // Sounds/ counts as a picture.
        if (isConfiguration(file)) continue;
        (isSound(file) ? sounds : pictures) = true;
    }
    if (sounds) engine::AudioEngine::shared().dropEffects();
    if (!pictures) return;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The sheets are loaded again only after frames, fonts and textures are all gone; loaded
    // earlier, they could pick up a texture still in the cache.
    frames.removeSpriteFrames();
    engine::BMFont::purgeCache();
    engine::TextureCache::shared().removeAllTextures();
    for (const char* sheet : kSpriteSheets) frames.addSpriteFramesWithFile(sheet);
}

// Looks only at the scene's direct children and answers the first of the wanted type, or null.
template <typename Layer>
Layer* topLayer(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
    return nullptr;
}

std::string rebuildTop(WatchMode mode) {
    engine::Director& director = engine::Director::shared();
    engine::Scene* running = director.getRunningScene();
    if (!running) return "";
    if (GameFieldBaseScene* play = topLayer<GameFieldBaseScene>(running)) {
        // KeepRun matters only here: the scene stays and its field reads its kinds anew. In the
        // other mode, and on the menus below, the whole scene is replaced.
        if (mode == WatchMode::KeepRun) {
            play->getField()->reloadKinds();
        } else {
            director.replaceScene(GameFieldBaseScene::scene());
        }
        return "GameFieldBaseScene";
    }
    if (topLayer<CharacterMenu>(running)) {
        director.replaceScene(CharacterMenu::scene());
        return "CharacterMenu";
    }
    if (topLayer<MainMenu>(running)) {
        director.replaceScene(MainMenu::scene());
        return "MainMenu";
    }
    return "";
}

}  // namespace

std::string reloadContent(const std::vector<std::string>& files, WatchMode mode) {
    dropCaches(files);
    return rebuildTop(mode);
}

}  // namespace brinefall

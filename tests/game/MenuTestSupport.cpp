/*
 * Puts the engine into a known state for each menu test, then plays the part of the host and the
 * player. SetUp sets the asset root before it lays out the default screen, because useScreen loads
 * the sheets from there. The density found by useScreen stays in a member that setSearchPaths and
 * clearScenes reuse, so later overrides and scene resets keep to the same pictures.
 */
#include "tests/game/MenuTestSupport.h"

#include <fstream>
#include <memory>

#include "Classes/common/ScreenDensity.h"
#include "Classes/config/SpriteSheets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Events.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/view/View.h"
#include "tests/support/EngineReset.h"
#include "tests/support/EventLines.h"

void MenuTest::SetUp() {
    engine::Director::shared().reset();
    engine::FileUtils::shared().setAssetRoot(BRINEFALL_ASSETS);
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    audio = backend.get();
    engine::AudioEngine::shared().setBackend(std::move(backend));
    useScreen(480.0f, 320.0f);
    engine::setEventSink(
        [this](const std::string& event, const std::vector<engine::EventField>& fields) {
            if (event == "host_call") hostCalls.push_back(hostCallLine(fields));
        });
}

void MenuTest::TearDown() { resetEngine(); }

void MenuTest::useScreen(float widthPixels, float heightPixels) {
    engine::View& view = engine::View::shared();
    view.setFrameSize(engine::Size(widthPixels, heightPixels));
    view.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::FixedHeight);
    engine::Director& director = engine::Director::shared();
    director.setView(&view);
    hd = ScreenDensity::isHd();
    director.setContentScaleFactor(hd ? 2.0f : 1.0f);
    // The order matters: the search paths must name the chosen folder before the sheets are read
    // again, and the loaded assets go first so that none of the other density stay in use.
    setSearchPaths();
    dropLoadedAssets();
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    for (const char* sheet : kSpriteSheets) cache.addSpriteFramesWithFile(sheet);
}

void MenuTest::clearScenes() {
    engine::Director& director = engine::Director::shared();
    director.reset();
    director.setView(&engine::View::shared());
    director.setContentScaleFactor(hd ? 2.0f : 1.0f);
}

void MenuTest::setSearchPaths() {
    std::vector<std::string> paths{hd ? "Images/hd" : "Images/sd"};
    if (overridden) paths.insert(paths.begin(), overrides.path());
    engine::FileUtils::shared().setSearchPaths(paths);
}

void MenuTest::overrideConfig(
    const std::string& file, const std::vector<std::pair<std::string, std::string>>& replacements) {
    // Starts from the shipped text, so a second call for the same file drops the first call's
    // replacements instead of adding to them. Within one call the pairs apply in turn, each to the
    // first match only.
    std::string text = fileText(std::string(BRINEFALL_ASSETS) + "/" + file);
    for (const auto& [from, to] : replacements) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
    }
    std::ofstream(overrides.file(file), std::ios::binary) << text;
    overridden = true;
    setSearchPaths();
}

void MenuTest::step(float dt) { engine::Director::shared().mainLoop(dt); }

void MenuTest::tap(const engine::Vec2& point) {
    engine::Director& director = engine::Director::shared();
    const float pixelsPerPoint = director.frameSize().height / director.visibleSize().height;
    // Host touches are in pixels with y growing downwards, so the point is scaled and flipped: on
    // 1280 x 720 with 320 points of height the factor is 2.25, and (100, 80) becomes (225, 540).
    const engine::HostTouch touch{
        1, engine::Vec2(point.x * pixelsPerPoint,
                        (director.visibleSize().height - point.y) * pixelsPerPoint)};
    director.touchDispatcher().handleTouchesBegin({touch});
    director.touchDispatcher().handleTouchesEnd({touch});
}

void MenuTest::tapNode(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

engine::Node* MenuTest::topLayer() {
    return engine::Director::shared().getRunningScene()->getChildren().front();
}

Achievements::RunFigures runFigures(int distance, int coins, int kills,
                                    const std::vector<int>& bossesKilled) {
    Achievements::RunFigures figures;
    figures.distance = distance;
    figures.coins = coins;
    figures.kills = kills;
    // Indices must be distinct and inside bossKilled: a repeated one would set a single flag but
    // count twice below.
    for (int index : bossesKilled) figures.bossKilled[index] = true;
    figures.bossesKilled = static_cast<int>(bossesKilled.size());
    return figures;
}

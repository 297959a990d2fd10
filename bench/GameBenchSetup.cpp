/*
 * Lets a benchmark start the real game without a window, step it to its menu and wipe it for
 * another start. The paths must be set with useShippedGame() before startToMainMenu(), which
 * renders frames until topLayer() is the menu. Temporary folders held in function statics last
 * until the program ends.
 */
#include "bench/GameBenchSetup.h"

#include <cstdlib>
#include <filesystem>

#include "Classes/screens/MainMenu.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFont.h"
#include "jni/NativeEntry.h"

namespace bench {

namespace {

constexpr int kMostFramesToMenu = 120;

// Removed when the program ends.
struct ThrowAwayFolder {
    std::string path;
    ThrowAwayFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brinefall-bench-XXXXXX").string();
        // mkdtemp() writes the chosen name into the pattern itself; on failure `path` stays empty
        // and the destructor has nothing to remove.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ThrowAwayFolder() {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

// A private copy of the shipped assets: the machine is shared, and a record of opened files
// must not count what other programs open in the worktree's own folder.
const std::string& assetRoot() {
    static const ThrowAwayFolder copy;
    static const std::string root = [] {
        std::error_code error;
        const std::string path = copy.path + "/assets";
        std::filesystem::copy(BRINEFALL_ASSETS, path, std::filesystem::copy_options::recursive,
                              error);
        // If the copy fails, the benchmark still runs, on the shipped folder itself.
        return error ? std::string(BRINEFALL_ASSETS) : path;
    }();
    return root;
}

void useShippedGame() {
    static const ThrowAwayFolder userData;
    brinefallSetPaths(assetRoot(), userData.path);
}

void forgetGame() {
    engine::Director::shared().reset();
    delete engine::Application::shared();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::BMFont::purgeCache();
    engine::TextureCache::shared().removeAllTextures();
    // Drained last, so that objects the steps above leave in the pool go as well.
    engine::AutoreleasePool::current().drain();
}

bool startToMainMenu() {
    brinefallSurfaceCreated(kScreenWidth, kScreenHeight);
    for (int frame = 0; frame < kMostFramesToMenu; ++frame) {
        // A null layer casts to null, so a missing scene just means another frame.
        if (dynamic_cast<MainMenu*>(topLayer())) return true;
        brinefallRenderFrame();
    }
    // The loop looks before it renders, so the result of the 120th frame is checked here.
    return dynamic_cast<MainMenu*>(topLayer()) != nullptr;
}

engine::Node* topLayer() {
    engine::Scene* running = engine::Director::shared().getRunningScene();
    if (!running || running->getChildren().empty()) return nullptr;
    return running->getChildren().front();
}

}  // namespace bench

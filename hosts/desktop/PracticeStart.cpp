#include "hosts/desktop/PracticeStart.h"

#include "Classes/field/GameFieldScene.h"
#include "Classes/screens/GameFieldBaseScene.h"
#include "Classes/screens/MainMenu.h"
#include "engine/core/Events.h"
#include "engine/core/Log.h"
#include "engine/platform/Director.h"

namespace brinefall {

namespace {

bool mainMenuIsShowing() {
    engine::Scene* running = engine::Director::shared().getRunningScene();
    if (!running) return false;
    for (engine::Node* child : running->getChildren())
        if (dynamic_cast<MainMenu*>(child)) return true;
    return false;
}

}  // namespace

void PracticeStart::afterFrame() {
    if (!kind) return;
    if (!run) {
        if (mainMenuIsShowing()) start();
        return;
    }
    // Left for the menus: practice is over.
    if (GameFieldBaseScene::shared() != run) {
        kind.reset();
        run = nullptr;
        return;
    }
    if (restarted()) announce();
}

void PracticeStart::start() {
    GameFieldBaseScene::tutorial().pending = false;
    MainMenu::startRun();
    run = GameFieldBaseScene::shared();
    announce();
}

// From the announcement on, the field spawns nothing until the boss is beaten; spawning
// again with no boss beaten is a restart.
bool PracticeStart::restarted() const {
    const GameFieldScene* field = run->getField();
    return field && field->getIsEnemySpawn() && field->getBossesKilledCount() == 0;
}

void PracticeStart::announce() {
    const int boss = *kind;
    if (!run || !run->getField() || !run->getField()->announceBoss(boss)) {
        engine::log("Practice: the run could not announce boss kind %d", boss);
        kind.reset();
        run = nullptr;
        return;
    }
    engine::emitEvent("practice_boss", {engine::numberField("kind", boss)});
}

}  // namespace brinefall

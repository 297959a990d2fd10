#include "hosts/desktop/PracticeStart.h"

#include "Classes/GameFieldBaseScene.h"
#include "Classes/GameFieldScene.h"
#include "Classes/MainMenu.h"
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
    if (!kind || !mainMenuIsShowing()) return;
    const int boss = *kind;
    kind.reset();
    MainMenu::startRun();
    GameFieldBaseScene* play = GameFieldBaseScene::shared();
    if (!play || !play->getField() || !play->getField()->announceBoss(boss)) {
        engine::log("Practice: the run could not announce boss kind %d", boss);
        return;
    }
    engine::emitEvent("practice_boss", {engine::numberField("kind", boss)});
}

}  // namespace brinefall

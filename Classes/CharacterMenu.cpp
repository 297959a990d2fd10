/*
 * Creates the character menu as a bare layer: init() succeeds exactly when the base layer's does,
 * and the update, load and button handlers accept their calls without changing anything.
 */
#include "Classes/CharacterMenu.h"

#include "Classes/NodeFactory.h"

engine::Scene* CharacterMenu::scene() { return sceneWithLayer<CharacterMenu>(); }

CharacterMenu* CharacterMenu::create() { return createInitialised<CharacterMenu>(); }

bool CharacterMenu::init() { return Layer::init(); }

void CharacterMenu::update(float) {}

void CharacterMenu::loadCharacter(int) {}

void CharacterMenu::startGameCallback(engine::Ref*) {}

void CharacterMenu::backCallback(engine::Ref*) {}

void CharacterMenu::leftCallback(engine::Ref*) {}

void CharacterMenu::rightCallback(engine::Ref*) {}

void CharacterMenu::unlockCallback(engine::Ref*) {}

#pragma once

#include "engine/files/PropertyList.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class UIItem;

// The title screen. For now it shows the menu background and the pulsing game logo.
class MainMenu : public engine::Layer {
public:
    static engine::Scene* scene();
    static MainMenu* create();

    bool init() override;
    void update(float dt) override;

private:
    void addBackground(const engine::PlistDictionary& images, bool landscape);

    UIItem* gameLogo = nullptr;
};

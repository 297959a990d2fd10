/*
 * Builds the demo scene and animates its flash. init() loads the sprite sheet, adds the features
 * with the background first and the veil last, then starts two clocks: a timer that calls flash()
 * and the per-frame update(). They share flashLevel, which flash() sets to full and update()
 * lowers and turns into the opacity of flashSprite.
 */
#include "samples/demo/DemoScene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/text/LabelBMFont.h"

namespace engine::demo {

namespace {
using L = DemoLayout;

constexpr float kFlashFadePerSecond = 3.0f;
constexpr float kFlashInterval = 1.5f;

Sprite* spriteAt(const char* frame, const Vec2& position) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    return sprite;
}
}  // namespace

std::string demoAssetDirectory() { return BRINEFALL_DEMO_ASSETS; }

Scene* DemoLayer::scene() {
    Scene* scene = Scene::create();
    if (DemoLayer* layer = create()) scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    DemoLayer* layer = new DemoLayer();
    return autoreleasedIfInitialised(layer, layer->init());
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    SpriteFrameCache::shared().addSpriteFramesWithFile("demo_sheet.plist");
    addChild(LayerColor::create(Color4B(L::background, 255)));
    addSprites();
    addFlash();
    addBarLabelAndMenu();
    addVeil();
    // update() uses flashSprite without a null check, so addFlash() has to come before this.
    scheduleUpdate();
    schedule(&DemoLayer::flash, kFlashInterval);
    return true;
}

void DemoLayer::addSprites() {
    addChild(spriteAt("quadrants.png", L::quadrants));

    Node* turner = Node::create();
    turner->setPosition(L::turnedParent);
    turner->setRotation(90.0f);
    // The offset is in the parent's turned axes: 270 - 250 = 20 along its x, which points down
    // after the clockwise quarter turn, so the picture lands at (150, 250), the place
    // turnedQuadrants names.
    turner->addChild(spriteAt("quadrants.png", Vec2(L::turnedParent.y - L::turnedQuadrants.y, 0)));
    addChild(turner);

    addChild(spriteAt("trimmed.png", L::trimmed));

    Sprite* tinted = spriteAt("white.png", L::tinted);
    tinted->setScale(L::squareScale);
    tinted->setColor(L::tint);
    addChild(tinted);

    Sprite* halfOpaque = spriteAt("white.png", L::halfOpaque);
    halfOpaque->setScale(L::squareScale);
    halfOpaque->setOpacity(128);
    addChild(halfOpaque);
}

void DemoLayer::addFlash() {
    addChild(spriteAt("grey.png", L::plainGrey));
    addChild(spriteAt("grey.png", L::flashedGrey));
    flashSprite = spriteAt("grey.png", L::flashedGrey);
    flashSprite->setBlendFunc(BlendFunc::ADDITIVE);
    addChild(flashSprite);
}

void DemoLayer::addBarLabelAndMenu() {
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithSpriteFrameName("bar.png"));
    bar->setType(ProgressTimer::Type::Bar);
    // The midpoint pins the left edge and the change rate lets only the width vary, so 30 percent
    // shows the left 30 of 100 points.
    bar->setMidpoint(Vec2(0.0f, 0.5f));
    bar->setBarChangeRate(Vec2(1.0f, 0.0f));
    bar->setPercentage(L::barPercentage);
    bar->setAnchorPoint(Vec2(0.5f, 0.5f));
    bar->setPosition(L::bar);
    addChild(bar);

    LabelBMFont* label = LabelBMFont::create(L::labelText, "demo_font.fnt");
    label->setPosition(L::label);
    addChild(label);

    MenuItemImage* button = MenuItemImage::create("button.png", "button_pressed.png", [this](Ref*) {
        log("demo: button pressed");
        flash();
    });
    button->setPosition(L::button);
    addChild(Menu::create({button}));
}

void DemoLayer::addVeil() {
    LayerColor* veil =
        LayerColor::create(Color4B(0, 0, 0, L::veilOpacity), L::veilSize.width, L::veilSize.height);
    veil->setPosition(L::veilOrigin);
    addChild(veil);
}

void DemoLayer::flash() { flashLevel = 1.0f; }

void DemoLayer::update(float dt) {
    // At 3 per second a full flash is gone after a third of a second and stays dark until the next
    // one. The floor at 0 keeps the cast below in range, as a negative float has no defined
    // uint8_t value; a level of 0.5 gives 127.
    flashLevel = std::max(0.0f, flashLevel - kFlashFadePerSecond * dt);
    flashSprite->setOpacity(static_cast<uint8_t>(flashLevel * 255.0f));
}

}  // namespace engine::demo

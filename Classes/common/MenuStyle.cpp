/*
 * Builds the image buttons and picks the fonts the menus share. The looks of a button are separate
 * sprites over one frame and differ only by tint, so no extra pictures are needed. The font
 * methods without an argument ask ScreenDensity and pass the answer to their counterparts that
 * take a flag.
 */
#include "Classes/common/MenuStyle.h"

#include "Classes/common/FrameLookup.h"
#include "Classes/common/ScreenDensity.h"
#include "engine/core/Log.h"
#include "engine/files/PropertyList.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr engine::Color3B kPressedTint(128, 128, 128);
constexpr engine::Color3B kDisabledTint(60, 60, 60);

// The tint is set on a new sprite, so the normal look made from the same frame keeps its colours.
engine::Sprite* tintedLook(engine::SpriteFrame* frame, const engine::Color3B& tint) {
    engine::Sprite* look = engine::Sprite::createWithSpriteFrame(frame);
    look->setColor(tint);
    return look;
}

// For example, "font_audiomat" becomes "Font/font_audiomat-hd.fnt" on hd and
// "Font/font_audiomat.fnt" on sd.
std::string densityFont(const char* name, bool hd) {
    return std::string("Font/") + name + (hd ? "-hd.fnt" : ".fnt");
}

}  // namespace

engine::MenuItemSprite* MenuStyle::button(engine::SpriteFrame* frame,
                                          engine::MenuItem::Callback callback) {
    return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrame(frame),
                                          tintedLook(frame, kPressedTint), std::move(callback));
}

engine::MenuItemSprite* MenuStyle::buttonWithDisabledLook(engine::SpriteFrame* frame,
                                                          engine::MenuItem::Callback callback) {
    return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrame(frame),
                                          tintedLook(frame, kPressedTint),
                                          tintedLook(frame, kDisabledTint), std::move(callback));
}

engine::SpriteFrame* MenuStyle::configuredFrame(const engine::PlistDictionary& images,
                                                const char* key) {
    // Tested here because frameNamed() returns null for a null value without logging, and the
    // absent key would go unreported.
    if (!images.hasKey(key)) {
        engine::log("%s: %s: missing", images.file().c_str(), key);
        return nullptr;
    }
    return FrameLookup::frameNamed(images.objectForKey(key));
}

std::string MenuStyle::counterFont() { return counterFont(ScreenDensity::isHd()); }

std::string MenuStyle::counterFont(bool hd) { return densityFont("font_audiomat", hd); }

std::string MenuStyle::popupFont() { return popupFont(ScreenDensity::isHd()); }

std::string MenuStyle::popupFont(bool hd) { return densityFont("font_berlin_sans_fb_demi", hd); }

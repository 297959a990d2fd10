#pragma once

#include "engine/core/Geometry.h"
#include "engine/platform/TouchDispatcher.h"
#include "engine/scene/Key.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine

namespace brinefall {

// A screen the host lays over the game that takes every key and touch while it is up (the
// quit dialog, the services screens), whatever host delivers them. Its buttons are one menu
// with the keyboard's focus frame: the directions move the focus in the order the buttons
// were added, Accept presses the focused one, Back presses the back button; a touch presses
// the button it began and ended on, and a pointer over a button moves the focus there.
class ModalOverlay : public engine::Layer {
public:
    void key(engine::Key key);
    // `point` in points, as the engine's touches.
    virtual void touch(engine::TouchPhase phase, const engine::Vec2& point);
    void pointAt(const engine::Vec2& point);

    // Set once the overlay has done its work; the host then takes it away.
    bool isClosed() const { return closed; }
    engine::MenuItem* focusedButton() const;

    ~ModalOverlay() override;
    // The dimmed screen and the menu; subclasses add their content and buttons.
    bool init() override;

protected:
    void addButton(engine::MenuItem* button, bool isBack);
    void close() { closed = true; }

    engine::Menu* menu = nullptr;

private:
    void moveFocus(int step);

    engine::MenuItem* touchedButton = nullptr;  // retained while a touch holds it
    bool closed = false;
};

}  // namespace brinefall

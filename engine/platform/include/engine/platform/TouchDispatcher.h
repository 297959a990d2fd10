#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/scene/Touch.h"

namespace engine {

class Layer;
class Menu;
class View;

// A touch as the host reports it: the pointer id and the position in frame pixels, origin
// top-left.
struct HostTouch {
    int id = 0;
    Vec2 pixels;
};

enum class TouchPhase { Begin, Move, End, Cancel };

// Routes the host's touch events into the running scene. Positions become points of the
// visible area (origin bottom-left) through the director's view.
//
// A touch that begins on an enabled item of a visible, enabled menu belongs to that menu for
// its whole life and reaches no layer. Every other touch goes, as part of the event's set,
// to each touch-enabled layer of the running scene (nested ones and overlays added later
// included), front-most first. Sets carry only the touches of the event at hand. A touch
// whose menu left the running scene is cancelled for that menu.
class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    void handleTouchesBegin(const std::vector<HostTouch>& touches);
    void handleTouchesMove(const std::vector<HostTouch>& touches);
    void handleTouchesEnd(const std::vector<HostTouch>& touches);
    void handleTouchesCancel(const std::vector<HostTouch>& touches);
    // The same, for hosts that report the phase as a value.
    void handleTouches(TouchPhase phase, const std::vector<HostTouch>& touches);

    // Forgets every finger (scene stack reset).
    void reset();
    std::size_t activeTouchCount() const { return active.size(); }

private:
    struct Active {
        Touch* touch;  // retained
        Menu* menu;    // retained; null when the touch goes to the layers
    };
    enum class Phase { Move, End, Cancel };

    void dispatchLater(const std::vector<HostTouch>& touches, Phase phase);
    void deliverToLayers(void (Layer::*hook)(const TouchSet&));
    Active* find(int id);
    void forget(int id);
    Vec2 toPoints(const Vec2& pixels) const;

    std::vector<Active> active;
    // Reused per event so that dispatching allocates nothing in steady state.
    TouchSet layerTouches;
    std::vector<Layer*> layers;
    std::vector<Menu*> menus;
};

}  // namespace engine

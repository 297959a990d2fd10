/*
 * Browser callbacks find their `WebInput` through the user pointer and turn touches, mouse, keys,
 * focus and visibility into host events. These gather in `pending`, with positions already
 * converted to frame pixels, until `takeEvents` adds the controllers' events and empties the
 * queue. `mouseDown` and `hidden` filter repeated or meaningless changes. A visibility change does
 * not wait for that call: it drains the queue through `deliverNow` itself.
 */
#include "hosts/web/WebInput.h"

#include <emscripten/html5.h>

#include <string>
#include <utility>

#include "hosts/web/WebKeys.h"

namespace brinefall {

namespace {

using Kind = HostEvent::Kind;

WebInput& inputOf(void* user) { return *static_cast<WebInput*>(user); }

// Handled touches are not turned into mouse events by the browser as well.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    // A cancelled touch falls into the last case and ends like a lifted finger, so no finger stays
    // down.
    const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::TouchDown
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::TouchMove
                                                           : Kind::TouchUp;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The event also lists fingers that did not change; passing those on would repeat moves,
        // or lift a finger still on the screen.
        if (point.isChanged)
            inputOf(user).touch(kind, point.identifier, static_cast<double>(point.targetX),
                                static_cast<double>(point.targetY));
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    // Moves are exempt from the button test; `mouse` drops them itself while the left button is
    // up.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
    const Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? Kind::TouchDown
                      : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? Kind::TouchMove
                                                           : Kind::TouchUp;
    inputOf(user).mouse(kind, static_cast<double>(event->targetX),
                        static_cast<double>(event->targetY));
    return EM_TRUE;
}

// Keys the game uses do not scroll the page; others (F11, the browser's own) pass.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    if (hostKeyName(event->key).empty()) return EM_FALSE;
    // Auto-repeat yields no further key event, but the key is still consumed so that holding an
    // arrow does not scroll the page.
    if (!event->repeat) inputOf(user).key(type == EMSCRIPTEN_EVENT_KEYDOWN, event->key);
    return EM_TRUE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
    inputOf(user).focusLost();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    inputOf(user).visibility(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

// The browser keeps `this` as the callbacks' user pointer, so the object must stay at its address
// while they are registered. Keys are heard on the window, so the canvas does not need the
// keyboard focus.
WebInput::WebInput(const char* canvas, int frameWidth, int frameHeight, Delivery delivery)
    : canvasSelector(canvas), fit(frameWidth, frameHeight), deliverNow(std::move(delivery)) {
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(canvas, this, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

void WebInput::canvasResized(int width, int height) { fit.resize(width, height); }

std::vector<HostEvent> WebInput::takeEvents() {
    // Controllers are polled last, so their events follow the browser events already queued.
    gamepads.poll(pending);
    std::vector<HostEvent> events;
    events.swap(pending);
    return events;
}

// Target positions are CSS pixels of the canvas; the drawing buffer has the device's.
HostEvent WebInput::touchAt(Kind kind, int id, double cssX, double cssY) const {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(canvasSelector, &cssWidth, &cssHeight);
    // With a canvas 400 CSS pixels wide and a buffer of 800, x 100 becomes buffer pixel 200, which
    // `fit` then maps into the frame. A canvas without a size keeps a factor of 1 instead of
    // dividing by zero.
    const double toPixelsX = cssWidth > 0.0 ? fit.windowWidth() / cssWidth : 1.0;
    const double toPixelsY = cssHeight > 0.0 ? fit.windowHeight() / cssHeight : 1.0;
    return HostEvent::touch(kind, id, fit.frameX(static_cast<float>(cssX * toPixelsX)),
                            fit.frameY(static_cast<float>(cssY * toPixelsY)));
}

void WebInput::touch(Kind kind, long finger, double cssX, double cssY) {
    // Drops a second down of a known finger, and a move or up of one that never went down.
    if (fingers.knows(finger) == (kind == Kind::TouchDown)) return;
    const int id = fingers.idFor(finger);
    // The id is read before the finger is lifted, since the up event still has to carry it.
    if (kind == Kind::TouchUp) fingers.lift(finger);
    pending.push_back(touchAt(kind, id, cssX, cssY));
}

void WebInput::mouse(Kind kind, double cssX, double cssY) {
    if (kind == Kind::TouchMove && !mouseDown) return;
    if (kind != Kind::TouchMove) {
        const bool down = kind == Kind::TouchDown;
        // A down while already down, or an up without a down, adds no event.
        if (down == mouseDown) return;
        mouseDown = down;
    }
    pending.push_back(touchAt(kind, 0, cssX, cssY));
}

void WebInput::key(bool down, const char* browserKey) {
    HostEvent event = HostEvent::plain(down ? Kind::KeyDown : Kind::KeyUp);
    event.key = hostKeyName(browserKey);
    pending.push_back(event);
}

void WebInput::focusLost() {
    // A page already reported as hidden gets no separate focus event.
    if (!hidden) pending.push_back(HostEvent::plain(Kind::FocusLost));
}

void WebInput::visibility(bool nowHidden) {
    if (nowHidden == hidden) return;
    hidden = nowHidden;
    pending.push_back(HostEvent::plain(hidden ? Kind::Background : Kind::Foreground));
    // The whole queue goes out, so input that came before the change keeps its place ahead of it.
    // `hidden` is already updated when the receiver runs.
    deliverNow(takeEvents());
}

}  // namespace brinefall

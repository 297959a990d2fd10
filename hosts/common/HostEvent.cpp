/*
 * Builds host events and names their kinds. Both builders start from a default event and set only
 * the fields they are given, so the rest keep their defaults.
 */
#include "hosts/common/HostEvent.h"

namespace brinefall {

HostEvent HostEvent::touch(Kind kind, int id, float x, float y) {
    HostEvent event;
    event.kind = kind;
    event.touchId = id;
    event.x = x;
    event.y = y;
    return event;
}

// For kinds without a position; a caller that needs a key name fills it in afterwards, as
// ControllerKeys::press does.
HostEvent HostEvent::plain(Kind kind) {
    HostEvent event;
    event.kind = kind;
    return event;
}

const char* kindWord(HostEvent::Kind kind) {
    // Having no default case lets the compiler warn when a new kind lacks a word.
    switch (kind) {
        case HostEvent::Kind::TouchDown:
            return "down";
        case HostEvent::Kind::TouchMove:
            return "move";
        case HostEvent::Kind::TouchUp:
            return "up";
        case HostEvent::Kind::Background:
            return "background";
        case HostEvent::Kind::Foreground:
            return "foreground";
        case HostEvent::Kind::FocusLost:
            return "focus_lost";
        case HostEvent::Kind::KeyDown:
            return "key_down";
        case HostEvent::Kind::KeyUp:
            return "key_up";
        case HostEvent::Kind::Hover:
            return "hover";
        case HostEvent::Kind::Quit:
            return "quit";
    }
    // Reached only by a value that has no case above; it keeps the result a valid string.
    return "?";
}

}  // namespace brinefall

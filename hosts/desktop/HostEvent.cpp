/*
 * Gives an event kind its fixed lower-case word, a string literal the caller must not free;
 * scriptLine uses it for touch lines, while key lines are spelled there.
 */
#include "hosts/desktop/HostEvent.h"

namespace brinefall {

const char* kindWord(HostEvent::Kind kind) {
    switch (kind) {
        case HostEvent::Kind::TouchDown: return "down";
        case HostEvent::Kind::TouchMove: return "move";
        case HostEvent::Kind::TouchUp: return "up";
        case HostEvent::Kind::Background: return "background";
        case HostEvent::Kind::Foreground: return "foreground";
        case HostEvent::Kind::KeyDown: return "key_down";
        case HostEvent::Kind::KeyUp: return "key_up";
        case HostEvent::Kind::Quit: return "quit";
    }
    return "?";
}

}  // namespace brinefall

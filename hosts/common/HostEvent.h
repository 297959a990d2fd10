#pragma once

#include <string>

namespace brinefall {

// One thing the host tells the engine between frames: from the window or from a script.
// Touch positions are in host pixels with the origin at the top-left.
struct HostEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        Background,
        Foreground,
        FocusLost,
        KeyDown,
        KeyUp,
        Hover,  // the pointer moved with no button held; at (x, y)
        Quit
    };

    Kind kind = Kind::Quit;
    int touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::string key;

    static HostEvent touch(Kind kind, int id, float x, float y);
    static HostEvent plain(Kind kind);
};

// The word scripts and the event log use for the kind ("down", "background", "key", ...).
const char* kindWord(HostEvent::Kind kind);

}  // namespace brinefall

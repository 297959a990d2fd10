#pragma once

namespace engine {

// What a key, a button or a stick means to the game; the host decides which of its keys
// say which. Accept presses a button or fires, Fire only fires (a mouse button that steers
// nothing and presses no button), Back leaves a screen, Pause stops and resumes a run.
enum class Key { Up, Down, Left, Right, Accept, Back, Pause, Fire };

const char* keyWord(Key key);  // "up", "accept", ... for logs

}  // namespace engine

#pragma once

#include <string>

// The host's entry points into the game, all called on the rendering thread: by the JNI
// renderer natives on the phone and in JVM tests, and directly by the desktop runner.

// Where the file lookup finds the game's files and where the settings store lives. Called
// before the first surface: the settings store reads its folder on first use.
void brinefallSetPaths(const std::string& assetRoot, const std::string& userDataDirectory);

// Each time the host creates a drawing surface. The first surface creates and runs the
// game; later ones only reload graphics.
void brinefallSurfaceCreated(int widthPixels, int heightPixels);

// One frame, one animation interval long: the host's render callback brings no time step.
void brinefallRenderFrame();

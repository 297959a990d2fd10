#pragma once

// The renderer's start-up step, called on the rendering thread each time the host creates a
// drawing surface: by the JNI renderer native on the phone and directly by the desktop runner.
// The first surface creates and runs the game; later ones only reload graphics.
void brinefallSurfaceCreated(int widthPixels, int heightPixels);

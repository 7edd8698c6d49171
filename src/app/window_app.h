// The windowed game loop: the real game in an SDL2 + OpenGL window, paced to the engine's target
// frame rate, with sound. Only the pawvane executable links it (with pawvane_render); the
// headless loop and everything the tests link stay free of SDL.
#pragma once

#include "app_options.h"

namespace pawvane {

// Runs until the window is closed (or, with options.screenshot, until the picture is written)
// and returns the process exit code. Throws std::runtime_error when no window can be opened.
int RunWindowed(const AppOptions& options);

} // namespace pawvane

// The windowed game loop: the real game in an SDL2 + OpenGL window, paced to the engine's target
// frame rate, with sound. Only the pawvane executable links it (with pawvane_render); the
// headless loop and everything the tests link stay free of SDL.
#pragma once

#include "app_options.h"

#include <filesystem>

namespace pawvane {

namespace render {
class GameWindow;
}

// Runs until the window is closed (or, with options.screenshot, until the picture is written)
// and returns the process exit code. Throws std::runtime_error when no window can be opened.
int RunWindowed(const AppOptions& options);
// `pawvane --replay FILE` in a window (window_replay.cpp): the journal's run as it was played,
// with pause, x2 and x8.
int RunWindowedReplay(const AppOptions& options);
// Reads the frame drawn into the window's back buffer, writes it to `png` and presents it;
// 0 when written.
int WriteFrameShot(render::GameWindow& window, const std::filesystem::path& png,
                   double gameSeconds);

} // namespace pawvane

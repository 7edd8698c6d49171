// The desktop window: SDL2 with an OpenGL 3.3 core context, resizable, high-DPI aware, vsync on
// when the driver allows it, and the frame pacing to the engine's target frame rate (60, or 30
// in the battery setting).
//
// One per process (SDL's video subsystem is process-wide). Under Xvfb, or with
// SDL_VIDEODRIVER=offscreen (EGL, no X server), it works the same and draws the same pixels.
#pragma once

#include "input_mapper.h"
#include "letterbox.h"

#include <cstdint>
#include <deque>
#include <string>

#include <SDL.h>

namespace pawvane {
class Engine;
}

namespace pawvane::render {

struct WindowOptions {
    std::string title = "Pawvane";
    int width = 450; // window coordinates; the picture keeps 9:16 inside whatever size it gets
    int height = 800;
    bool vsync = true;
};

class GameWindow {
public:
    // Throws std::runtime_error naming what failed (no display, no GL 3.3 context, ...).
    explicit GameWindow(const WindowOptions& options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Feeds every pending SDL event to the engine (see InputMapper).
    void PumpEvents(Engine& engine);
    // Typed text goes to this UI input system (see InputMapper::textTarget).
    void SetTextTarget(UIInputSystem* ui) { input_.textTarget = ui; }
    // Shows the frame drawn since the last call. At most kFramesInFlight frames are queued in the
    // driver: a driver that does not throttle swaps by itself (a software one, an offscreen
    // surface) would otherwise fall ever further behind, holding every frame's buffers.
    void Present();
    static constexpr size_t kFramesInFlight = 2;
    // Sleeps what is left of the frame at `targetFrameRate` (none when it is 0 or less) and
    // returns the real seconds since the previous call.
    double WaitForNextFrame(int targetFrameRate);

    void windowSize(int& width, int& height) const;
    void drawableSize(int& width, int& height) const;
    Letterbox drawableLetterbox() const;
    const char* glRenderer() const;
    SDL_Window* sdl() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    InputMapper input_;
    uint64_t lastFrame_ = 0;
    std::deque<void*> fences_; // GLsync of the frames in flight, oldest first
};

} // namespace pawvane::render

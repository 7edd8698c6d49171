// The desktop window: SDL2 with an OpenGL 3.3 core context, resizable down to a size where the
// letterboxed game still reads, high-DPI aware, vsync on when the driver allows it, fullscreen
// on F11 or Alt+Return (on the desktop's own resolution), the game's logo as its icon, and the
// frame pacing to a frame rate the loop chooses.
//
// One per process (SDL's video subsystem is process-wide). Under Xvfb, or with
// SDL_VIDEODRIVER=offscreen (EGL, no X server), it works the same and draws the same pixels.
#pragma once

#include "input_mapper.h"
#include "letterbox.h"

#include <array>
#include <cstdint>
#include <functional>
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
    // The smallest window: below it the letterboxed game's texts no longer read (a 24 px text of
    // the virtual screen is 10 px here).
    int minWidth = 288;
    int minHeight = 512;
    bool fullscreen = false;
};

class Image;

class GameWindow {
public:
    // Throws std::runtime_error naming what failed (no display, no GL 3.3 context, ...).
    explicit GameWindow(const WindowOptions& options = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Feeds every pending SDL event to the engine (see InputMapper), and switches fullscreen
    // when F11 or Alt+Return asked for it.
    void PumpEvents(Engine& engine);
    // Fullscreen on the desktop's resolution, or back to the window. A driver that refuses
    // keeps the window as it is (logged).
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // Told after the player switched fullscreen with a key (not after SetFullscreen).
    std::function<void(bool fullscreen)> onFullscreenChanged;
    // The window's icon (RGBA, any size: the desktop scales it; centred on a square).
    void SetIcon(const Image& picture);
    // Unfocused or minimised: the loop draws at a few frames per second then.
    bool inBackground() const { return input_.paused(); }
    // Typed text goes to this UI input system (see InputMapper::textTarget).
    void SetTextTarget(UIInputSystem* ui) { input_.textTarget = ui; }
    // Shows the frame drawn since the last call. At most kFramesInFlight frames are queued in the
    // driver: a driver that does not throttle swaps by itself (a software one, an offscreen
    // surface) would otherwise fall ever further behind, holding every frame's buffers.
    void Present();
    static constexpr size_t kFramesInFlight = 2;
    // Sleeps what is left of the frame at `frameRate` (none when it is 0 or less) and returns
    // the real seconds since the previous call.
    double WaitForNextFrame(int frameRate);
    // The rate the loop draws at: the game's target, no more than the player's cap (0: none), and
    // only a
    // few frames per second in the background, where nothing moves that anyone watches (a run
    // is paused there) but the window still answers its desktop.
    static constexpr int kBackgroundFrameRate = 5;
    static int FrameRate(int target, bool background, int cap);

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
    bool fullscreen_ = false;
    // GLsync of the frames in flight, in a ring (a queue would allocate as it goes round): the
    // slot at nextFence_ holds the oldest, or null.
    std::array<void*, kFramesInFlight> fences_{};
    size_t nextFence_ = 0;
};

} // namespace pawvane::render

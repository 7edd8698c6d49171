#include "game_window.h"

#include "gl.h"
#include "image.h"
#include "platform/engine.h"
#include "platform/log.h"

#include <algorithm>
#include <stdexcept>

// Memory that the system libraries under the window keep until the process ends (font caches,
// the GL driver's and the display connection's state): LeakSanitizer reads this list in a
// sanitizer build of any program that opens a window (here, so that it is linked in). Our own code
// is not listed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglapi.so\n"
           "leak:libubsan.so\n";
}

namespace pawvane::render {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

} // namespace

GameWindow::GameWindow(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        Fail("cannot start SDL's video (is there a display? try xvfb-run, or "
             "SDL_VIDEODRIVER=offscreen)");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Fail("cannot open the window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Fail("cannot get an OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_SetWindowMinimumSize(window_, options.minWidth, options.minHeight);
    if (options.fullscreen) SetFullscreen(true);
    // Adaptive vsync where there is one, plain vsync otherwise; the frame pacing below keeps
    // the target rate when the driver has neither.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    PV_LOG_INFO("window: %s, OpenGL %s", glRenderer(),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    lastFrame_ = SDL_GetPerformanceCounter();
}

GameWindow::~GameWindow() {
    for (void* f : fences_)
        if (f) glDeleteSync(static_cast<GLsync>(f));
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* GameWindow::glRenderer() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

void GameWindow::windowSize(int& width, int& height) const {
    SDL_GetWindowSize(window_, &width, &height);
}

void GameWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

Letterbox GameWindow::drawableLetterbox() const {
    int w = 0, h = 0;
    drawableSize(w, h);
    return Letterbox(w, h);
}

void GameWindow::PumpEvents(Engine& engine) {
    // The game sees the virtual screen, whatever the window: positions arrive mapped to it.
    engine.input.SetScreenSize({Letterbox::kVirtualWidth, Letterbox::kVirtualHeight});
    int w = 0, h = 0;
    windowSize(w, h);
    const Letterbox box(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        input_.Handle(e, engine, box, w, h);
    if (input_.TakeFullscreenToggle()) {
        const bool before = fullscreen_;
        SetFullscreen(!fullscreen_);
        if (fullscreen_ != before && onFullscreenChanged) onFullscreenChanged(fullscreen_);
    }
}

void GameWindow::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        PV_LOG_WARN("window: cannot switch fullscreen %s: %s", on ? "on" : "off", SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

void GameWindow::SetIcon(const Image& picture) {
    if (picture.empty()) return;
    // Desktops draw icons square: the picture goes in the middle of a clear square.
    const int side = std::max(picture.width(), picture.height());
    Image icon(side, side);
    const int dx = (side - picture.width()) / 2, dy = (side - picture.height()) / 2;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            icon.set(dx + x, dy + y, picture.at(x, y));
    // SDL copies the pixels while it sets the icon, so the image's own memory serves.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels().data(), side, side, 32,
                                                        side * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        PV_LOG_WARN("window: no icon: %s", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

void GameWindow::Present() {
    SDL_GL_SwapWindow(window_);
    GLsync newest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    void*& slot = fences_[nextFence_];
    if (auto* oldest = static_cast<GLsync>(slot)) {
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000); // 1 s at most
        glDeleteSync(oldest);
    }
    slot = newest;
    nextFence_ = (nextFence_ + 1) % kFramesInFlight;
}

int GameWindow::FrameRate(int target, bool background, int cap) {
    if (target <= 0) target = 60; // the game asked for "as fast as it goes": pace it anyway
    if (cap > 0) target = std::min(target, cap);
    return background ? std::min(target, kBackgroundFrameRate) : target;
}

double GameWindow::WaitForNextFrame(int frameRate) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto elapsed = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
    };
    if (frameRate > 0) {
        // Sleep what is left in whole milliseconds and never spin: a frame that starts up to a
        // millisecond late costs nothing (the game steps by the time that really passed), a
        // spinning wait costs a core's share every frame.
        const double period = 1.0 / frameRate;
        for (double left = period - elapsed(); left >= 0.001; left = period - elapsed())
            SDL_Delay(static_cast<Uint32>(left * 1000));
    }
    const double seconds = elapsed();
    lastFrame_ = SDL_GetPerformanceCounter();
    return seconds;
}

} // namespace pawvane::render

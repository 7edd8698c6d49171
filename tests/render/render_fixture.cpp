/*
 * Gives the render tests their shared window, draws and reads back frames, and measures or saves
 * the result. The window is created on first use and kept in a function's static variable, so each
 * test draws into the same one. DrawFrames returns an image read from the framebuffer, and the
 * colour helpers and PNG writers work on that copy without touching the window.
 */
#include "render_fixture.h"

#include <cstdlib>
#include <stdexcept>

namespace pawvane::testing {

bool InCi() {
    const char* ci = std::getenv("CI");
    // Only the exact text "true" counts; CI=1 is treated as a local run.
    return ci && std::string(ci) == "true";
}

// One window for the whole test program, never closed: closing it would unload the GL driver,
// whose own allocations LeakSanitizer could then no longer put a name to (see game_window.cpp).
render::GameWindow* SharedWindow(std::string& error) {
    static render::GameWindow* window = nullptr;
    // A failure is remembered, so later tests get the same reason without trying to open a window
    // again.
    static std::string failure;
    if (!window && failure.empty()) {
        const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
        // This has to come before the window is created, since SDL picks its video driver when it
        // starts. A driver named by the caller is left alone.
        if (!display && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = new render::GameWindow(render::WindowOptions{"pawvane test", 360, 640, false});
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    error = failure;
    return window;
}

render::Image DrawFrames(Engine& engine, render::GameWindow& window, int frames,
                         const std::function<void()>& step) {
    for (int i = 0; i < frames; ++i) {
        window.PumpEvents(engine);
        step();
        // The last frame is read before it is presented, because a swap leaves the back buffer's
        // contents undefined.
        if (i + 1 < frames) window.Present();
    }
    int w = 0, h = 0;
    window.drawableSize(w, h);
    render::Image image = render::Image::ReadFramebuffer(w, h);
    window.Present();
    return image;
}

void KeepImage(const render::Image& image, const std::string& suffix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + suffix;
    // Parameterised tests have slashes in their names, which would otherwise be taken as
    // directories.
    for (char& c : name)
        if (c == '/') c = '_';
    image.SavePng(std::filesystem::path("render-out") / (name + ".png"));
}

void KeepForReadme(const render::Image& image, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path("render-out") / "readme";
    std::filesystem::create_directories(dir);
    image.SavePng(dir / (name + ".png"));
}

// x1 and y1 are excluded, so 110..150 by 125..165 covers 1600 pixels. An empty rectangle gives 0.
double FractionNear(const render::Image& image, int x0, int y0, int x1, int y1, render::Rgba8 c,
                    int tolerance) {
    int near = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const render::Rgba8 p = image.at(x, y);
            ++total;
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                std::abs(p.b - c.b) <= tolerance)
                ++near;
        }
    return total ? static_cast<double>(near) / total : 0;
}

render::Rgba8 MeanColor(const render::Image& image, int x0, int y0, int x1, int y1) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const render::Rgba8 p = image.at(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    if (!n) return {};
    // Adding 0.5 before the cast rounds to the nearest value: 99.6 gives 100. The mean is at most
    // 255, so the result still fits a byte.
    auto c = [n](double v) { return static_cast<uint8_t>(v / n + 0.5); };
    return {c(r), c(g), c(b), 255};
}

} // namespace pawvane::testing

// A real window and renderer over an engine, for the render tests: under Xvfb when there is a
// display, else with SDL's offscreen driver (EGL on Mesa, no X server). When neither gives a GL
// 3.3 context the test is skipped with the reason, except in CI (CI=true), where it fails: CI
// installs what these tests need.
#pragma once

#include "engine_fixture.h"
#include "render/game_window.h"
#include "render/image.h"
#include "render/renderer.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace pawvane::testing {

// Whether the tests run in CI, where skipping is not allowed.
bool InCi();

// The window every test of the program shares, or null with the reason when there is none.
render::GameWindow* SharedWindow(std::string& error);
// Steps `frames` frames of `step`, each drawn and presented but the last, which is read back.
render::Image DrawFrames(Engine& engine, render::GameWindow& window, int frames,
                         const std::function<void()>& step);
// Writes the image beside the test program (for a look by hand), named after the running test.
void KeepImage(const render::Image& image, const std::string& suffix);
// Writes the image as one of the README's pictures, render-out/readme/<name>.png, which
// scripts/docs-pictures.sh copies to docs/<name>.png: the pictures are what today's build draws.
void KeepForReadme(const render::Image& image, const std::string& name);

// A fixture drawn in the shared window: `Base` is the engine fixture the test needs (the plain
// engine, or one with the game's scenes).
template <class Base> class Rendered : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        std::string error;
        window = SharedWindow(error);
        if (!window) {
            if (InCi()) FAIL() << "no window in CI: " << error;
            GTEST_SKIP() << "no GL 3.3 window here (" << error
                         << "); install xvfb and Mesa, or run under xvfb-run";
        }
        renderer = std::make_unique<render::Renderer>(*this->engine, *window);
    }
    void TearDown() override {
        renderer.reset();
        Base::TearDown();
    }

    // Steps `frames` frames (each drawn) and reads the last one back.
    render::Image RenderFrames(int frames) {
        return DrawFrames(*this->engine, *window, frames, [this] { this->StepFrames(1); });
    }
    void Keep(const render::Image& image, const std::string& suffix = "") const {
        KeepImage(image, suffix);
    }
    void ShowInReadme(const render::Image& image, const std::string& name) const {
        KeepForReadme(image, name);
    }

    render::GameWindow* window = nullptr; // shared by every test of the program
    std::unique_ptr<render::Renderer> renderer;
};

using RenderFixture = Rendered<EngineFixture>;

// Fraction of the pixels in the rectangle (image pixels, from the top-left) within `tolerance`
// (0..255 per channel) of the colour.
double FractionNear(const render::Image& image, int x0, int y0, int x1, int y1, render::Rgba8 c,
                    int tolerance);
// Mean colour of a rectangle.
render::Rgba8 MeanColor(const render::Image& image, int x0, int y0, int x1, int y1);

} // namespace pawvane::testing

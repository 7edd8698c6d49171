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
#include <memory>
#include <string>

namespace pawvane::testing {

class RenderFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps `frames` frames (each drawn) and reads the last one back.
    render::Image RenderFrames(int frames);
    // Writes the image beside the test program (for a look by hand), named after the test.
    void Keep(const render::Image& image, const std::string& suffix = "") const;

    render::GameWindow* window = nullptr; // shared by every test of the program
    std::unique_ptr<render::Renderer> renderer;
};

// Whether the tests run in CI, where skipping is not allowed.
bool InCi();
// Fraction of the pixels in the rectangle (image pixels, from the top-left) within `tolerance`
// (0..255 per channel) of the colour.
double FractionNear(const render::Image& image, int x0, int y0, int x1, int y1, render::Rgba8 c,
                    int tolerance);
// Mean colour of a rectangle.
render::Rgba8 MeanColor(const render::Image& image, int x0, int y0, int x1, int y1);

} // namespace pawvane::testing

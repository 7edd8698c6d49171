// The 3D pass in a real window: the showcase run by day and by night.
#include "render_fixture.h"
#include "showcase_scene.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

render::Rgba8 ToRgba8(Color c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255)); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

class SceneRenderTest : public RenderFixture {};

TEST_F(SceneRenderTest, DayRunShowsSkyAboveAndTrackBelow) {
    BuildShowcase(*engine);
    const render::Image img = RenderFrames(3);
    Keep(img);
    ASSERT_EQ(360, img.width());
    ASSERT_EQ(640, img.height());
    // Below the HUD is sky (unlit: its colour exactly, up to rounding).
    EXPECT_GT(FractionNear(img, 0, 95, 360, 140, ToRgba8(kSkyDay), 6), 0.6);
    // The middle bottom is the road, lit: brownish, brighter in red than blue.
    const render::Rgba8 road = MeanColor(img, 150, 560, 210, 600);
    EXPECT_GT(road.r, road.b + 30) << int(road.r) << "," << int(road.g) << "," << int(road.b);
    EXPECT_LE(renderer->lastFrame().drawCalls, 100);
}

TEST_F(SceneRenderTest, NightDarkensSkyAndTrack) {
    const Showcase s = BuildShowcase(*engine);
    const render::Image day = RenderFrames(2);
    s.SetNight(1);
    const render::Image night = RenderFrames(2);
    Keep(night, "_night");
    const render::Rgba8 skyDay = MeanColor(day, 0, 95, 360, 140);
    const render::Rgba8 skyNight = MeanColor(night, 0, 95, 360, 140);
    EXPECT_LT(skyNight.r + skyNight.g + skyNight.b, (skyDay.r + skyDay.g + skyDay.b) / 2);
    EXPECT_GT(skyNight.b, skyNight.r); // a blue night
    const render::Rgba8 roadDay = MeanColor(day, 150, 560, 210, 600);
    const render::Rgba8 roadNight = MeanColor(night, 150, 560, 210, 600);
    EXPECT_LT(roadNight.r, roadDay.r);
}

TEST_F(SceneRenderTest, HudDrawsOnTopInOneBatch) {
    BuildShowcase(*engine);
    const render::Image img = RenderFrames(2);
    Keep(img);
    // The top bar's gradient ends in the HUD blue near its bottom edge (window 360 x 640 is half
    // the virtual screen: the bar spans y 520..630 virtual, 5..60 window).
    const render::Rgba8 bar = MeanColor(img, 200, 50, 230, 54);
    EXPECT_GT(bar.b, bar.r + 40) << int(bar.r) << "," << int(bar.g) << "," << int(bar.b);
    // The score's text is light on the dark bar: some bright pixels in its box.
    EXPECT_GT(FractionNear(img, 50, 20, 125, 45, {255, 255, 255, 255}, 40), 0.1);
    // The clipped half of the notice never shows (it is magenta).
    EXPECT_EQ(0.0, FractionNear(img, 0, 600, 360, 640, {255, 0, 255, 255}, 30));
    // 3D by mesh, plus the whole UI in one call.
    EXPECT_LE(renderer->lastFrame().drawCalls, 30);
    EXPECT_GT(renderer->lastFrame().uiQuads, 10);
}

} // namespace
} // namespace pawvane::testing

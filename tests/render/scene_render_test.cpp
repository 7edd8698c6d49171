// The 3D pass in a real window: the showcase run by day and by night.
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/render_settings.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "render/cat_palette.h"
#include "render_fixture.h"
#include "showcase_scene.h"

#include <cstdio>
#include <set>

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

// Fills and clamps on a plain background: a radial fill of a quarter shows the top-right
// quarter only; a horizontal fill of 30 % stops at 30 %; a clamped label stays inside its box.
TEST_F(SceneRenderTest, FillsAndClampedTextStayInTheirShare) {
    engine->Build([&] {
        GameObject& root = engine->CreateObject("UI Root");
        root.AddComponent<UIRoot>();
        auto sprite = [&](const char* name, Vector2 pos, FillDirection dir,
                          float amount) -> Sprite& {
            GameObject& o = engine->CreateObject(name, &root.transform());
            o.transform().localPosition = {pos.x, pos.y, 0};
            auto& s = o.AddComponent<Sprite>();
            s.spriteName = "Sprite_White";
            s.SetSize(200, 200);
            s.type = SpriteType::Filled;
            s.fillDirection = dir;
            s.fillAmount = amount;
            s.color = {1, 0, 0, 1};
            return s;
        };
        sprite("Radial", {-150, 300}, FillDirection::Radial360, 0.25f);
        sprite("Bar", {150, 300}, FillDirection::Horizontal, 0.3f);
        GameObject& t = engine->CreateObject("Clamped", &root.transform());
        t.transform().localPosition = {0, -200, 0};
        auto& l = t.AddComponent<Label>();
        l.text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
        l.fontSize = 60;
        l.overflow = Overflow::ClampContent;
        l.SetSize(200, 80);
        l.color = {0, 0, 1, 1};
    });
    const render::Image img = RenderFrames(2);
    Keep(img);
    // The window is half the virtual screen: virtual (x, y) from the centre is window
    // (180 + x / 2, 320 - y / 2). The radial sprite spans window x 55..155, y 120..220.
    const render::Rgba8 red{255, 0, 0, 255};
    EXPECT_GT(FractionNear(img, 110, 125, 150, 165, red, 10), 0.95); // top-right quarter
    EXPECT_EQ(0.0, FractionNear(img, 60, 125, 100, 165, red, 10));   // top-left
    EXPECT_EQ(0.0, FractionNear(img, 110, 175, 150, 215, red, 10));  // bottom-right
    // The bar spans window x 205..305: 30 % is 205..235.
    EXPECT_GT(FractionNear(img, 207, 125, 233, 215, red, 10), 0.95);
    EXPECT_EQ(0.0, FractionNear(img, 240, 125, 300, 215, red, 10));
    // The clamped label's box is window x 130..230, y 400..440: nothing blue outside it.
    const render::Rgba8 blue{0, 0, 255, 255};
    EXPECT_GT(FractionNear(img, 130, 400, 230, 440, blue, 60), 0.1);
    EXPECT_EQ(0.0, FractionNear(img, 0, 380, 125, 460, blue, 60));
    EXPECT_EQ(0.0, FractionNear(img, 235, 380, 360, 460, blue, 60));
}

// A frame that prints a text for the first time uploads it into the text atlas while the batch
// is gathered; the sprites drawn in the same batch still show their own pictures (a first frame
// of a screen once showed every sprite as a piece of the text atlas).
TEST_F(SceneRenderTest, SpritesKeepTheirPictureInAFrameThatPrintsNewText) {
    Label* label = nullptr;
    engine->Build([&] {
        GameObject& root = engine->CreateObject("UI Root");
        root.AddComponent<UIRoot>();
        GameObject& sky = engine->CreateObject("Sky", &root.transform());
        auto& s = sky.AddComponent<Sprite>();
        s.spriteName = "Sprite_White";
        s.SetSize(720, 1280);
        s.color = {0.1f, 0.12f, 0.24f, 1};
        GameObject& t = engine->CreateObject("Text", &root.transform());
        t.transform().localPosition = {0, 400, 0};
        label = &t.AddComponent<Label>();
        label->SetSize(600, 80);
        label->fontSize = 40;
        label->depth = 1;
    });
    const render::Rgba8 night{26, 31, 61, 255};
    for (const char* text : {"A first text", "A second text"}) {
        label->text = text; // new to the text atlas in the frame read back
        const render::Image img = RenderFrames(1);
        EXPECT_GT(FractionNear(img, 0, 300, 360, 640, night, 4), 0.99) << text;
    }
}

// All sixteen cats side by side, seen from the front: each shows in its own body colour, and no
// two cells look alike.
TEST_F(SceneRenderTest, SixteenCatsInALineUpAreAllDifferent) {
    engine->Build([&] {
        GameObject& cam = engine->CreateObject("Camera");
        cam.transform().localPosition = {0, 0, -13};
        auto& camera = cam.AddComponent<Camera>();
        camera.fieldOfView = 40;
        camera.backgroundColor = {0.93f, 0.93f, 0.9f, 1};
        engine->CreateObject("Light").AddComponent<RenderSettings>();
        for (int i = 0; i < render::kCatLookCount; ++i) {
            GameObject& o = engine->CreateObject("Cat");
            // A 4 x 4 grid facing the camera (the models face +z; the camera looks along +z).
            o.transform().localPosition = {(static_cast<float>(i % 4) - 1.5f) * 1.35f,
                                           (1.5f - static_cast<float>(i / 4)) * 1.5f - 0.5f, 0};
            o.transform().localEulerAngles = {0, 180 + 25, 0};
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = MeshKind::Composite;
            char name[8];
            std::snprintf(name, sizeof name, "cat%02d", i);
            r.compositeName = name;
        }
    });
    const render::Image img = RenderFrames(2);
    Keep(img);
    ShowInReadme(img, "cats");
    std::set<std::vector<int>> cells;
    const int cw = img.width() / 4, ch = img.height() / 6;
    for (int i = 0; i < render::kCatLookCount; ++i) {
        // Grid cells sit in the middle two thirds of the portrait frame.
        const int x0 = (i % 4) * cw, y0 = img.height() / 6 + (i / 4) * ch;
        std::vector<int> histogram(64, 0);
        int cat = 0;
        for (int y = y0; y < y0 + ch; ++y)
            for (int x = x0; x < x0 + cw; ++x) {
                const render::Rgba8 p = img.at(x, y);
                if (std::abs(p.r - 237) + std::abs(p.g - 237) + std::abs(p.b - 230) < 12) continue;
                ++cat;
                ++histogram[static_cast<size_t>((p.r / 64) * 16 + (p.g / 64) * 4 + p.b / 64)];
            }
        EXPECT_GT(cat, cw * ch / 12) << "cat " << i << " fills its cell";
        // The two colours that cover most of the cell tell the cats apart.
        std::vector<int> order(64);
        for (int k = 0; k < 64; ++k)
            order[static_cast<size_t>(k)] = k;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return histogram[static_cast<size_t>(a)] > histogram[static_cast<size_t>(b)];
        });
        cells.insert(
            {order[0], order[1], histogram[static_cast<size_t>(order[0])] / (cat / 8 + 1)});
    }
    EXPECT_GE(cells.size(), 14u) << "cats that look alike at a glance";
}

} // namespace
} // namespace pawvane::testing

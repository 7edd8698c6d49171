// The run's cookies are drawn as the cookie picture of the player's level (the level table's
// CookieImg of the run controller's cookieNum), facing the camera, all in one draw call; without
// a run they keep their 3D shape.
#include "data/data_manager.h"
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "render/sprite_texture.h"
#include "render_fixture.h"
#include "run/game_controller.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class CookiePictureTest : public RenderFixture {
protected:
    // A camera close to a row of `count` cookies (the first in the middle of the view).
    void Build(int count, bool withRun) {
        engine->Build([&] {
            GameObject& cam = engine->CreateObject("Main Camera");
            cam.transform().localPosition = {0, 1.5f, -4};
            auto& camera = cam.AddComponent<Camera>();
            camera.fieldOfView = 40;
            camera.backgroundColor = {0.2f, 0.4f, 0.9f, 1};
            for (int i = 0; i < count; ++i) {
                GameObject& o = engine->CreateObject("Cookie");
                o.transform().localPosition = {static_cast<float>(i) * 2.5f, 0.5f,
                                               static_cast<float>(i) * 3};
                o.transform().localScale = {1.3f, 1.3f, 1.3f};
                auto& r = o.AddComponent<MeshRenderer>();
                r.mesh = MeshKind::Composite;
                r.compositeName = "cookie";
            }
            if (!withRun) return;
            engine->CreateObject("DataManager").AddComponent<DataManager>();
            engine->CreateObject("GameController").AddComponent<GameController>();
        });
        StepFrames(1); // the run controller takes its cookieNum from the profile
    }
    // The frame with the run at `level` (no run controller: as it is).
    render::Image At(int level) {
        if (GameController::instance) GameController::instance->cookieNum = level;
        const render::Image img = RenderFrames(1);
        Keep(img, "_" + std::to_string(level));
        return img;
    }
};

// The first cookie's middle on screen (it spans about x 65..295, y 285..510), and its very
// centre, where the chocolate-chip picture has a chip and the 3D shape has none.
render::Rgba8 Middle(const render::Image& img) {
    return MeanColor(img, 150, 367, 210, 427);
}
render::Rgba8 Centre(const render::Image& img) {
    return MeanColor(img, 175, 392, 185, 402);
}
int Brightness(render::Rgba8 c) {
    return c.r + c.g + c.b;
}

TEST_F(CookiePictureTest, EachLevelBandShowsItsOwnPicture) {
    Build(1, true);
    ASSERT_NE(nullptr, DataManager::instance);
    ASSERT_GE(DataManager::instance->LevelDataList.size(), 13u);
    ASSERT_EQ("Cookie_01", DataManager::instance->LevelDataList[0].CookieImg);
    ASSERT_EQ("Cookie_03", DataManager::instance->LevelDataList[8].CookieImg);
    ASSERT_EQ("Cookie_04", DataManager::instance->LevelDataList[12].CookieImg);
    const render::Image chip = At(1);      // Cookie_01: golden dough, a chip in the centre
    const render::Image heart = At(9);     // Cookie_03: a red jam heart in the middle
    const render::Image sandwich = At(13); // Cookie_04: dark chocolate
    const render::Rgba8 dough = Middle(chip), jam = Middle(heart);
    EXPECT_GT(dough.r, dough.b + 60) << "dough, not the blue background";
    EXPECT_LT(Brightness(Centre(chip)), 200) << "the chip in the centre";
    EXPECT_GT(jam.r, jam.g + 80) << int(jam.r) << "," << int(jam.g) << "," << int(jam.b);
    EXPECT_LT(Brightness(Middle(sandwich)) + 150, Brightness(dough));
    // Beyond the table: the 3D shape comes back rather than a wrong picture.
    const render::Rgba8 shape = Centre(At(99));
    EXPECT_GT(shape.r, shape.b + 40);
    EXPECT_GT(Brightness(shape), 300) << "no chip in the centre of the shape";
}

TEST_F(CookiePictureTest, ManyCookiesCostOneDrawCall) {
    Build(1, true);
    RenderFrames(1);
    const int one = renderer->lastFrame().drawCalls;
    engine->Build([&] {
        for (int i = 1; i < 6; ++i) {
            GameObject& o = engine->CreateObject("Cookie");
            o.transform().localPosition = {static_cast<float>(i), 0.5f, 3.0f * i};
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = MeshKind::Composite;
            r.compositeName = "cookie";
        }
    });
    RenderFrames(1);
    EXPECT_EQ(one, renderer->lastFrame().drawCalls);
}

TEST_F(CookiePictureTest, WithoutARunCookiesKeepTheirShape) {
    Build(1, false);
    const render::Rgba8 shape = Centre(At(1));
    EXPECT_GT(shape.r, shape.b + 40) << "the cookie is there";
    EXPECT_GT(Brightness(shape), 300) << "as its shape, not the picture with its chip";
}

} // namespace
} // namespace pawvane::testing

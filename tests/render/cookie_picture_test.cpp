// Mesh renderers that name a picture are drawn as that picture of the atlas, facing the camera,
// all in one draw call (the run's cookies, as the cookie picture of the player's level); without
// one, or with a name the atlas lacks, the mesh is drawn.
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "render_fixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class CookiePictureTest : public RenderFixture {
protected:
    // A camera close to a row of `count` cookies (the first in the middle of the view).
    void Build(int count) {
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
                cookies.push_back(&r);
            }
        });
    }
    // The frame with every cookie showing `picture` (empty: the shape).
    render::Image With(const std::string& picture) {
        for (MeshRenderer* r : cookies)
            r->picture = picture;
        const render::Image img = RenderFrames(1);
        Keep(img, "_" + (picture.empty() ? std::string("shape") : picture));
        return img;
    }
    std::vector<MeshRenderer*> cookies;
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

TEST_F(CookiePictureTest, EachPictureShowsAndTheShapeStaysWithoutOne) {
    Build(1);
    const render::Image chip = With("Cookie_01");     // golden dough, a chip in the centre
    const render::Image heart = With("Cookie_03");    // a red jam heart in the middle
    const render::Image sandwich = With("Cookie_04"); // dark chocolate
    const render::Rgba8 dough = Middle(chip), jam = Middle(heart);
    EXPECT_GT(dough.r, dough.b + 60) << "dough, not the blue background";
    EXPECT_LT(Brightness(Centre(chip)), 200) << "the chip in the centre";
    EXPECT_GT(jam.r, jam.g + 80) << int(jam.r) << "," << int(jam.g) << "," << int(jam.b);
    EXPECT_LT(Brightness(Middle(sandwich)) + 150, Brightness(dough));
    // No picture, or one the atlas lacks: the 3D shape rather than a wrong picture.
    for (const char* none : {"", "Cookie_99"}) {
        const render::Rgba8 shape = Centre(With(none));
        EXPECT_GT(shape.r, shape.b + 40) << none;
        EXPECT_GT(Brightness(shape), 300) << "no chip in the centre of the shape";
    }
}

TEST_F(CookiePictureTest, ManyCookiesCostOneDrawCall) {
    Build(1);
    With("Cookie_01");
    const int one = renderer->lastFrame().drawCalls;
    cookies.clear();
    Build(6);
    With("Cookie_01");
    EXPECT_EQ(one, renderer->lastFrame().drawCalls);
}

} // namespace
} // namespace pawvane::testing

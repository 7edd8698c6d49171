// The curved world at the bends a run uses: the far end of the track stays on screen, falls
// below where it stands unbent, and leans the way the sideways bend says.
#include "platform/camera.h"
#include "platform/mesh_renderer.h"
#include "platform/world_bend.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

struct Spot {
    int pixels = 0;
    double x = 0, y = 0; // centre, image pixels from the top-left
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Where the magenta marker shows: its pixel count, centre and bounds.
Spot FindMarker(const render::Image& img) {
    Spot s{0, 0, 0, img.width(), img.height(), -1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const render::Rgba8 c = img.at(x, y);
            if (c.r < 120 || c.g > 50 || c.b < 120) continue; // magenta, lit or not
            ++s.pixels;
            s.x += x;
            s.y += y;
            s.left = std::min(s.left, x);
            s.right = std::max(s.right, x);
            s.top = std::min(s.top, y);
            s.bottom = std::max(s.bottom, y);
        }
    if (s.pixels > 0) {
        s.x /= s.pixels;
        s.y /= s.pixels;
    }
    return s;
}

class WorldBendTest : public RenderFixture {
protected:
    // The run's camera (on its rig, 6 up, 12 behind the runner, looking 18 degrees down) and a
    // marker on the road at the far end of the ring, 262 units ahead of the camera.
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        renderer->scene().settings.fogStart = 1000; // the marker is to be seen, not fogged
        renderer->scene().settings.fogEnd = 2000;
        engine->Build([&] {
            GameObject& cam = engine->CreateObject("Main Camera");
            cam.transform().localPosition = {0, 6, -12};
            cam.transform().localEulerAngles = {18, 0, 0};
            auto& camera = cam.AddComponent<Camera>();
            camera.fieldOfView = 60;
            camera.farClipPlane = 600;
            camera.backgroundColor = {0.1f, 0.1f, 0.1f, 1};
            bend = &engine->CreateObject("Environment").AddComponent<WorldBend>();
            GameObject& marker = engine->CreateObject("Marker");
            marker.transform().localPosition = {0, 1.5f, 250};
            marker.transform().localScale = {4, 3, 1};
            auto& r = marker.AddComponent<MeshRenderer>();
            r.mesh = MeshKind::Box;
            r.color = {1, 0, 1, 1};
        });
    }

    Spot MarkerWith(Vector3 b) {
        bend->bend = b;
        return FindMarker(RenderFrames(1));
    }

    WorldBend* bend = nullptr;
};

TEST_F(WorldBendTest, FarTrackStaysOnScreenAtEveryBendOfTheRun) {
    const Spot flat = MarkerWith({0, 0, 0});
    ASSERT_GT(flat.pixels, 4) << "the unbent marker is in view";
    // The track's fall (-0.7) with each sideways bend from a hard left to a hard right.
    for (const float side : {-1.2f, -0.6f, 0.0f, 0.6f, 1.2f}) {
        SCOPED_TRACE(side);
        const Spot s = MarkerWith({-0.7f, side, 0});
        ASSERT_GT(s.pixels, 4) << "the far track left the screen";
        EXPECT_GT(s.left, 0);
        EXPECT_LT(s.right, 359);
        EXPECT_GT(s.top, 0);
        EXPECT_LT(s.bottom, 639);
        // It falls, gently: lower than unbent, but still in the upper part of the view.
        EXPECT_GT(s.y, flat.y + 3);
        EXPECT_LT(s.y, 640 * 0.5);
        // A positive bend curves to the right, a negative one to the left, none stays centred.
        if (side > 0) {
            EXPECT_GT(s.x, flat.x + 10);
        } else if (side < 0) {
            EXPECT_LT(s.x, flat.x - 10);
        } else {
            EXPECT_NEAR(s.x, flat.x, 2);
        }
    }
}

} // namespace
} // namespace pawvane::testing

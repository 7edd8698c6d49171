// The run as a player reads it, measured on every map by day and by night: the obstacles stand
// out from the road by luminance contrast (3:1 at least, as for text on a background), the lane
// dashes show on every lane line; and through a run's effects the cat stays in sight.
#include "app/run_cues_reader.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_rotation.h"
#include "platform/world_bend.h"
#include "render_fixture.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "run_fixture.h"
#include "track/map_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

constexpr double kMinObstacleContrast = 3;
constexpr double kMinDashContrast = 2;

// Relative luminance of a displayed pixel (sRGB), 0 black .. 1 white.
double Luminance(render::Rgba8 c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The obstacle shapes and the height of a solid part of each, in model units.
struct ObstacleShape {
    const char* name;
    float solidAt;
};
constexpr ObstacleShape kObstacles[] = {{"barrier", 0.42f}, {"roller", 0.45f}, {"mushroom", 0.7f},
                                        {"crate", 0.3f},    {"weight", 0.3f},  {"pylon", 0.25f},
                                        {"spinner", 0.6f},  {"hazard", 0.5f},  {"trap", 0.08f}};

const ObstacleShape* ObstacleOf(const MeshRenderer& r) {
    for (const ObstacleShape& s : kObstacles)
        if (r.compositeName == s.name) return &s;
    return nullptr;
}

class TrackLookTest : public Rendered<RunFixture>, public ::testing::WithParamInterface<int> {
protected:
    // Image pixel (top-left origin) of a world point in the last frame.
    bool Pixel(const render::Image& image, Vector3 world, int& x, int& y) const {
        const Vector2 p = renderer->scene().WindowPoint(world);
        x = static_cast<int>(std::lround(p.x));
        y = image.height() - 1 - static_cast<int>(std::lround(p.y));
        return x >= 2 && y >= 2 && x < image.width() - 2 && y < image.height() - 2;
    }
    double LuminanceAt(const render::Image& image, Vector3 world) const {
        int x = 0, y = 0;
        if (!Pixel(image, world, x, y)) return -1;
        return Luminance(MeanColor(image, x - 1, y - 1, x + 2, y + 2));
    }
    float RunnerZ() const { return runner().transform().position().z; }

    // Every obstacle from 8 to 32 units (farther, the rows before it hide the road) ahead of the
    // runner against the road just before it; returns how many were measured and the lowest
    // contrast seen.
    int MeasureObstacles(const render::Image& image, double& lowest, std::string& worst) {
        engine->FindObjectsOfType(renderers_);
        int measured = 0;
        lowest = 1e9;
        for (const MeshRenderer* r : renderers_) {
            const ObstacleShape* shape = r->enabled() ? ObstacleOf(*r) : nullptr;
            if (!shape || !r->gameObject().activeInHierarchy()) continue;
            const Matrix34 m = r->transform().localToWorld();
            const float ahead = m.origin.z - RunnerZ();

            if (ahead < 8 || ahead > 32 || std::fabs(m.origin.y) > 0.5f) continue;
            // Its brightest patch of three around its solid part (an animated block bobs), against
            // the median of the open road just before the row it stands in.
            double body = -1;
            for (float dy : {-0.15f, 0.0f, 0.15f})
                body = std::max(body,
                                LuminanceAt(image, m.TransformPoint({0, shape->solidAt + dy, 0})));
            const double road = RoadBefore(image, m.origin.z - 2.5f);
            if (body < 0 || road < 0) continue;
            ++measured;
            const double c = Contrast(body, road);
            if (c < lowest) {
                lowest = c;
                worst = std::string(shape->name) + " at " + std::to_string(ahead) + " ahead";
            }
        }
        return measured;
    }

    // The median luminance of the road across the lanes at `z` (a pickup or another block may
    // stand on a few of the points).
    double RoadBefore(const render::Image& image, float z) const {
        std::vector<double> road;
        for (float x : {-3.75f, -3.0f, -2.25f, -0.75f, 0.0f, 0.75f, 2.25f, 3.0f, 3.75f})
            if (const double l = LuminanceAt(image, {x, 0, z}); l >= 0) road.push_back(l);
        if (road.empty()) return -1;
        std::nth_element(road.begin(), road.begin() + road.size() / 2, road.end());
        return road[road.size() / 2];
    }

    // The share of points along the lane line at `x` that are lane dash, against the road
    // beside the line.
    double DashShare(const render::Image& image, float x) const {
        int dash = 0, samples = 0;
        for (float z = RunnerZ() + 6; z < RunnerZ() + 30; z += 0.5f) {
            const double line = LuminanceAt(image, {x, 0, z});

            const double road = std::min(LuminanceAt(image, {x - 0.7f, 0, z}),
                                         LuminanceAt(image, {x + 0.7f, 0, z}));
            if (line < 0 || road < 0) continue;
            ++samples;
            if (Contrast(line, road) >= kMinDashContrast) ++dash;
        }
        return samples ? static_cast<double>(dash) / samples : 0;
    }

    // Plays on for `samples` looks two thirds of a second apart, measuring each: every obstacle in
    // view stands out from the road, and both lane lines show their dashes.
    // Returns how many obstacles it measured.
    int CheckTrack(int samples, const char* when) {
        SCOPED_TRACE(when);
        int measured = 0;
        double lowest = 1e9;
        std::string worst;
        for (int i = 0; i < samples; ++i) {
            const render::Image image = RenderFrames(40);
            if (i == 0) Keep(image, std::string("_") + when);
            double low = 0;
            std::string name;
            const int seen = MeasureObstacles(image, low, name);
            measured += seen;
            if (low < lowest) {
                lowest = low;
                worst = name;
            }
            for (float line : {-1.5f, 1.5f})
                EXPECT_GT(DashShare(image, line), 0.2) << "dashes on the lane line at x " << line;
        }
        EXPECT_GE(lowest, kMinObstacleContrast) << worst;
        return measured;
    }

    std::vector<MeshRenderer*> renderers_;
};

TEST_P(TrackLookTest, ObstaclesAndLanesReadByDayAndByNight) {
    Boot();
    ASSERT_TRUE(StartRun(GetParam()));
    RenderFrames(90); // past the start area, with rows of blocks ahead
    int measured = CheckTrack(6, "day");
    map().SetSkyMaterial(true);
    RenderFrames(60);
    measured += CheckTrack(6, "night");
    // A map whose first rows are sparse (the gentle start) is looked at a little longer.
    for (int more = 0; more < 6 && measured < 3; ++more)
        measured += CheckTrack(1, "night, later");
    EXPECT_GE(measured, 3) << "obstacles in view to measure";
}

INSTANTIATE_TEST_SUITE_P(Maps, TrackLookTest, ::testing::Values(1000, 2000, 3000, 4000));

class RunSampleTest : public TrackLookTest {
protected:
    // The cat's box on screen (window pixels, GL convention), from its feet to its ears.
    bool CatBox(float& left, float& bottom, float& right, float& top) const {
        const Vector3 feet = runner().transform().position();
        left = bottom = 1e9f;
        right = top = -1e9f;
        for (float dx : {-0.6f, 0.6f})
            for (float y : {0.0f, 1.2f})
                for (float dz : {-0.6f, 0.6f}) {
                    const Vector2 p = renderer->scene().WindowPoint(feet + Vector3{dx, y, dz});
                    left = std::min(left, p.x);
                    right = std::max(right, p.x);
                    bottom = std::min(bottom, p.y);
                    top = std::max(top, p.y);
                }
        int width = 0, height = 0;
        window->drawableSize(width, height);
        return left >= 0 && bottom >= 0 && right <= static_cast<float>(width) &&
               top <= static_cast<float>(height);
    }
    // The share of the box under the particles' squares (overlaps counted twice, so it errs on
    // the side of "covered").
    double Covered(float left, float bottom, float right, float top) const {
        double covered = 0;
        const Matrix34& eye = renderer->scene().cameraPlacement();
        renderer->scene().particles().ForEach([&](const render::Particle& p) {
            const Vector2 c = renderer->scene().WindowPoint(p.position);
            const Vector2 edge = renderer->scene().WindowPoint(p.position + eye.x * (p.size / 2));
            const float half = std::fabs(edge.x - c.x);
            const float w = std::min(right, c.x + half) - std::max(left, c.x - half);
            const float h = std::min(top, c.y + half) - std::max(bottom, c.y - half);
            if (w > 0 && h > 0) covered += static_cast<double>(w) * h;
        });
        return covered / ((right - left) * (top - bottom));
    }
};

// A run with a hit burst every half second: in every frame the cat is on screen and the
// particles cover at most a fifth of its box.
TEST_F(RunSampleTest, TheCatStaysInSightThroughItsEffects) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    RenderFrames(90);
    double worst = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 30 == 0) runner().particleBundle[0]->Play();
        RenderFrames(1);
        float left = 0, bottom = 0, right = 0, top = 0;
        ASSERT_TRUE(CatBox(left, bottom, right, top)) << "frame " << frame;
        worst = std::max(worst, Covered(left, bottom, right, top));
    }
    EXPECT_LE(worst, 0.2);
}

// A lane change while the track's bend rolls the camera rig: the view stays upright and the road
// holds still on screen (its centre line and lane lines within a few pixels) while the cat
// crosses a whole lane. The rig itself rolls as the run has it; only the drawn view is steadied.
TEST_F(RunSampleTest, ALaneChangeMovesTheCatNotTheRoad) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    RenderFrames(90);
    map().newPos = map().c_Con->bend; // no new bend sets in while the road is measured
    const float z = RunnerZ() + 20;
    const auto road = [&](float x) { return renderer->scene().WindowPoint({x, 0, z}); };
    const auto cat = [&] { return renderer->scene().WindowPoint(runner().transform().position()); };
    const Vector2 centreBefore = road(0), catBefore = cat();
    TweenRotation& roll = *map().camRot;
    roll.from.z = 0;
    roll.to.z = -8;
    roll.duration = 0.4f;
    roll.Restart();
    runner().SetJump(false);
    RenderFrames(30);
    ASSERT_NEAR(roll.transform().localEulerAngles.z, -8, 0.5f) << "the rig rolled";
    const Vector2 centreAfter = road(0);
    EXPECT_NEAR(centreAfter.x, centreBefore.x, 3);
    EXPECT_NEAR(centreAfter.y, centreBefore.y, 3);
    EXPECT_NEAR(road(-1.5f).y, road(1.5f).y, 1) << "the lane lines level, the view upright";
    const float laneOnScreen = road(3).x - road(0).x;
    const float catMoved = cat().x - catBefore.x;
    EXPECT_GT(catMoved, 0.6f * laneOnScreen) << "the cat crossed a lane on screen";
    Keep(RenderFrames(1), "_lane_change");
}

// The run's flourishes as the window has them: two dodges send whooshes past the cat's sides
// and raise the combo's speed streaks, a coin puts a gold sparkle over its head; each is drawn,
// and in no frame do the particles cover more than a fifth of the cat.
TEST_F(RunSampleTest, ADodgeACoinAndTheComboShowBesideTheCat) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    renderer->scene().runCues = ReadRunCues;
    RenderFrames(90);
    GameController& gc = *GameController::instance;
    gc.AvoidCount(1);
    gc.AvoidCount(1);
    gc.UserGold(1);
    int seen[4] = {};
    double worst = 0;
    bool sparkleShone = false;
    for (int frame = 0; frame < 12; ++frame) {
        const render::Image image = RenderFrames(1);
        if (frame == 3) Keep(image, "_flourishes");
        renderer->scene().particles().ForEach([&](const render::Particle& p) {
            ++seen[static_cast<int>(p.sprite)];
            int x = 0, y = 0;
            if (p.sprite == render::ParticleSprite::Sparkle && frame < 6 &&
                Pixel(image, p.position, x, y)) {
                const render::Rgba8 c = MeanColor(image, x - 1, y - 1, x + 2, y + 2);
                sparkleShone = sparkleShone || (c.r > 180 && c.r > c.b + 60);
            }
        });
        float left = 0, bottom = 0, right = 0, top = 0;
        ASSERT_TRUE(CatBox(left, bottom, right, top)) << "frame " << frame;
        worst = std::max(worst, Covered(left, bottom, right, top));
    }
    EXPECT_GT(seen[static_cast<int>(render::ParticleSprite::Whoosh)], 0) << "a whoosh";
    EXPECT_GT(seen[static_cast<int>(render::ParticleSprite::Sparkle)], 0) << "a sparkle";
    EXPECT_GT(seen[static_cast<int>(render::ParticleSprite::Streak)], 0) << "speed streaks";
    EXPECT_TRUE(sparkleShone) << "the sparkle drawn gold over the cat";
    EXPECT_LE(worst, 0.2);
}

// The run's start on each map with a start area, frame by frame from the frame the cat's model
// is placed on the runner, through the opening view and the first seconds of running: the cat is
// on screen and nothing stands between it and the camera. Drawing the same frame again without
// the cat must change a good share of its box; where something hides it, nothing changes.
class RunStartTest : public RunSampleTest {
protected:
    // The renderers of the runner and what it carries (the cat's model, its cart).
    std::vector<MeshRenderer*> CatRenderers() {
        std::vector<MeshRenderer*> mine;
        engine->FindObjectsOfType(renderers_);
        for (MeshRenderer* r : renderers_)
            for (const Transform* t = &r->transform(); t; t = t->parent())
                if (t == &runner().transform() && r->isActiveAndEnabled()) mine.push_back(r);
        return mine;
    }
    // The share of the cat's box whose pixels change when the cat is left out of the frame just
    // drawn (read back as `drawn`).
    double ShownShare(const render::Image& drawn, float left, float bottom, float right,
                      float top) {
        const std::vector<MeshRenderer*> cat = CatRenderers();
        for (MeshRenderer* r : cat)
            r->SetEnabled(false);
        renderer->Render();
        const render::Image without = render::Image::ReadFramebuffer(drawn.width(), drawn.height());
        for (MeshRenderer* r : cat)
            r->SetEnabled(true);
        const int x0 = std::max(0, static_cast<int>(left)),
                  x1 = std::min(drawn.width(), static_cast<int>(right) + 1);
        const int y0 = std::max(0, drawn.height() - static_cast<int>(top) - 1),
                  y1 = std::min(drawn.height(), drawn.height() - static_cast<int>(bottom));
        int changed = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const render::Rgba8 a = drawn.at(x, y), b = without.at(x, y);
                const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                ++total;
                changed += d > 24 ? 1 : 0;
            }
        return total ? static_cast<double>(changed) / total : 0;
    }
};

TEST_P(RunStartTest, TheCatIsInSightFromItsFirstFrame) {
    constexpr double kShownShare = 0.2; // the cat fills about half of its box
    constexpr double kRunSeconds = 2.5; // the start gate has passed by then
    Boot();
    dm().MapNum(GetParam());
    dm().SetNewScene(SceneEnum::Main);
    ASSERT_TRUE(StepUntil(
        [&] { return CharacterControllerIngame::instance && !CatRenderers().empty(); }, 1))
        << "the cat's model placed";
    int frames = 0;
    double runFor = -1, worst = 1;
    for (; frames < 600 && runFor < kRunSeconds; ++frames) {
        const render::Image image = RenderFrames(1);
        if (gc().isGameStart) runFor = std::max(0.0, runFor) + kFrameSeconds;
        if (runFor == kFrameSeconds) Keep(image, "_start");
        float left = 0, bottom = 0, right = 0, top = 0;
        ASSERT_TRUE(CatBox(left, bottom, right, top)) << "frame " << frames;
        const double shown = ShownShare(image, left, bottom, right, top);
        if (shown < worst) {
            worst = shown;
            Keep(image, "_worst");
        }
        ASSERT_GE(shown, kShownShare)
            << "frame " << frames << (gc().isGameStart ? ", running" : "");
    }
    EXPECT_GE(runFor, kRunSeconds) << "the run started and ran";
}

INSTANTIATE_TEST_SUITE_P(Maps, RunStartTest, ::testing::Values(1000, 2000, 3000, 4000));

// A hit and a knock-out as the run's animator parameters set them, drawn for the README.
TEST_F(RunSampleTest, AHitAndAKnockOutShowOnTheCat) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    RenderFrames(90);
    std::vector<Animator*> animators;
    engine->FindObjectsOfType(animators);
    Animator* cat = nullptr;
    for (Animator* a : animators) // the cat model's own (its cart has another)
        if (a->gameObject().activeInHierarchy() && a->gameObject().name.starts_with("Model_"))
            cat = a;
    ASSERT_NE(cat, nullptr);
    cat->SetBool("Hit", true);
    runner().particleBundle[0]->Play();
    const render::Image hit = RenderFrames(4);
    Keep(hit, "_hit");
    ShowInReadme(hit, "run-hit");
    cat->SetBool("Hit", false);
    cat->SetTrigger("Dead");
    const render::Image knockedOut = RenderFrames(50);
    Keep(knockedOut, "_dead");
    ShowInReadme(knockedOut, "run-death");
    EXPECT_FALSE(cat->GetTrigger("Dead")) << "the renderer took the trigger";
}

} // namespace
} // namespace pawvane::testing

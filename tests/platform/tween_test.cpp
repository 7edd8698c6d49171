// Tween timing, direction rules, styles, real time under a stopped clock, finish callbacks and
// what each kind of tween moves.
#include "log_capture.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/mesh_renderer.h"
#include "platform/tween/tween_alpha.h"
#include "platform/tween/tween_color.h"
#include "platform/tween/tween_fov.h"
#include "platform/tween/tween_height.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_rotation.h"
#include "platform/tween/tween_scale.h"
#include "platform/tween/tween_slider.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Plays tweens frame by frame on a bare engine and compares the moved values with hand-computed
// ones. MakeTween builds a disabled position tween, the Play methods start it, and engine ticks
// advance it. With the default 0.25 s frame and a 1 s duration the object moves 25 units per
// frame, which gives positions such as 25, 50 and 75. A callback counts finished runs in the
// fixture. The later tests attach other tween kinds and let some enabled tweens start by
// themselves.
constexpr float kEps = 1e-4f;

class TweenTest : public ::testing::Test {
protected:
    // A position tween from x = 0 to x = 100 that waits to be played.
    TweenPosition& MakeTween(float duration = 1, float delay = 0,
                             TweenStyle style = TweenStyle::Once) {
        GameObject& o = engine.CreateObject("moving");
        auto& t = o.AddComponent<TweenPosition>();
        // An enabled tween plays from the first frame without a Play call, so it is switched off
        // until the test starts it.
        t.SetEnabled(false);
        t.from = {0, 0, 0};
        t.to = {100, 0, 0};
        t.duration = duration;
        t.delay = delay;
        t.style = style;
        t.AddOnFinished([this] { ++finished; });
        return t;
    }
    static float X(const Tweener& t) { return t.transform().localPosition.x; }
    void Frame(double seconds = 0.25) { engine.Tick(seconds); }

    Engine engine;
    // Built from engine, so it is declared after it and destroyed before it.
    TweenSystem tweens{engine};
    int finished = 0;
};

TEST_F(TweenTest, OnceRunsForItsDurationThenStopsAndCallsBackOnce) {
    auto& t = MakeTween(1);
    t.PlayForward();
    // The fifth value shows that a finished tween holds its end position.
    const float expected[] = {25, 50, 75, 100, 100};
    for (float x : expected) {
        Frame();
        EXPECT_NEAR(x, X(t), kEps);
    }
    EXPECT_FALSE(t.isPlaying());
    EXPECT_FALSE(t.enabled());
    EXPECT_EQ(1, finished);
}

TEST_F(TweenTest, DelayCountsOncePerStartAndItsRemainderIsUsed) {
    auto& t = MakeTween(1, 0.4f);
    t.PlayForward();
    Frame(); // 0.25 of 0.4
    EXPECT_NEAR(0, X(t), kEps);
    Frame(); // delay over 0.15 s into this frame: 0.1 s of movement
    EXPECT_NEAR(10, X(t), kEps);
    // Turning round does not wait again.
    t.PlayReverse();
    // 0.05 s back from 10 is 5 units; a second wait would have left it at 10.
    Frame(0.05);
    EXPECT_NEAR(5, X(t), kEps);
    // A reset does.
    t.ResetToBeginning();
    t.PlayForward();
    // 0.3 s is inside the 0.4 s delay, so x stays at from.
    Frame(0.3);
    EXPECT_NEAR(0, X(t), kEps);
}

TEST_F(TweenTest, PlayedInReverseFromItsStartItEndsAtFrom) {
    auto& t = MakeTween(1);
    // The tween is already at its start, so the reverse run has no way to go: it ends in its first
    // frame and still calls back once.
    t.PlayReverse();
    Frame();
    EXPECT_NEAR(0, X(t), kEps);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_EQ(1, finished);
}

TEST_F(TweenTest, ReverseMidWayGoesBackFromWhereItIs) {
    auto& t = MakeTween(1);
    t.PlayForward();
    Frame();
    Frame(); // at 50
    t.PlayReverse();
    Frame();
    EXPECT_NEAR(25, X(t), kEps);
    Frame();
    EXPECT_NEAR(0, X(t), kEps);
    // The forward run cut off at 50 does not count as finished.
    EXPECT_EQ(1, finished);
}

TEST_F(TweenTest, RestartMidWayStartsAgainFromFrom) {
    auto& t = MakeTween(1);
    // Finishes backwards first, so the forward play has to pick up a tween that has already
    // stopped itself.
    t.PlayReverse();
    Frame(); // finished at the start
    t.PlayForward();
    Frame();
    Frame(); // 50 forward
    t.PlayReverse();
    Frame(); // 25 going back
    t.Restart();
    EXPECT_NEAR(0, X(t), kEps) << "restart shows from at once";
    EXPECT_EQ(1, t.direction());
    Frame();
    EXPECT_NEAR(25, X(t), kEps);
}

TEST_F(TweenTest, PingPongTurnsAroundAtBothEndsEvenOnLongFrames) {
    auto& t = MakeTween(1, 0, TweenStyle::PingPong);
    t.PlayForward();
    struct Step {
        double seconds;
        float x;
        int direction;
    };
    // Each step continues from the last, and a there-and-back trip takes 2 s. After 0.5 + 0.75 =
    // 1.25 s the object is 0.25 s into the way back, at 75. The 2.5 s step goes from 2.25 to 4.75
    // s, which is two full trips plus 0.75 s: 75 again, but going forward. Landing exactly on 0
    // already reports the new direction, 1.
    const Step steps[] = {
        {0.5, 50, 1},   {0.75, 75, -1}, {1.0, 25, 1},  {2.5, 75, 1},
        {0.75, 50, -1}, {0.5, 0, 1},    {0.25, 25, 1},
    };
    for (const Step& s : steps) {
        // Long hitches must turn exactly; run them as one frame of game time.
        engine.time.maximumDeltaTime = 10;
        Frame(s.seconds);
        EXPECT_NEAR(s.x, X(t), 1e-3f) << "after a step of " << s.seconds;
        EXPECT_EQ(s.direction, t.direction()) << "after a step of " << s.seconds;
    }
    EXPECT_TRUE(t.isPlaying());
    EXPECT_EQ(0, finished);
}

TEST_F(TweenTest, LoopWrapsBackToTheStartInEitherDirection) {
    auto& t = MakeTween(1, 0, TweenStyle::Loop);
    t.PlayForward();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_NEAR(25, X(t), kEps);
    t.PlayReverse();
    Frame();
    Frame();
    // Going back 0.5 s from 25 wraps below the start: 0.25 - 0.5 = -0.25, which is 0.75 of the
    // way.
    EXPECT_NEAR(75, X(t), kEps);
    EXPECT_EQ(0, finished);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZero) {
    auto& game = MakeTween(1);
    auto& real = MakeTween(1);
    real.ignoreTimeScale = true;
    game.PlayForward();
    real.PlayForward();
    engine.time.timeScale = 0;
    Frame();
    Frame();
    EXPECT_NEAR(0, X(game), kEps);
    EXPECT_NEAR(50, X(real), kEps);
    engine.time.timeScale = 1;
    Frame();
    // The paused half second is not made up; the game tween moves by this frame alone.
    EXPECT_NEAR(25, X(game), kEps);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEnd) {
    auto& t = MakeTween(0);
    t.PlayForward();
    Frame(0.01);
    EXPECT_NEAR(100, X(t), kEps);
    EXPECT_EQ(1, finished);
}

TEST_F(TweenTest, TweensOfInactiveObjectsStandStill) {
    auto& t = MakeTween(1);
    t.PlayForward();
    t.gameObject().SetActive(false);
    Frame();
    EXPECT_NEAR(0, X(t), kEps);
    t.gameObject().SetActive(true);
    Frame();
    // The tween stayed in play while hidden: it needs no new PlayForward, and the hidden frame is
    // not added.
    EXPECT_NEAR(25, X(t), kEps);
}

TEST_F(TweenTest, AnEnabledTweenPlaysFromTheFirstFrame) {
    GameObject& o = engine.CreateObject("spinner");
    auto& t = o.AddComponent<TweenRotation>();
    t.to = {0, 0, 360};
    t.style = TweenStyle::Loop;
    Frame();
    // No Play call is made, and the result rests on the defaults, a zero from and a 1 s duration:
    // a quarter of 360 is 90.
    EXPECT_NEAR(90, o.transform().localEulerAngles.z, kEps);
}

TEST_F(TweenTest, FinishCallbacksCanReplayTheTweenAndAThrowDoesNotStopTheOthers) {
    auto& t = MakeTween(0.25f);
    testing::LogCapture quiet;
    std::vector<std::string> order;
    const Tweener* currentSeen = nullptr;
    // Added before the recording callback, so that one runs only if the exception is caught per
    // callback.
    t.AddOnFinished([&] { throw std::runtime_error("boom"); });
    t.AddOnFinished([&] {
        order.push_back(t.direction() > 0 ? "forward done" : "reverse done");
        currentSeen = Tweener::current();
        // Replays after the forward run alone; without the check the tween would start again after
        // each finish.
        if (t.direction() > 0) t.PlayReverse();
    });
    t.PlayForward();
    Frame();
    EXPECT_TRUE(t.isPlaying()) << "played again from its own callback";
    Frame();
    EXPECT_EQ((std::vector<std::string>{"forward done", "reverse done"}), order);
    EXPECT_EQ(&t, currentSeen);
    EXPECT_EQ(nullptr, Tweener::current());
    EXPECT_EQ(2, finished);
    EXPECT_NEAR(0, X(t), kEps);
}

TEST_F(TweenTest, EveryKindMovesItsTarget) {
    GameObject& o = engine.CreateObject("all");
    auto& sprite = o.AddComponent<Sprite>();
    auto& bar = o.AddComponent<ProgressBar>();
    auto& camera = o.AddComponent<Camera>();
    auto setUp = [](Tweener& t) {
        t.SetEnabled(false);
        t.duration = 0.5f;
    };
    auto& scale = o.AddComponent<TweenScale>();
    scale.to = {3, 3, 3};
    auto& rot = o.AddComponent<TweenRotation>();
    rot.to = {0, 0, -223};
    auto& alpha = o.AddComponent<TweenAlpha>();
    alpha.from = 1;
    alpha.to = 0;
    auto& color = o.AddComponent<TweenColor>();
    color.from = {1, 0, 0, 1};
    color.to = {0, 0, 1, 1};
    auto& slider = o.AddComponent<TweenSlider>();
    slider.from = 0;
    slider.to = 0.8f;
    auto& fov = o.AddComponent<TweenFOV>();
    fov.from = 60;
    fov.to = 40;
    auto& height = o.AddComponent<TweenHeight>();
    height.from = 100;
    height.to = 300;
    // Alpha is both added and started before colour, which the sprite alpha check below relies on.
    for (Tweener* t : std::vector<Tweener*>{&scale, &rot, &alpha, &color, &slider, &fov, &height}) {
        setUp(*t);
        t->PlayForward();
    }
    // One frame is half of the 0.5 s duration, so the values below are midpoints.
    Frame();
    EXPECT_NEAR(2, o.transform().localScale.x, kEps);
    // Angles are blended as plain numbers: half of -223 is -111.5. The short way to the same pose,
    // +137, would give 68.5.
    EXPECT_NEAR(-111.5f, o.transform().localEulerAngles.z, kEps) << "the long way round";
    EXPECT_NEAR(0.5f, sprite.color.b, kEps);
    EXPECT_NEAR(0.5f, sprite.color.r, kEps);
    // The colour tween ran after the alpha tween and carries its own alpha (1).
    EXPECT_NEAR(1, sprite.color.a, kEps);
    EXPECT_NEAR(0.4f, bar.value(), kEps);
    EXPECT_NEAR(50, camera.fieldOfView, kEps);
    EXPECT_NEAR(200, sprite.height, kEps);
}

TEST_F(TweenTest, AlphaFadesAPanelOrAMesh) {
    GameObject& panelObject = engine.CreateObject("panel");
    auto& panel = panelObject.AddComponent<Panel>();
    auto& fade = panelObject.AddComponent<TweenAlpha>();
    fade.from = 1;
    fade.to = 0;
    GameObject& model = engine.CreateObject("model");
    auto& mesh = model.AddComponent<MeshRenderer>();
    auto& blink = model.AddComponent<TweenAlpha>();
    blink.from = 1;
    blink.to = 0.2f;
    fade.duration = blink.duration = 0.5f;
    // Both tweens start enabled, and the one frame is half their duration: 1 to 0 gives 0.5, and 1
    // to 0.2 gives 0.6.
    Frame();
    EXPECT_NEAR(0.5f, panel.alpha(), kEps);
    EXPECT_NEAR(0.6f, mesh.color.a, kEps);
}

TEST_F(TweenTest, PlayingCountFollowsStartsAndStops) {
    auto& a = MakeTween(0.25f);
    auto& b = MakeTween(1);
    EXPECT_EQ(0u, tweens.playingCount());
    a.PlayForward();
    b.PlayForward();
    EXPECT_EQ(2u, tweens.playingCount());
    // The frame uses up the 0.25 s of a, while b still has 0.75 s to go.
    Frame();
    EXPECT_EQ(1u, tweens.playingCount());
}

} // namespace
} // namespace pawvane

// Animator parameters (triggers stay set until consumed or reset), particle playback, shared
// materials and the render components' plain state.
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"

#include <memory>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Sets and reads back the state of animators, particle systems, materials and mesh renderers on a
// bare engine. The trigger and particle tests tick the engine to show what time changes and what
// it leaves alone; the others need no frame. The anim reference is created from engine, so engine
// has to be declared first.
class RenderStateTest : public ::testing::Test {
protected:
    Engine engine;
    Animator& anim = engine.CreateObject("cat").AddComponent<Animator>();
};

TEST_F(RenderStateTest, ATriggerStaysSetUntilConsumedOrReset) {
    EXPECT_FALSE(anim.GetTrigger("LJ"));
    anim.SetTrigger("LJ");
    anim.SetTrigger("LJ"); // twice while pending is still one trigger
    for (int i = 0; i < 5; ++i)
        engine.Tick(0.1);
    EXPECT_TRUE(anim.GetTrigger("LJ"));
    EXPECT_TRUE(anim.ConsumeTrigger("LJ"));
    EXPECT_FALSE(anim.ConsumeTrigger("LJ"));
    EXPECT_FALSE(anim.GetTrigger("LJ"));

    // The lane change resets the other side's trigger before setting its own.
    anim.SetTrigger("RJ");
    anim.ResetTrigger("RJ");
    anim.SetTrigger("LJ");
    EXPECT_FALSE(anim.GetTrigger("RJ"));
    EXPECT_TRUE(anim.GetTrigger("LJ"));
    // The history logs each SetTrigger call in order, the repeated one included; consuming and
    // resetting neither add nor remove entries.
    EXPECT_EQ((std::vector<std::string>{"LJ", "LJ", "RJ", "LJ"}), anim.triggerHistory());
}

TEST_F(RenderStateTest, BoolsAndFloatsReadBackAndUnknownNamesReadAsDefaults) {
    EXPECT_FALSE(anim.GetBool("Loop"));
    EXPECT_EQ(0, anim.GetFloat("Speed"));
    anim.SetBool("Loop", true);
    anim.SetFloat("Speed", 2.5f);
    EXPECT_TRUE(anim.GetBool("Loop"));
    EXPECT_EQ(2.5f, anim.GetFloat("Speed"));
    // Asking for a bool as a trigger yields false, and the failed consume must leave the bool
    // itself set.
    EXPECT_FALSE(anim.GetTrigger("Loop")) << "a bool is not a trigger";
    EXPECT_FALSE(anim.ConsumeTrigger("Loop"));
    EXPECT_TRUE(anim.GetBool("Loop"));
    // Loop and Speed are the two; reads under the wrong kind add no parameter.
    EXPECT_EQ(2u, anim.parameters().size());
}

TEST_F(RenderStateTest, ParticlesPlayForTheirDurationUnlessLooping) {
    auto& ps = engine.CreateObject("burst").AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 0.5f;
    ps.emissionRate = 3;
    ps.rateMultiplier = 2;
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    // The current rate is emissionRate times rateMultiplier: 3 * 2 = 6.
    EXPECT_EQ(6, ps.currentRate());
    engine.Tick(0.25);
    EXPECT_TRUE(ps.isPlaying());
    // 0.25 + 0.3 = 0.55 s, past the 0.5 s duration.
    engine.Tick(0.3);
    EXPECT_FALSE(ps.isPlaying());
    ps.loop = true;
    ps.Play();
    for (int i = 0; i < 10; ++i)
        engine.Tick(0.25);
    EXPECT_TRUE(ps.isPlaying());
    // Counts the two Play calls, not the passes of the loop.
    EXPECT_EQ(2u, ps.playCount());
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    ps.gameObject().SetActive(false);
    EXPECT_FALSE(ps.isPlaying()) << "hiding the object stops it";
}

TEST_F(RenderStateTest, MaterialsAreSharedAndHoldFloatProperties) {
    auto sky = std::make_shared<Material>("sky", "day-night sky");
    EXPECT_EQ(0, sky->GetFloat("_Blend"));
    // The read above returned a default without creating the property.
    EXPECT_FALSE(sky->HasProperty("_Blend"));
    auto& a = engine.CreateObject("sky dome").AddComponent<MeshRenderer>();
    auto& b = engine.CreateObject("sky far").AddComponent<MeshRenderer>();
    a.material = b.material = sky;
    a.mesh = MeshKind::Sphere;
    sky->SetFloat("_Blend", 0.4f);
    sky->SetFloat("_Blend", 1);
    EXPECT_EQ(1, b.material->GetFloat("_Blend"));
    EXPECT_EQ(1u, sky->floats().size());
    a.color = {0.5f, 1, 1, 1};
    sky->color = {1, 0.5f, 1, 1};
    // The two colours are multiplied channel by channel: red 0.5 * 1, green 1 * 0.5.
    EXPECT_EQ((Color{0.5f, 0.5f, 1, 1}), a.finalColor());
}

} // namespace
} // namespace pawvane

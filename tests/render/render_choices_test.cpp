// What the renderer draws for the player's settings: each graphics preset's knobs and what
// reduced motion takes away, the probe's choice of a preset on a first start, and the particle
// share that the presets and reduced motion lower.
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "render/particle_simulator.h"
#include "render/quality_probe.h"
#include "render/render_choices.h"

#include <vector>

#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

TEST(RenderChoices, EachPresetAndReducedMotionSetTheirKnobs) {
    struct Case {
        int quality;
        bool reduced;
        float scale, particles;
        bool shadows, shake, swing;
    };
    // Reduced motion halves the preset's particle share (1 to 0.5, 0.3 to 0.15) and turns off the
    // shake and the swing. Render scale and shadows follow the quality alone.
    const Case cases[] = {
        {2, false, 1, 1, true, true, true},          {1, false, 0.8f, 0.6f, true, true, true},
        {0, false, 0.5f, 0.3f, false, true, true},   {2, true, 1, 0.5f, true, false, false},
        {0, true, 0.5f, 0.15f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quality " + std::to_string(c.quality) + (c.reduced ? " reduced" : ""));
        PlayerSettings settings;
        ASSERT_TRUE(settings.Set(Setting::Quality, c.quality));
        ASSERT_TRUE(settings.Set(Setting::ReducedMotion, c.reduced ? 1 : 0));
        const RenderChoices r = RenderChoices::For(settings);
        EXPECT_FLOAT_EQ(r.renderScale, c.scale);
        EXPECT_FLOAT_EQ(r.particleShare, c.particles);
        EXPECT_EQ(r.shadows, c.shadows);
        EXPECT_EQ(r.cameraShake, c.shake);
        EXPECT_EQ(r.bendSwing, c.swing);
        // The command line's --reduced-motion does what the setting does.
        ASSERT_TRUE(settings.Set(Setting::ReducedMotion, 0));
        // The setting is back at 0, so only the second argument can lower the share here.
        EXPECT_FLOAT_EQ(RenderChoices::For(settings, c.reduced).particleShare, c.particles);
    }
    PlayerSettings low, high;
    low.Set(Setting::Quality, 0);
    // `high` keeps the default settings, so the low preset is measured against what a player has
    // before choosing anything.
    EXPECT_LT(RenderChoices::For(low).fogReach, RenderChoices::For(high).fogReach) << "fog nearer";
}

TEST(QualityProbe, AFasterMachineGetsAHigherPreset) {
    // Both limits are inclusive: a time exactly at kHighUpToMs still gets High, and one at
    // kMediumUpToMs still gets Medium. The 13 and the 29 must stay above those limits for their
    // rows to hold.
    const std::pair<double, GraphicsQuality> cases[] = {
        {3, GraphicsQuality::High},    {QualityProbe::kHighUpToMs, GraphicsQuality::High},
        {13, GraphicsQuality::Medium}, {QualityProbe::kMediumUpToMs, GraphicsQuality::Medium},
        {29, GraphicsQuality::Low},    {400, GraphicsQuality::Low}};
    for (const auto& [ms, quality] : cases)
        EXPECT_EQ(QualityProbe::Choose(ms), quality) << ms << " ms";
}

TEST(ParticleShare, BurstsAndRatesShrinkWithTheShareAndABurstKeepsOne) {
    struct Case {
        float share;
        int burst;
        size_t afterBurst, afterASecond; // live particles
    };
    // With a share of 0.3 the burst of 30 becomes 9 and the rate of 20 becomes 6 a second, so 15
    // are alive after one second. With 0.01 the burst would come to 0.3 of a particle, and one is
    // kept. A burst of 0 stays 0, and half the rate then adds 10.
    const Case cases[] = {{1, 30, 30, 50}, {0.3f, 30, 9, 15}, {0.01f, 30, 1, 1}, {0.5f, 0, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("share " + std::to_string(c.share));
        Engine engine;
        auto& ps = engine.CreateObject("fx").AddComponent<ParticleSystem>();
        ps.burstCount = c.burst;
        ps.emissionRate = 20;
        // The duration and the lifetime both outlast the simulated second, so no particle dies and
        // the count is the burst plus what was emitted.
        ps.duration = 10;
        ps.startLifetime = 5;
        engine.FlushAwake();
        ps.Play();
        ParticleSimulator sim;
        sim.share = c.share;
        const std::vector<ParticleSystem*> systems{&ps};
        // An update of zero seconds releases the burst and leaves the rate no time to add to it.
        sim.Update(systems, 0);
        EXPECT_EQ(sim.liveCount(), c.afterBurst);
        for (int i = 0; i < 10; ++i)
            sim.Update(systems, 0.1f);
        // Ten steps of 0.1 s add up inexactly and a particle may be due right at the end, so the
        // count may be off by one.
        EXPECT_NEAR(static_cast<double>(sim.liveCount()), static_cast<double>(c.afterASecond), 1);
    }
}

} // namespace
} // namespace pawvane::render

#include "engine_fixture.h"
#include "platform/audio_source.h"
#include "platform/particle_system.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"
#include "shell/speed_lines_sound.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

class SpeedLinesSoundTest : public testing::EngineFixture {
protected:
    SpeedLinesSoundTest() {
        engine->Build([&] {
            GameObject& o = engine->CreateObject("SpeedLines");
            lines = &o.AddComponent<ParticleSystem>();
            wind = &o.AddComponent<AudioSource>();
            wind->clip = MakeClips(kEffectClips).at(kSpeedLinesEffect);
            wind->loop = true;
            wind->volume = 0;
            sound = &o.AddComponent<SpeedLinesSound>();
            sound->lines = lines;
            sound->source = wind;
            sound->fullRate = 30;
            sound->loudest = 0.5f;
            effects = &engine->CreateObject("Sound").AddComponent<SoundManager>();
        });
        lines->Play();
    }
    ParticleSystem* lines = nullptr;
    AudioSource* wind = nullptr;
    SpeedLinesSound* sound = nullptr;
    SoundManager* effects = nullptr;
};

// The wind follows the lines: silent without them, louder with more of them up to its loudest,
// fading out (and stopping) when they stop, when the run is paused and when effects are off.
TEST_F(SpeedLinesSoundTest, TheWindFollowsTheLines) {
    struct Case {
        const char* what;
        float rate;
        bool streaming, paused, effectsOn;
        float volume; // once settled
    } const cases[] = {
        {"no combo", 0, true, false, true, 0},
        {"a combo of 2", 6, true, false, true, 0.1f},
        {"a combo of 5", 15, true, false, true, 0.25f},
        {"a long combo", 90, true, false, true, 0.5f},
        {"the lines stopped", 15, false, false, true, 0},
        {"the run paused", 15, true, true, true, 0},
        {"effects off", 15, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines->emissionRate = c.rate;
        if (c.streaming && !lines->isPlaying()) lines->Play();
        if (!c.streaming) lines->Stop();
        engine->time.timeScale = c.paused ? 0 : 1;
        effects->bSoundEnabled = c.effectsOn;
        StepSeconds(1);
        EXPECT_NEAR(wind->volume, c.volume, 1e-4f);
        EXPECT_EQ(wind->isPlaying(), c.volume > 0);
    }
}

// It eases rather than jumps: a combo's first lines bring the wind in over a few frames.
TEST_F(SpeedLinesSoundTest, TheWindSwellsInAndFadesOut) {
    lines->emissionRate = 90;
    StepFrames(3);
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_GT(wind->volume, 0);
    EXPECT_LT(wind->volume, 0.5f);
    StepSeconds(1);
    lines->Stop();
    StepFrames(3);
    EXPECT_TRUE(wind->isPlaying()) << "still fading";
    EXPECT_LT(wind->volume, 0.5f);
}

} // namespace
} // namespace pawvane

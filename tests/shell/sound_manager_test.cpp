/*
 * Exercises the sound manager through a small scene with two music channels and one effect
 * channel, and reads the results from the audio sources, the stored preferences and the headless
 * output's log. The manager writes its first switch values between 0.15 and 0.25 seconds after
 * launch, so tests that flip a switch step 0.3 seconds first. The static instance pointer and the
 * preferences are shared between launches: a simulated relaunch has to clear the first and relies
 * on the second surviving. The last test checks the clip catalogue alone, without an engine.
 */
#include "engine_fixture.h"
#include "platform/audio_source.h"
#include "platform/headless_audio_output.h"
#include "platform/headless_systems.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pawvane {
namespace {

using ::testing::ElementsAre;

class SoundManagerTest : public testing::EngineFixture {
protected:
    SoundManagerTest() { Build(); }

    // The sound object as a scene makes it: the manager, two music channels and one effect
    // channel, clip lists from the catalogue.
    void Build() {
        // Taken again at every build, because Restart builds a new scene after Relaunch.
        output = &systems->audio;
        engine->Build([&] {
            GameObject& root = engine->CreateObject("Sound");
            sound = &root.AddComponent<SoundManager>();
            // The order fixes the indexes: Music becomes musicSound[0], which music() returns, and
            // Music2 becomes musicSound[1], the channel ChangeEM plays on.
            for (const char* name : {"Music", "Music2", "Effects"}) {
                GameObject& child = engine->CreateObject(name, &root.transform());
                AudioSource& source = child.AddComponent<AudioSource>();
                (std::string_view(name) == "Effects" ? sound->effectSounds : sound->musicSound)
                    .push_back(&source);
            }
            sound->musicSound[0]->loop = true;
            sound->bgm = MakeClips(kMusicClips);
            sound->effect = MakeClips(kEffectClips);
            sound->tapSound = MakeClips(kTapClips);
        });
    }

    // Simulates quitting and starting the game again with the same preferences. The static
    // instance must be cleared before Build: a manager that finds another one registered removes
    // itself, as ASecondManagerRemovesItself shows.
    void Restart() {
        SoundManager::instance = nullptr;
        Relaunch();
        Build();
    }

    AudioSource& music() { return *sound->musicSound[0]; }
    AudioSource& effects() { return *sound->effectSounds[0]; }
    bool Stored(std::string_view key) { return prefs->GetBool(key); }

    HeadlessAudioOutput* output = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, FirstLaunchStoresBothSwitchesOnAfterAFifthOfASecond) {
    EXPECT_EQ(SoundManager::instance, sound);
    StepSeconds(0.15);
    EXPECT_FALSE(prefs->HasKey("SoundFirst"));
    EXPECT_TRUE(sound->bMusicEnabled); // on before the first values, too
    EXPECT_TRUE(sound->bSoundEnabled);

    // 0.15 + 0.1 = 0.25 seconds in total, just past the fifth of a second at which the first
    // values are stored.
    StepSeconds(0.1);
    EXPECT_TRUE(Stored("SoundFirst"));
    EXPECT_TRUE(Stored("BGMState_"));
    EXPECT_TRUE(Stored("FXState_"));
    EXPECT_TRUE(sound->BGMSoundState());
    EXPECT_TRUE(sound->FXSoundState());

    sound->ChangeBGM(0);
    sound->ChangeEffects(1);
    StepFrames(1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().clip.name, "bgm_lobby");
    EXPECT_THAT(output->OneShotsPlayed(), ElementsAre("fx_coin"));
}

TEST_F(SoundManagerTest, SwitchesOutliveTheLaunchAndFirstValuesAreGivenOnce) {
    StepSeconds(0.3);
    // Flipped only after the first values are written; otherwise that write would turn the stored
    // switch on again.
    sound->toggleBGM(false);
    EXPECT_FALSE(Stored("BGMState_"));

    Restart();
    StepSeconds(0.3);
    EXPECT_FALSE(sound->bMusicEnabled);
    EXPECT_TRUE(sound->bSoundEnabled);
    EXPECT_FALSE(Stored("BGMState_")); // not reset to on by a second "first" launch

    // A store that lost its first-values mark gets both switches back on.
    prefs->DeleteKey("SoundFirst");
    Restart();
    StepSeconds(0.3);
    EXPECT_TRUE(sound->bMusicEnabled);
    EXPECT_TRUE(Stored("BGMState_"));
}

TEST_F(SoundManagerTest, MusicOffKeepsTheNewClipStoppedUntilMusicIsOnAgain) {
    StepSeconds(0.3);
    sound->toggleBGM(false);
    // Changing the music while it is off still assigns the clip, so that switching on later plays
    // the new one.
    sound->ChangeBGM(3);
    StepFrames(2);
    EXPECT_EQ(music().clip.name, "bgm_block");
    EXPECT_FALSE(music().isPlaying());
    EXPECT_TRUE(output->ClipsPlayed().empty());

    sound->toggleBGM(true);
    StepFrames(1);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_THAT(output->ClipsPlayed(), ElementsAre("bgm_block"));
}

TEST_F(SoundManagerTest, PausedMusicResumesWhereItWasAndChangeBgmRestarts) {
    StepSeconds(0.3);
    sound->ChangeBGM(1);
    StepSeconds(1.0);
    sound->toggleBGM(false);
    // Slightly under the full second is accepted, so the check doesn't depend on the exact frame
    // in which playback began.
    const float heldAt = music().time();
    EXPECT_GT(heldAt, 0.9f);
    EXPECT_TRUE(music().isPaused());
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(music().time(), heldAt);

    sound->toggleBGM(true);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().time(), heldAt);
    sound->toggleBGM(true); // already on: no restart
    EXPECT_FLOAT_EQ(music().time(), heldAt);

    // The same music again starts over.
    const uint64_t before = music().playId();
    sound->ChangeBGM(1);
    EXPECT_EQ(music().time(), 0.0f);
    EXPECT_NE(music().playId(), before);

    sound->OffSound();
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(SoundManagerTest, EffectsOffSilencesEffectsTapsAndStops) {
    StepSeconds(0.3);
    sound->ChangeEffects(16); // the trap sound, still sounding when effects go off
    StepFrames(1);
    sound->toggleFXSound(false);
    EXPECT_FALSE(Stored("FXState_"));
    // Drops the trap sound's own entry, so that the log shows only what is requested while effects
    // are off.
    output->ClearLog();

    sound->ChangeEffects(1);
    sound->TapSound(0);
    sound->StopEffectS(0); // does nothing while effects are off
    StepFrames(1);
    EXPECT_TRUE(output->OneShotsPlayed().empty());
    // The trap sound is held, not dropped: it stays in the list, paused, until effects come back
    // on and StopEffectS can remove it.
    ASSERT_EQ(effects().oneShots().size(), 1u);
    EXPECT_TRUE(effects().isPaused());

    sound->toggleFXSound(true);
    EXPECT_FALSE(effects().isPaused());
    sound->StopEffectS(0); // the runner leaves the trap
    EXPECT_TRUE(effects().oneShots().empty());
}

TEST_F(SoundManagerTest, TwoEffectsInOneFrameBothSound) {
    StepSeconds(0.3);
    sound->ChangeEffects(1);
    sound->ChangeEffects(1);
    sound->TapSound(1);
    StepFrames(1);
    // Each request adds its own one-shot, so the second coin does not replace the first, and taps
    // share the effect channel.
    EXPECT_THAT(output->OneShotsPlayed(), ElementsAre("fx_coin", "fx_coin", "tap_popup"));
    EXPECT_EQ(effects().oneShots().size(), 3u);
    // One-shots end by themselves when their clip is over.
    StepSeconds(0.5);
    EXPECT_TRUE(effects().oneShots().empty());
}

TEST_F(SoundManagerTest, SecondChannelFollowsTheEffectsSwitchAndPitchTheFirst) {
    StepSeconds(0.3);
    // With music off the second channel still plays, which shows that it obeys the effects switch
    // instead.
    sound->toggleBGM(false);
    sound->ChangeEM(5);
    EXPECT_TRUE(sound->musicSound[1]->isPlaying());
    EXPECT_EQ(sound->musicSound[1]->clip.name, "bgm_cloud");
    sound->toggleFXSound(false);
    sound->ChangeEM(5);
    EXPECT_FALSE(sound->musicSound[1]->isPlaying());

    sound->BGMPitch(1.25f);
    EXPECT_FLOAT_EQ(music().pitch, 1.25f);
}

TEST_F(SoundManagerTest, NumbersOutsideTheListsAreIgnored) {
    StepSeconds(0.3);
    // One below the first number, the first past the effects list (22, since its last is 21), and
    // one far beyond all lists.
    for (int n : {-1, static_cast<int>(kEffectClips.size()), 1000}) {
        sound->ChangeEffects(n);
        sound->TapSound(n);
        sound->ChangeBGM(n);
        sound->StopEffectS(n);
        sound->ChangeEM(n);
    }
    StepFrames(1);
    EXPECT_TRUE(output->log().empty());
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItself) {
    SoundManager* first = sound;
    GameObject* second = nullptr;
    engine->Build([&] {
        second = &engine->CreateObject("Sound2");
        second->AddComponent<SoundManager>();
    });
    // Checked before any frame runs; after stepping, the object is looked up by name instead of
    // through this pointer.
    EXPECT_TRUE(second->IsDestroyed());
    StepSeconds(0.3);
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_EQ(engine->Find("Sound2"), nullptr);
}

TEST(SoundCatalogTest, EveryNumberTheGamePlaysHasAClip) {
    // Music 0–5, effects 0–20 and taps 0–1 are played by number, effect 21 (the speed lines'
    // wind) by a source of its own; every list is dense.
    ASSERT_GE(kMusicClips.size(), 6u);
    // The effect and tap counts are exact, so adding a clip to either list means updating the
    // number here, while music may grow freely.
    ASSERT_EQ(kEffectClips.size(), 22u);
    ASSERT_EQ(kTapClips.size(), 2u);
    // Dense means that the entry at index i carries number i, so a number can be used directly as
    // an index; a gap or a swapped pair fails at the entry's name.
    auto dense = [](std::span<const SoundClipInfo> list) {
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].number, static_cast<int>(i)) << list[i].name;
            EXPECT_GT(list[i].length, 0.0f) << list[i].name;
        }
    };
    dense(kMusicClips);
    dense(kEffectClips);
    dense(kTapClips);
}

} // namespace
} // namespace pawvane

// Audio sources keep exact playing state: clips end or loop, pause holds everything, one-shots
// overlap and finish on their own, and the headless output logs what started.
#include "log_capture.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/headless_audio_output.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using Names = std::vector<std::string>;

// Plays clips and one-shots on two sources of one engine and compares what the sources report with
// what the headless output heard. Calls on a source change its state at once, while playing time
// moves only when Frame ticks the engine. A default frame is a quarter of a second, so the
// one-second lobby clip lasts four. The engine is declared first because the output is built on it
// and both references point to components of objects it creates.
class AudioSourceTest : public ::testing::Test {
protected:
    void Frame(double seconds = 0.25) { engine.Tick(seconds); }

    Engine engine;
    HeadlessAudioOutput output{engine};
    AudioSource& music = engine.CreateObject("music").AddComponent<AudioSource>();
    AudioSource& effects = engine.CreateObject("effects").AddComponent<AudioSource>();
    const AudioClip lobby{"bgm_lobby", 1.0f};
    const AudioClip coin{"fx_coin", 0.3f};
    const AudioClip jump{"fx_jump", 0.6f};
};

TEST_F(AudioSourceTest, AClipPlaysToItsEndOrLoops) {
    music.clip = lobby;
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(0.75f, music.time(), 1e-5f);
    // The fourth quarter second reaches the clip's length of 1.0, and without loop that ends it.
    Frame();
    EXPECT_FALSE(music.isPlaying());

    music.loop = true;
    music.Play();
    // Five frames make 1.25 seconds, which wraps round the one-second clip to 0.25.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(0.25f, music.time(), 1e-5f);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndItsOneShotsUntilUnPause) {
    music.clip = lobby;
    music.Play();
    music.PlayOneShot(jump);
    Frame();
    music.Pause();
    EXPECT_TRUE(music.isPaused());
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(music.isSounding());
    // Two seconds, longer than the clip and the 0.6 second jump, so only a real hold leaves the
    // time at 0.25 and the one-shot in the list.
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_NEAR(0.25f, music.time(), 1e-5f);
    ASSERT_EQ(1u, music.oneShots().size());
    music.UnPause();
    Frame();
    EXPECT_NEAR(0.5f, music.time(), 1e-5f);
    EXPECT_TRUE(music.isPlaying());
    // Play after a pause starts again from the beginning.
    music.Pause();
    music.Play();
    EXPECT_FALSE(music.isPaused());
    EXPECT_EQ(0, music.time());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndFinishOnTheirOwn) {
    effects.PlayOneShot(coin);
    effects.PlayOneShot(coin);
    effects.PlayOneShot(jump, 0.5f);
    EXPECT_EQ(3u, effects.oneShots().size());
    EXPECT_TRUE(effects.clip.empty()) << "one-shots leave the clip alone";
    Frame();
    // At 0.25 seconds even the 0.3 second coins are still sounding, and the same clip counts
    // twice.
    EXPECT_EQ((Names{"fx_coin", "fx_coin", "fx_jump"}), output.Sounding());
    Frame(); // 0.5 s: both coins (0.3 s) are over
    EXPECT_EQ((Names{"fx_jump"}), output.Sounding());
    // The finished coins have left the list, so the jump is now at its front, with the volume it
    // was started with.
    EXPECT_EQ(0.5f, effects.oneShots().front().volumeScale);
    EXPECT_EQ((Names{"fx_coin", "fx_coin", "fx_jump"}), output.OneShotsPlayed());
}

TEST_F(AudioSourceTest, StopCutsEveryOneShot) {
    effects.PlayOneShot(jump);
    effects.PlayOneShot(coin);
    effects.Stop();
    EXPECT_TRUE(effects.oneShots().empty());
    EXPECT_FALSE(effects.isSounding());
}

TEST_F(AudioSourceTest, TheLogNamesWhatStartedOncePerStart) {
    music.clip = lobby;
    music.Play();
    effects.PlayOneShot(coin);
    Frame();
    Frame();
    music.Play(); // the same clip again is a new start
    Frame();
    // Frame 1 logs the lobby clip and the coin, frame 2 nothing because nothing started, and frame
    // 3 the lobby clip again. ClipsPlayed leaves the one-shot out.
    ASSERT_EQ(3u, output.log().size());
    EXPECT_EQ("music", output.log()[0].object);
    EXPECT_EQ(1, output.log()[0].frame);
    EXPECT_EQ((Names{"bgm_lobby", "bgm_lobby"}), output.ClipsPlayed());
    EXPECT_EQ(3, output.log()[2].frame);
}

TEST_F(AudioSourceTest, AFullLogDropsItsOldestHalfAndKeepsTheNewestStart) {
    // One start more than the log holds, one per frame, so a start's number is also its frame. If
    // the limit were 8, the ninth start would drop four entries and leave five, from frame 9 - 4 =
    // 5 to frame 9.
    const auto starts = static_cast<int64_t>(HeadlessAudioOutput::kMaxLog) + 1;
    for (int64_t i = 0; i < starts; ++i) {
        effects.PlayOneShot(coin);
        Frame();
    }
    ASSERT_EQ(HeadlessAudioOutput::kMaxLog / 2 + 1, output.log().size());
    EXPECT_EQ(starts - static_cast<int64_t>(HeadlessAudioOutput::kMaxLog / 2),
              output.log().front().frame);
    EXPECT_EQ(starts, output.log().back().frame);
    EXPECT_EQ("effects", output.log().back().object);
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesAreSilentAndLeaveTheRegistry) {
    testing::LogCapture quiet;
    music.clip = lobby;
    music.Play();
    music.SetEnabled(false);
    EXPECT_FALSE(music.isPlaying()) << "disabling stops";
    // Play on a disabled source does nothing, and neither does PlayOneShot on an inactive object
    // below.
    music.Play();
    EXPECT_FALSE(music.isPlaying());
    effects.gameObject().SetActive(false);
    effects.PlayOneShot(coin);
    EXPECT_TRUE(effects.oneShots().empty());
    EXPECT_TRUE(output.Sources().empty());
    music.SetEnabled(true);
    // Only music returns, since the effects object is still inactive.
    EXPECT_EQ(1u, output.Sources().size());
}

TEST_F(AudioSourceTest, MutedSourcesPlayOnSilentlyAndPitchSpeedsThemUp) {
    music.clip = lobby;
    music.mute = true;
    music.pitch = 2;
    music.Play();
    Frame();
    EXPECT_TRUE(music.isPlaying());
    // At pitch 2 a quarter-second frame moves the clip by half a second. Muting does not stop it,
    // but keeps it out of Sounding.
    EXPECT_NEAR(0.5f, music.time(), 1e-5f);
    EXPECT_TRUE(output.Sounding().empty());
}

} // namespace
} // namespace pawvane

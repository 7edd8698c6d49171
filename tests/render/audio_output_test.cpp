// The SDL_mixer output: what the sources hold is heard (one-shots overlapping), playback state
// advances exactly as headless, and with no device it all still works, silently.
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "render/audio_output.h"
#include "render_fixture.h"
#include "shell/sound_catalog.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

// A mono 16-bit WAV of a sine tone.
std::vector<uint8_t> Tone(float seconds, float hz) {
    // The sample count is cut to a whole number: 0.4 s at 22050 Hz gives n = 8820, so 17640 bytes
    // of sound data.
    const int rate = 22050, n = static_cast<int>(seconds * rate);
    std::vector<uint8_t> w;
    // WAV numbers are little-endian, so both helpers push the low byte first whatever the host's
    // byte order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        w.push_back(static_cast<uint8_t>(v));
        w.push_back(static_cast<uint8_t>(v >> 8));
    };
    w.insert(w.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's header and two per sample, so 17676 for n = 8820.
    u32(static_cast<uint32_t>(36 + 2 * n));
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // A format chunk of 16 bytes: PCM, one channel, the rate, bytes per second, bytes per frame
    // (2), bits per sample (16).
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    u32(static_cast<uint32_t>(2 * n));
    for (int i = 0; i < n; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(
            12000 * std::sin(2 * mathf::Pi * hz * static_cast<float>(i) / rate))));
    return w;
}

// Stands in for the clip files: "missing" has no data, "high" is 880 Hz and any other name 440 Hz.
// The tone lasts 0.4 s whatever length the clip states.
AudioOutput::SampleLoader Tones() {
    return [](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        if (name == "missing") return std::nullopt;
        return Tone(0.4f, name == "high" ? 880.0f : 440.0f);
    };
}

class AudioOutputTest : public ::testing::Test {
protected:
    // SDL reads the variable when its audio subsystem starts, so the subsystem is shut down first,
    // and a test calls this before it constructs its AudioOutput.
    void UseDriver(const char* driver) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    AudioSource& Source() {
        auto& s = engine.CreateObject("Speaker").AddComponent<AudioSource>();
        engine.FlushAwake();
        return s;
    }
    // As a fixture member the engine outlives the AudioOutput that each test makes on its own
    // stack.
    Engine engine;
};

TEST_F(AudioOutputTest, OverlappingOneShotsReachTheDevice) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("pawvane_audio_" + std::to_string(::getpid()) + ".raw");
    UseDriver("disk");
    // Names the file the disk driver writes to, so it has to be set before the output opens the
    // device.
    setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    {
        // The inner scope destroys the output before the file is read back below.
        AudioOutput out(engine, Tones());
        if (!out.open()) {
            if (testing::InCi()) FAIL() << "no disk audio driver in CI";
            GTEST_SKIP() << "SDL has no disk audio driver here";
        }
        AudioSource& s = Source();
        s.PlayOneShot({"low", 0.4f}, 1);
        s.PlayOneShot({"high", 0.4f}, 1);
        s.PlayOneShot({"missing", 0.4f}); // logged, silent, harmless
        engine.Tick(1.0 / 60);
        EXPECT_EQ(2, out.playingChannels());
        // Tick moves only game time, while the device is fed in real time: without this wait
        // little or no sound would reach the file.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        engine.Tick(0.25);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    int16_t loudest = 0;
    // Stepping while i + 1 is in range leaves out an odd last byte; an empty file keeps the peak
    // at 0 and fails the check.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t v;
        std::memcpy(&v, &bytes[i], 2);
        loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(v)));
    }
    // One tone peaks at 12000; two at once add up louder than either could be.
    EXPECT_GT(loudest, 14000);
    UseDriver("dummy");
}

TEST_F(AudioOutputTest, WithoutADeviceSourcesStillAdvanceAsHeadless) {
    UseDriver("dummy");
    AudioOutput out(engine, Tones());
    AudioSource& s = Source();
    s.clip = {"low", 0.5f};
    s.Play();
    for (int i = 0; i < 20; ++i)
        engine.Tick(1.0 / 60);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(20.0f / 60, s.time(), 1e-4f);
    s.Pause();
    // Time must stand still here: 0.33 s played plus this 0.5 s would run past the clip's 0.5 s
    // end.
    engine.Tick(0.5);
    EXPECT_TRUE(s.isPaused());
    s.UnPause();
    for (int i = 0; i < 12; ++i)
        engine.Tick(1.0 / 60);
    EXPECT_FALSE(s.isPlaying()); // 32 frames: past its half second
}

TEST_F(AudioOutputTest, StoppingASourceCutsItsChannels) {
    UseDriver("dummy");
    AudioOutput out(engine, Tones());
    if (!out.open()) GTEST_SKIP() << "no dummy audio driver";
    AudioSource& s = Source();
    s.clip = {"low", 0};
    // A looping clip does not end by itself, so the drop to no channels below has to come from
    // Stop.
    s.loop = true;
    s.Play();
    s.PlayOneShot({"high", 0.4f});
    engine.Tick(1.0 / 60);
    EXPECT_EQ(2, out.playingChannels());
    s.Stop();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(0, out.playingChannels());
    // Only the clip comes back: the one-shot that Stop cut is not resumed, hence one channel.
    s.Play();
    engine.Tick(1.0 / 60);
    EXPECT_EQ(1, out.playingChannels());
    engine.Destroy(s.gameObject());
    engine.Tick(1.0 / 60);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(0, out.playingChannels()); // a source that goes takes its sound with it
}

// A build that lacks some clips says so once, in one line, and stays quiet about each of them
// when they are asked for later.
TEST_F(AudioOutputTest, MissingClipsAreOneWarning) {
    UseDriver("dummy");
    std::vector<std::string> warnings;
    // The lambda captures nothing and reaches this test's vector through the static pointer.
    static std::vector<std::string>* sink = nullptr;
    sink = &warnings;
    const LogSink previous = SetLogSink([](LogLevel level, std::string_view message) {
        if (level >= LogLevel::Warning && message.find("sound") != std::string_view::npos)
            sink->emplace_back(message);
    });
    AudioOutput out(engine, Tones());
    const std::vector<std::string_view> names = {"low", "missing", "high"};
    EXPECT_EQ(1, out.CheckClips(names));
    AudioSource& s = Source();
    // Asking for the clip again after CheckClips has reported it must not add a second warning.
    s.PlayOneShot({"missing", 0.4f});
    engine.Tick(1.0 / 60);
    // Put back before the ASSERT, which leaves the test on failure, since the sink points at a
    // local vector.
    SetLogSink(previous);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("1 of 3 sound clips"));
    EXPECT_NE(std::string::npos, warnings[0].find("sounds/missing.wav"));
}

// Without a loader of its own the output reads the clips the sound tool made at build time,
// through the resources: every clip of the game's catalogue plays.
TEST(AudioOutputFiles, EveryClipOfTheCatalogueLoadsFromTheBuild) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared before the engine, whose services hold a pointer to it, so it is destroyed after
    // the engine.
    Resources resources(Resources::DefaultAssetsDir(), Resources::DefaultGeneratedDir());
    EngineServices services;
    services.resources = &resources;
    Engine engine(services);
    AudioOutput out(engine);
    if (!out.open()) GTEST_SKIP() << "no dummy audio driver";
    auto& s = engine.CreateObject("Speaker").AddComponent<AudioSource>();
    engine.FlushAwake();
    // Spans give the three catalogue arrays one common type, so that one loop can run over them
    // all.
    for (const std::span<const SoundClipInfo> list :
         {std::span<const SoundClipInfo>(kMusicClips), std::span<const SoundClipInfo>(kEffectClips),
          std::span<const SoundClipInfo>(kTapClips)})
        for (const SoundClipInfo& clip : list) {
            s.clip = {std::string(clip.name), clip.length};
            s.Play();
            engine.Tick(1.0 / 60);
            EXPECT_EQ(1, out.playingChannels()) << clip.name;
            // Each clip starts from no channels; one left over from the clip before could hide a
            // clip that failed to load.
            s.Stop();
            engine.Tick(1.0 / 60);
        }
}

} // namespace
} // namespace pawvane::render

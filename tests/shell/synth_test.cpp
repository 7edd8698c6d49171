#include "audio_buffer.h"
#include "clip_set.h"
#include "shell/sound_catalog.h"
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::synth {
namespace {

// The clip's number is the index into the list of its kind. at() throws when the number is past
// the end, and a negative number turns into a huge size_t and throws too.
const SoundClipInfo& Catalogued(const ClipEntry& clip) {
    const size_t n = static_cast<size_t>(clip.number);
    switch (clip.kind) {
    case ClipKind::Music:
        return kMusicClips.at(n);
    case ClipKind::Effect:
        return kEffectClips.at(n);
    case ClipKind::Tap:
        break;
    }
    return kTapClips.at(n);
}

bool Loops(const ClipEntry& clip) {
    return clip.kind == ClipKind::Music ||
           (clip.kind == ClipKind::Effect && clip.number == kSpeedLinesEffect);
}

// Root mean square of samples [begin, end), full scale 1.
double Rms(const std::vector<int16_t>& s, size_t begin, size_t end) {
    double energy = 0;
    for (size_t i = begin; i < end; ++i)
        energy += static_cast<double>(s[i]) * s[i];
    return std::sqrt(energy / static_cast<double>(end - begin)) / 32767;
}

// Rendering every clip is the expensive part; the tests below share one rendering.
struct Rendered {
    ClipEntry clip;
    std::vector<uint8_t> wav;
};
// The static is filled on the first call, so whichever test runs first pays for the rendering, and
// a test run alone still gets its clips.
const std::vector<Rendered>& RenderAll() {
    static const std::vector<Rendered> all = [] {
        std::vector<Rendered> out;
        for (const ClipEntry& clip : AllClips())
            out.push_back({clip, RenderClipWav(clip)});
        return out;
    }();
    return all;
}

TEST(SynthTest, EveryClipComesOutTheSameTwice) {
    for (const Rendered& r : RenderAll())
        EXPECT_TRUE(RenderClipWav(r.clip) == r.wav) << r.clip.name << " differs between renders";
}

TEST(SynthTest, TheCatalogueAndTheClipSetAgree) {
    std::set<std::string_view> names;
    for (const ClipEntry& clip : AllClips()) {
        EXPECT_EQ(Catalogued(clip).name, clip.name);
        EXPECT_TRUE(names.insert(clip.name).second) << clip.name << " twice";
    }
    // Each clip matched its catalogue entry and no name came twice, so equal totals mean that no
    // catalogue entry is left without a clip.
    EXPECT_EQ(names.size(), kMusicClips.size() + kEffectClips.size() + kTapClips.size());
}

TEST(SynthTest, EveryClipIsAudibleOfItsCataloguedLengthAndNeverClips) {
    for (const Rendered& r : RenderAll()) {
        SCOPED_TRACE(std::string(r.clip.name));
        std::optional<WavInfo> wav = DecodeWav(r.wav);
        ASSERT_TRUE(wav);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_EQ(wav->sampleRate, kSampleRate);
        EXPECT_EQ(wav->bitsPerSample, 16);

        const double seconds = static_cast<double>(wav->samples.size()) / kSampleRate;
        EXPECT_NEAR(seconds, Catalogued(r.clip).length, 1.0 / kSampleRate);
        switch (r.clip.kind) {
        case ClipKind::Music:
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 60.0);
            break;
        case ClipKind::Effect:
            EXPECT_GE(seconds, 0.1);
            EXPECT_LE(seconds, 2.5);
            break;
        case ClipKind::Tap:
            EXPECT_LE(seconds, 0.25);
            break;
        }

        int peak = 0;
        double energy = 0;
        for (int16_t s : wav->samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(wav->samples.size())) / 32767;
        EXPECT_GE(peak, 32767 / 2) << "too quiet";
        EXPECT_LT(peak, 32767) << "reaches full scale";
        EXPECT_GT(rms, r.clip.kind == ClipKind::Music ? 0.08 : 0.02) << "mostly silent";

        if (!Loops(r.clip)) {
            // A one-shot fades out: its last sample is silence, so it never ends in a click.
            EXPECT_EQ(wav->samples.back(), 0);
        }
    }
}

TEST(SynthTest, MusicIsSoundThroughout) {
    // No stretch of a loop is silent: every second carries some of the tune.
    for (const Rendered& r : RenderAll()) {
        if (r.clip.kind != ClipKind::Music) continue;
        SCOPED_TRACE(std::string(r.clip.name));
        std::optional<WavInfo> wav = DecodeWav(r.wav);
        ASSERT_TRUE(wav);
        // Steps through whole one-second windows; a remainder shorter than a second is not
        // measured. A clip of 20.5 s gives 20 windows.
        for (size_t start = 0; start + kSampleRate <= wav->samples.size(); start += kSampleRate) {
            double energy = 0;
            for (size_t i = start; i < start + kSampleRate; ++i)
                energy += static_cast<double>(wav->samples[i]) * wav->samples[i];
            EXPECT_GT(std::sqrt(energy / kSampleRate) / 32767, 0.03) << "at " << start;
        }
    }
}

// The speed lines' wind plays round and round: across its seam (the last and the first tenth of a
// second) it is as loud as anywhere, with no step in level and no dip where a fade would be.
TEST(SynthTest, TheSpeedLinesWindLoopsWithoutASeam) {
    for (const Rendered& r : RenderAll()) {
        if (r.clip.kind != ClipKind::Effect || r.clip.number != kSpeedLinesEffect) continue;
        std::optional<WavInfo> wav = DecodeWav(r.wav);
        ASSERT_TRUE(wav);
        const std::vector<int16_t>& s = wav->samples;
        const size_t tenth = kSampleRate / 10, n = s.size();
        const double whole = Rms(s, 0, n), start = Rms(s, 0, tenth), end = Rms(s, n - tenth, n);
        EXPECT_NEAR(start / end, 1, 0.35);
        EXPECT_GT(std::min(start, end), 0.6 * whole);
        // Not even a short fade (a one-shot's 10 ms) at either side of the seam.
        const size_t edge = kSampleRate / 200;
        EXPECT_GT(Rms(s, 0, edge), 0.5 * whole) << "faded in";
        EXPECT_GT(Rms(s, n - edge, n), 0.5 * whole) << "faded out";
        // Right at the seam, the steps between samples are as small as elsewhere.
        const int seam = std::abs(s.front() - s.back());
        double step = 0;
        for (size_t i = 1; i < n; ++i)
            step += std::abs(s[i] - s[i - 1]);
        EXPECT_LT(seam, 6 * step / static_cast<double>(n - 1));
        return;
    }
    FAIL() << "no speed lines clip";
}

TEST(AudioBufferTest, ALoopWrapsWhatRingsPastItsEnd) {
    AudioBuffer loop(1.0f, true);
    AudioBuffer once(1.0f, false);
    const long n = static_cast<long>(loop.size());
    for (AudioBuffer* b : {&loop, &once}) {
        // In the loop, position n + 10 lands on 10 and -1 on n - 1. The other buffer drops both,
        // so its peak stays 0.
        b->Add(n + 10, 0.5f);
        b->Add(-1, 0.25f);
    }
    EXPECT_FLOAT_EQ(loop[10], 0.5f);
    EXPECT_FLOAT_EQ(loop[static_cast<size_t>(n - 1)], 0.25f);
    EXPECT_EQ(once.Peak(), 0.0f);

    // An echo of a hit near the end of a loop comes round to its start.
    AudioBuffer echo(1.0f, true);
    echo.Add(n - 100, 1.0f);
    echo.Echo(0.01f, 0.5f, 1.0f);
    // The hit sits 100 samples before the end, so its echo lands at delay - 100 after the wrap.
    // The index is unsigned, so the delay must be at least 100 samples.
    const size_t delay = static_cast<size_t>(std::lround(0.01f * kSampleRateF));
    EXPECT_NEAR(echo[delay - 100], 0.5f, 1e-6);
}

TEST(WavTest, RoundTripsSamplesAndRefusesOtherFiles) {
    AudioBuffer b(0.01f, false);
    b.Add(0, 0.5f);
    b.Add(1, -1.5f); // beyond full scale: clamped
    const std::vector<uint8_t> bytes = EncodeWav(b);
    // A 44-byte header is followed by two bytes for each 16-bit mono sample.
    EXPECT_EQ(bytes.size(), 44 + 2 * b.size());
    std::optional<WavInfo> wav = DecodeWav(bytes);
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->samples.size(), b.size());
    // 0.5 × 32767 is 16383.5, which rounds up to 16384. Below, -1.5 is clamped to -1 and gives
    // -32767.
    EXPECT_EQ(wav->samples[0], 16384);
    EXPECT_EQ(wav->samples[1], -32767);

    // Forty bytes end inside the 44-byte header.
    std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + 40);
    EXPECT_FALSE(DecodeWav(truncated));
    std::vector<uint8_t> notWav = bytes;
    // Byte 8 starts the "WAVE" tag of the RIFF header.
    notWav[8] = 'X';
    EXPECT_FALSE(DecodeWav(notWav));
}

} // namespace
} // namespace pawvane::synth

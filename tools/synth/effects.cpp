/*
 * Synthesises the one-shot effects and taps, and one looping wind. RenderEffect and RenderTap make
 * a silent buffer of the catalogue's length and move it through a recipe, which adds its voices on
 * top of each other and ends in Finish. Because the finished clip is normalised, the gains within
 * a recipe only set the balance between its layers. Times are in seconds; Sweep and NoiseSweep
 * take hertz, the note helpers MIDI numbers. Whatever a voice writes past the clip's length is
 * dropped, so a longer tail needs a longer catalogue entry.
 */
#include "effects.h"

#include "envelope.h"
#include "instrument.h"
#include "noise.h"
#include "oscillator.h"
#include "shell/sound_catalog.h"
#include "svf_filter.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>

namespace pawvane::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Rounds to the nearest sample, so a float product just under a whole number does not lose one;
// 0.1 s is 2205.
long Index(float seconds) {
    return std::lround(seconds * kSampleRateF);
}

// A tone gliding exponentially from f0 to f1 over `dur`, shaped by an exponential decay `tau`
// after a short attack.
void Sweep(AudioBuffer& b, float start, float dur, Wave wave, float f0, float f1, float gain,
           float tau, float attack = 0.003f) {
    Oscillator osc(wave, 0.25f);
    const long s0 = Index(start), n = Index(dur);
    for (long i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        // Equal times cover equal ratios, which the ear hears as an even glide: halfway from 320
        // to 880 Hz is about 531 Hz, not 600. Both ends must be above zero.
        const float f = f0 * std::pow(f1 / f0, t / dur);
        // The ramp starts at zero, so the tone does not begin with a click; the default 0.003 s is
        // about 66 samples.
        const float amp = gain * Decay(t, tau) * std::fmin(1.0f, t / attack);
        b.Add(s0 + i, amp * osc.Next(f, kSampleRateF));
    }
}

// One pitched note with a plain decay.
void Blip(AudioBuffer& b, float start, float midi, Wave wave, float gain, float tau,
          float dur = 0) {
    const float f = MidiToHz(midi);
    // Equal ends hold the pitch still. Without a duration the note runs for five decay times, so a
    // tau of 0.12 lasts 0.6 s.
    Sweep(b, start, dur > 0 ? dur : tau * 5.0f, wave, f, f, gain, tau);
}

// Filtered noise whose cutoff glides from c0 to c1.
void NoiseSweep(AudioBuffer& b, float start, float dur, SvfFilter::Mode mode, float c0, float c1,
                float resonance, float gain, float tau, uint32_t seed, float attack = 0.002f) {
    // A fixed seed repeats the same noise on every render. Layered bursts should use different
    // seeds, or they would share one sequence.
    Noise noise(seed);
    SvfFilter filter(mode);
    const long s0 = Index(start), n = Index(dur);
    for (long i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        // Rounds the time down to a multiple of sixteen samples, so the cutoff moves in steps
        // (sample 37 uses the time of sample 32) while the loudness still changes at each sample.
        const float tb = static_cast<float>(i & ~15L) / kSampleRateF;
        const float c = c0 * std::pow(c1 / c0, tb / dur);
        const float amp = gain * Decay(t, tau) * std::fmin(1.0f, t / attack);
        b.Add(s0 + i, amp * filter.Process(noise.Next(), c, resonance, kSampleRateF));
    }
}

void Bell(AudioBuffer& b, float start, float midi, float gain, float ring = 0.3f) {
    RenderNote(Instrument::Bell, {start, ring, midi, gain}, b, 1);
}

void LeadNote(AudioBuffer& b, float start, float held, float midi, float gain) {
    RenderNote(Instrument::Lead, {start, held, midi, gain}, b, 1);
}

// Partials of a struck metal plate: ratios that are not whole numbers sound like a clang.
void Metal(AudioBuffer& b, float start, float f, float gain) {
    // Each ratio pairs with the decay time at the same place below: higher partials die sooner,
    // and the loop also makes them quieter. At 520 Hz they lie near 520, 1435, 2808 and 4644 Hz,
    // each sinking half a percent as it rings.
    const float ratios[] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float taus[] = {0.30f, 0.20f, 0.12f, 0.07f};
    for (int k = 0; k < 4; ++k)
        Sweep(b, start, 0.7f, Wave::Sine, f * ratios[k], f * ratios[k] * 0.995f,
              gain / static_cast<float>(k + 1), taus[k], 0.001f);
}

// Sparkle: high, quick bell notes falling at random on the scale.
void Sparkle(AudioBuffer& b, float start, float dur, int count, float gain, uint32_t seed) {
    // Used here as a random picker, not as sound. Only the pitch is random: the onsets are evenly
    // spaced and the gain falls steadily. Five notes over 0.3 s come 0.06 s apart, the last at 0.6
    // of the first one's gain.
    Noise pick(seed);
    const float notes[] = {96, 98, 100, 103, 105, 108};
    for (int i = 0; i < count; ++i) {
        const float t = start + dur * static_cast<float>(i) / static_cast<float>(count);
        // The bound must match the length of the note table.
        Bell(b, t, notes[pick.Below(6)],
             gain * (1.0f - 0.5f * static_cast<float>(i) / static_cast<float>(count)), 0.08f);
    }
}

// Fades before it normalises, so the peak is measured on what is really left in the clip. A recipe
// calls it last, since a layer added afterwards would escape both steps.
AudioBuffer Finish(AudioBuffer b, float peak) {
    b.FadeOut(0.01f);
    b.Normalize(peak);
    return b;
}

// Three layers strike together: a falling sine for the thump, darkening noise for the impact and a
// short square wave for grit.
AudioBuffer Hit(AudioBuffer b) {
    Sweep(b, 0, 0.3f, Wave::Sine, 150, 48, 1.0f, 0.1f);
    NoiseSweep(b, 0, 0.25f, SvfFilter::Mode::LowPass, 2500, 300, 0.2f, 0.9f, 0.06f, 3);
    Sweep(b, 0, 0.12f, Wave::Square, 110, 70, 0.25f, 0.04f);
    return Finish(std::move(b), 0.9f);
}

AudioBuffer Coin(AudioBuffer b) {
    // Cut at 0.07 s, exactly where the next note starts, so the two do not overlap; the second
    // rings on.
    Blip(b, 0, 83, Wave::Pulse, 0.7f, 0.05f, 0.07f); // B5
    Blip(b, 0.07f, 88, Wave::Pulse, 0.7f, 0.12f);    // E6
    return Finish(std::move(b), 0.8f);
}

AudioBuffer LaneJump(AudioBuffer b) {
    Sweep(b, 0, 0.16f, Wave::Sine, 320, 880, 0.8f, 0.07f);
    // The slower attack lets the whoosh swell in behind the tone instead of striking with it.
    NoiseSweep(b, 0, 0.2f, SvfFilter::Mode::BandPass, 700, 3500, 0.4f, 0.5f, 0.06f, 5, 0.02f);
    return Finish(std::move(b), 0.8f);
}

AudioBuffer Dodge(AudioBuffer b) {
    // Built like the coin, with the first note stopping where the second begins, but softer in
    // wave and level.
    Blip(b, 0, 79, Wave::Triangle, 0.6f, 0.03f, 0.05f);
    Blip(b, 0.05f, 86, Wave::Triangle, 0.6f, 0.04f);
    return Finish(std::move(b), 0.6f);
}

AudioBuffer NightFall(AudioBuffer b) {
    NoiseSweep(b, 0, 2.1f, SvfFilter::Mode::LowPass, 2400, 250, 0.5f, 0.5f, 0.9f, 7, 0.3f);
    const float notes[] = {76, 72, 69, 64}; // a falling A minor line
    for (int i = 0; i < 4; ++i)
        Bell(b, 0.3f * static_cast<float>(i), notes[i], 0.7f - 0.1f * static_cast<float>(i), 0.5f);
    // Both pad notes enter at 0.9 s, together with the fourth bell (3 × 0.3 s).
    RenderNote(Instrument::Pad, {0.9f, 0.8f, 57, 0.5f}, b, 1);
    RenderNote(Instrument::Pad, {0.9f, 0.8f, 64, 0.4f}, b, 1);
    // The echo comes before Finish so that its repeats count towards the peak and are faded with
    // the rest.
    b.Echo(0.28f, 0.35f, 0.3f);
    return Finish(std::move(b), 0.85f);
}

AudioBuffer ShieldBlock(AudioBuffer b) {
    Metal(b, 0, 520, 0.8f);
    // Equal cutoffs keep the filter still; this is just the brief click of contact over the
    // ringing metal.
    NoiseSweep(b, 0, 0.05f, SvfFilter::Mode::HighPass, 3000, 3000, 0.1f, 0.6f, 0.01f, 9);
    Sweep(b, 0.02f, 0.5f, Wave::Sine, 1040, 1300, 0.2f, 0.2f);
    return Finish(std::move(b), 0.85f);
}

AudioBuffer Cookie(AudioBuffer b) {
    // Three crunches of 0.04 s start 0.035 s apart, so they overlap slightly, and each has its own
    // seed so that they do not sound like one burst repeated.
    for (int i = 0; i < 3; ++i)
        NoiseSweep(b, 0.035f * static_cast<float>(i), 0.04f, SvfFilter::Mode::BandPass, 3200, 2400,
                   0.3f, 0.6f, 0.012f, 11u + static_cast<uint32_t>(i));
    Sweep(b, 0.05f, 0.18f, Wave::Triangle, MidiToHz(72), MidiToHz(84), 0.6f, 0.06f);
    return Finish(std::move(b), 0.8f);
}

AudioBuffer Health(AudioBuffer b) {
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Bell(b, 0.07f * static_cast<float>(i), notes[i], 0.7f, 0.2f);
    // Starts just after the last bell, which falls at 0.21 s.
    Sparkle(b, 0.25f, 0.3f, 5, 0.25f, 13);
    return Finish(std::move(b), 0.85f);
}

// Noise and saw both glide upwards; SkillEnd sweeps the other way, so the two sounds read as a
// pair.
AudioBuffer SkillStart(AudioBuffer b) {
    NoiseSweep(b, 0, 0.45f, SvfFilter::Mode::BandPass, 400, 5000, 0.5f, 0.8f, 0.25f, 15, 0.1f);
    Sweep(b, 0, 0.45f, Wave::Saw, 180, 900, 0.3f, 0.2f, 0.05f);
    return Finish(std::move(b), 0.85f);
}

AudioBuffer Purchase(AudioBuffer b) {
    Bell(b, 0, 84, 0.8f, 0.15f);
    Bell(b, 0.1f, 91, 0.9f, 0.4f);
    // The hiss starts with the second, higher bell and brightens it.
    NoiseSweep(b, 0.1f, 0.4f, SvfFilter::Mode::HighPass, 6000, 8000, 0.1f, 0.15f, 0.12f, 17);
    Sparkle(b, 0.2f, 0.35f, 4, 0.2f, 19);
    return Finish(std::move(b), 0.85f);
}

AudioBuffer Portal(AudioBuffer b) {
    const float notes[] = {72, 76, 79, 83, 86, 88, 91};
    // Notes held 0.05 s start 0.06 s apart, so the run stays separate before the echo blurs it;
    // the last starts at 0.36 s.
    for (int i = 0; i < 7; ++i)
        LeadNote(b, 0.06f * static_cast<float>(i), 0.05f, notes[i], 0.5f);
    NoiseSweep(b, 0, 0.8f, SvfFilter::Mode::BandPass, 500, 6000, 0.7f, 0.3f, 0.4f, 21, 0.2f);
    b.Echo(0.12f, 0.45f, 0.5f);
    return Finish(std::move(b), 0.85f);
}

AudioBuffer SkillEnd(AudioBuffer b) {
    NoiseSweep(b, 0, 0.4f, SvfFilter::Mode::BandPass, 4000, 300, 0.5f, 0.7f, 0.2f, 23, 0.02f);
    Sweep(b, 0, 0.35f, Wave::Sine, 700, 200, 0.5f, 0.15f);
    return Finish(std::move(b), 0.8f);
}

// A fanfare: quick notes leading to a held chord, bigger for a rarer cat.
AudioBuffer Fanfare(AudioBuffer b, std::initializer_list<float> run,
                    std::initializer_list<float> chord, float hold, int sparkles) {
    // Running start time: after the quick notes it marks where the chord falls, so five notes put
    // the chord at 0.45 s. The chord and the sparkles then share that start.
    float t = 0;
    for (float midi : run) {
        LeadNote(b, t, 0.07f, midi, 0.6f);
        t += 0.09f;
    }
    for (float midi : chord) {
        LeadNote(b, t, hold, midi, 0.45f);
        // Doubles the chord note an octave up.
        Bell(b, t, midi + 12, 0.25f, hold);
    }
    if (sparkles > 0) Sparkle(b, t, hold, sparkles, 0.25f, 29);
    b.Echo(0.15f, 0.3f, 0.25f);
    return Finish(std::move(b), 0.9f);
}

AudioBuffer LevelUp(AudioBuffer b) {
    const float notes[] = {60, 64, 67, 72, 76, 79, 84};
    for (int i = 0; i < 7; ++i)
        LeadNote(b, 0.055f * static_cast<float>(i), 0.05f, notes[i], 0.5f);
    // Repeats the top four notes of the run as a chord, after the last run note at 0.33 s.
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f})
        Bell(b, 0.42f, midi, 0.35f, 0.5f);
    Sparkle(b, 0.45f, 0.5f, 6, 0.2f, 31);
    return Finish(std::move(b), 0.9f);
}

AudioBuffer Trap(AudioBuffer b) {
    NoiseSweep(b, 0, 0.06f, SvfFilter::Mode::HighPass, 2500, 2500, 0.2f, 1.0f, 0.015f, 37);
    Metal(b, 0, 300, 0.4f);
    // The struggle: a low buzz that wobbles, fading while the cat pulls free.
    Oscillator buzz(Wave::Square);
    // Filter and oscillator carry state from sample to sample, so both live outside the loop.
    OnePole tone;
    const long n = Index(1.5f);
    for (long i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        // Seven times a second the pitch swings by 6 percent, between about 77 and 87 Hz.
        const float wobble = 1.0f + 0.06f * std::sin(kTwoPi * 7.0f * t);
        // Three shapes multiplied: a 0.05 s attack, a straight fall to zero at 1.5 s, and a
        // tremolo between 0.2 and 1. The tremolo runs at 9 Hz against the wobble's 7, so loudness
        // and pitch keep shifting against each other.
        const float amp = 0.35f * std::fmin(1.0f, t / 0.05f) * (1.0f - t / 1.5f) *
                          (0.6f + 0.4f * std::sin(kTwoPi * 9.0f * t));
        b.Add(Index(0.05f) + i,
              amp * tone.Process(buzz.Next(82.0f * wobble, kSampleRateF), 700, kSampleRateF));
    }
    return Finish(std::move(b), 0.85f);
}

AudioBuffer Death(AudioBuffer b) {
    const float notes[] = {76, 72, 67};
    for (int i = 0; i < 3; ++i)
        Blip(b, 0.18f * static_cast<float>(i), notes[i], Wave::Triangle, 0.7f, 0.12f, 0.2f);
    // Takes the place of a fourth note in the 0.18 s spacing (3 × 0.18 = 0.54) and slides down
    // five semitones.
    Sweep(b, 0.54f, 0.7f, Wave::Triangle, MidiToHz(60), MidiToHz(55), 0.7f, 0.3f);
    NoiseSweep(b, 0.5f, 0.7f, SvfFilter::Mode::LowPass, 900, 200, 0.2f, 0.15f, 0.3f, 41, 0.1f);
    return Finish(std::move(b), 0.85f);
}

AudioBuffer KeyJingle(AudioBuffer b, std::initializer_list<float> notes, int sparkles) {
    float t = 0;
    for (float midi : notes) {
        Bell(b, t, midi, 0.7f, 0.25f);
        t += 0.08f;
    }
    NoiseSweep(b, 0, 0.3f, SvfFilter::Mode::HighPass, 7000, 9000, 0.1f, 0.1f, 0.1f, 43);
    // By now the time is one step past the last bell, so the sparkles follow the tune: from 0.16 s
    // after two notes, 0.32 s after four.
    Sparkle(b, t, 0.3f, sparkles, 0.22f, 47);
    return Finish(std::move(b), 0.85f);
}

AudioBuffer TapButton(AudioBuffer b) {
    // The attack is cut to about 11 samples; the default would swallow much of so short a decay.
    Sweep(b, 0, 0.05f, Wave::Sine, 1300, 1100, 0.8f, 0.01f, 0.0005f);
    NoiseSweep(b, 0, 0.01f, SvfFilter::Mode::HighPass, 4000, 4000, 0.1f, 0.4f, 0.003f, 51, 0.0005f);
    return Finish(std::move(b), 0.6f);
}

AudioBuffer TapPopup(AudioBuffer b) {
    Sweep(b, 0, 0.14f, Wave::Sine, 380, 760, 0.8f, 0.05f, 0.005f);
    // Stays exactly an octave above the first tone all the way, so the two are heard as one
    // brighter voice.
    Sweep(b, 0, 0.14f, Wave::Triangle, 760, 1520, 0.2f, 0.04f, 0.005f);
    return Finish(std::move(b), 0.6f);
}

// The wind of the speed lines, a seamless loop: band-passed noise whose pitch and loudness swell
// twice round the loop, over a low rumble. The filters settle before the loop starts, and the
// noise runs a little past its end, faded across its start (equal power, as the two stretches of
// noise are unrelated), so no seam can be heard.
AudioBuffer SpeedLines(float seconds) {
    AudioBuffer b(seconds, true);
    const long n = Index(seconds), fade = Index(0.25f), settle = Index(0.1f);
    Noise noise(11);
    SvfFilter air(SvfFilter::Mode::BandPass), low(SvfFilter::Mode::LowPass);
    constexpr float kQuarter = 0.25f * kTwoPi;
    for (long i = -settle; i < n + fade; ++i) {
        // One full turn per loop. The swells use twice this phase, a whole number of cycles, so
        // they have the same value at a sample and one loop later and do not jump at the seam.
        const float phase = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        const float x = noise.Next();
        // The centre moves between 400 and 1400 Hz; the offset of 1 keeps the pitch from peaking
        // at the same moment as the gust.
        const float hiss = air.Process(x, 900 + 500 * std::sin(2 * phase + 1), 0.35f, kSampleRateF);
        const float rumble = low.Process(x, 220, 0.1f, kSampleRateF);
        // Must come after both filters have run, since these early samples exist only to settle
        // them.
        if (i < 0) continue;
        float w = 1;
        // Fades the start in while the overrun fades out. Halfway through, both weights are about
        // 0.707 and their squares add up to 1, so the loudness holds. The loop must be longer than
        // the fade for the two ranges to stay apart.
        if (i < fade)
            w = std::sin(kQuarter * static_cast<float>(i) / static_cast<float>(fade));
        else if (i >= n)
            w = std::cos(kQuarter * static_cast<float>(i - n) / static_cast<float>(fade));
        const float gust = 0.75f + 0.25f * std::sin(2 * phase);
        // Indices from n on wrap to the start of the looping buffer, which is what lays the
        // overrun under the fade-in.
        b.Add(i, w * gust * (hiss + 0.6f * rumble));
    }
    // Normalises directly instead of calling Finish, whose closing fade would leave a gap at the
    // loop point.
    b.Normalize(0.7f);
    return b;
}

} // namespace

// A silent one-shot of the length the catalogue gives the clip.
static AudioBuffer Blank(std::span<const SoundClipInfo> list, int number) {
    for (const SoundClipInfo& c : list)
        if (c.number == number) return AudioBuffer(c.length, false);
    // An empty buffer would pass unnoticed, so a number missing from the catalogue throws.
    throw std::out_of_range("no clip number " + std::to_string(number));
}

// A number unknown to the catalogue already throws in Blank; the throw at the end catches one that
// is listed but has no recipe here. A new effect therefore needs both a catalogue entry and a
// case.
AudioBuffer RenderEffect(int number) {
    AudioBuffer b = Blank(kEffectClips, number);
    switch (number) {
    case 0:
        return Hit(std::move(b));
    case 1:
        return Coin(std::move(b));
    case 2:
        return LaneJump(std::move(b));
    case 3:
        return Dodge(std::move(b));
    case 4:
        return NightFall(std::move(b));
    case 5:
        return ShieldBlock(std::move(b));
    case 6:
        return Cookie(std::move(b));
    case 7:
        return Health(std::move(b));
    case 8:
        return SkillStart(std::move(b));
    case 9:
        return Purchase(std::move(b));
    case 10:
        return Portal(std::move(b));
    case 11:
        return SkillEnd(std::move(b));
    case 12:
        // The three fanfares grow from two quick notes and a single held one to five notes, a
        // three-note chord and eight sparkles.
        return Fanfare(std::move(b), {72, 76}, {79}, 0.3f, 0);
    case 13:
        return Fanfare(std::move(b), {72, 76, 79}, {79, 84}, 0.45f, 3);
    case 14:
        return Fanfare(std::move(b), {67, 72, 76, 79, 84}, {79, 84, 88}, 0.7f, 8);
    case 15:
        return LevelUp(std::move(b));
    case 16:
        return Trap(std::move(b));
    case 17:
        return Death(std::move(b));
    case 18:
        return KeyJingle(std::move(b), {79, 84}, 2);
    case 19:
        return KeyJingle(std::move(b), {79, 84, 88}, 3);
    case 20:
        return KeyJingle(std::move(b), {79, 84, 88, 91}, 5);
    case kSpeedLinesEffect:
        // Takes only the length from the blank, which is a one-shot; the wind needs a looping
        // buffer and makes its own.
        return SpeedLines(b.seconds());
    }
    throw std::out_of_range("no effect number " + std::to_string(number));
}

// Works like RenderEffect but on the tap list, which has its own numbering: 0 here is the button,
// not the hit.
AudioBuffer RenderTap(int number) {
    AudioBuffer b = Blank(kTapClips, number);
    switch (number) {
    case 0:
        return TapButton(std::move(b));
    case 1:
        return TapPopup(std::move(b));
    }
    throw std::out_of_range("no tap number " + std::to_string(number));
}

} // namespace pawvane::synth

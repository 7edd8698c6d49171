/*
 * Renders single notes by adding their samples into the buffer, so notes and layers mix by being
 * rendered in turn. RenderNote picks the voice. The pitched voices other than the bell follow an
 * envelope and sound for the note's length plus its release; the bell stretches its ring with the
 * length, and the drums run for a time of their own and ignore pitch and length. Oscillators,
 * filters and noise are made afresh for each note, so none of their state passes between notes.
 */
#include "instrument.h"

#include "envelope.h"
#include "noise.h"
#include "oscillator.h"
#include "svf_filter.h"

#include <cmath>
#include <numbers>

namespace pawvane::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Time of the start of the 16-sample block holding sample i: filter sweeps move at this rate.
float BlockTime(long i) {
    return static_cast<float>(i & ~15L) / kSampleRateF;
}

long StartIndex(const Note& n) {
    return std::lround(n.start * kSampleRateF);
}
long Frames(float seconds) {
    return std::lround(seconds * kSampleRateF);
}

float Vibrato(float t, float depthSemitones, float rate, float delay) {
    // The result is a factor for the frequency. The wobble begins at phase zero after the delay
    // and grows over 0.2 s, so the pitch doesn't jump; a depth of 0.25 semitone reaches about
    // 1.0145 at most.
    if (t < delay) return 1.0f;
    const float ramp = std::fmin(1.0f, (t - delay) / 0.2f);
    return std::exp2(ramp * depthSemitones * SinTurns(rate * (t - delay)) / 12.0f);
}

void RenderLead(const Note& n, AudioBuffer& out) {
    const Envelope env{0.008f, 0.12f, 0.65f, 0.07f};
    Oscillator osc(Wave::Pulse, 0.28f);
    OnePole tone;
    const float f = MidiToHz(n.midi);
    const long start = StartIndex(n), frames = Frames(env.Length(n.length));
    for (long i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        const float s = osc.Next(f * Vibrato(t, 0.25f, 5.5f, 0.18f), kSampleRateF);
        out.Add(start + i, n.velocity * env.At(t, n.length) * tone.Process(s, 3800, kSampleRateF));
    }
}

void RenderSoftLead(const Note& n, AudioBuffer& out) {
    const Envelope env{0.06f, 0.2f, 0.8f, 0.18f};
    Oscillator sine(Wave::Sine), tri(Wave::Triangle);
    // Seeded from the pitch, so a repeated note breathes the same way each time; 67 gives 8784.
    Noise breath(static_cast<uint32_t>(n.midi * 131.0f) + 7u);
    SvfFilter airy(SvfFilter::Mode::BandPass);
    const float f = MidiToHz(n.midi);
    const long start = StartIndex(n), frames = Frames(env.Length(n.length));
    for (long i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        const float fv = f * Vibrato(t, 0.2f, 4.8f, 0.25f);
        float s = 0.75f * sine.Next(fv, kSampleRateF) + 0.25f * tri.Next(fv, kSampleRateF);
        s += 0.05f * airy.Process(breath.Next(), f * 2.0f, 0.3f, kSampleRateF);
        out.Add(start + i, n.velocity * env.At(t, n.length) * s);
    }
}

void RenderBell(const Note& n, AudioBuffer& out) {
    const float f = MidiToHz(n.midi);
    // The bell isn't damped when the note's length ends; the length only slows the decay, and 0.5
    // s gives a decay time of 0.6 s.
    const float ring = 0.3f + 0.6f * n.length;
    // Rendered until the ring has fallen to 1 %, the last fifth faded so it never clicks.
    const long start = StartIndex(n), frames = Frames(ring * 4.6f);
    const long fadeFrom = frames * 4 / 5;
    // Multiplying by a constant for each sample follows exp(-t / ring) without an exp per sample.
    const float ampStep = std::exp(-1.0f / (ring * kSampleRateF));
    const float indexStep = std::exp(-1.0f / (0.18f * kSampleRateF));
    float amp = n.velocity, index = 2.2f;
    float carrier = 0, modulator = 0;
    for (long i = 0; i < frames; ++i) {
        // Frequency modulation: the modulator pushes the carrier's phase. The depth is in radians,
        // so it is divided by 2 pi to give turns; it falls from 2.5 towards 0.3, and a bright
        // strike settles into a nearly pure tone.
        const float m = SinTurns(modulator) * (index + 0.3f) / kTwoPi;
        float a = amp * std::fmin(1.0f, static_cast<float>(i) / (0.002f * kSampleRateF));
        if (i > fadeFrom)
            a *= static_cast<float>(frames - i) / static_cast<float>(frames - fadeFrom);
        out.Add(start + i, a * SinTurns(carrier + m));
        amp *= ampStep;
        index *= indexStep;
        carrier += f / kSampleRateF;
        // A ratio of 3.5 puts overtones between the whole multiples of f, which gives the metallic
        // ring.
        modulator += 3.5f * f / kSampleRateF;
        // Dropping whole turns keeps the phases small, so float precision holds over a long ring.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
    }
}

void RenderPluck(const Note& n, AudioBuffer& out) {
    const Envelope env{0.003f, 0.18f, 0.35f, 0.06f};
    Oscillator a(Wave::Saw), b(Wave::Saw);
    SvfFilter lp(SvfFilter::Mode::LowPass);
    const float f = MidiToHz(n.midi);
    const long start = StartIndex(n), frames = Frames(env.Length(n.length));
    for (long i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        // The second saw is 0.6 % sharp, so the pair beats slowly, about 2.6 times a second at 440
        // Hz.
        const float s = 0.5f * (a.Next(f, kSampleRateF) + b.Next(f * 1.006f, kSampleRateF));
        // Falls from 4000 Hz towards 500 Hz, so the note starts bright and darkens like a plucked
        // string.
        const float cutoff = 500.0f + 3500.0f * Decay(BlockTime(i), 0.09f);
        out.Add(start + i,
                n.velocity * env.At(t, n.length) * lp.Process(s, cutoff, 0.35f, kSampleRateF));
    }
}

void RenderBass(const Note& n, AudioBuffer& out) {
    const Envelope env{0.004f, 0.25f, 0.55f, 0.05f};
    Oscillator tri(Wave::Triangle), sub(Wave::Sine), edge(Wave::Square);
    OnePole tone;
    const float f = MidiToHz(n.midi);
    const long start = StartIndex(n), frames = Frames(env.Length(n.length));
    for (long i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        float s = 0.6f * tri.Next(f, kSampleRateF) + 0.4f * sub.Next(f * 0.5f, kSampleRateF);
        s += 0.12f * tone.Process(edge.Next(f, kSampleRateF), 900, kSampleRateF);
        out.Add(start + i, n.velocity * env.At(t, n.length) * s);
    }
}

void RenderPad(const Note& n, AudioBuffer& out) {
    const Envelope env{0.35f, 0.4f, 0.8f, 0.6f};
    Oscillator a(Wave::Saw), b(Wave::Saw), c(Wave::Triangle);
    SvfFilter lp(SvfFilter::Mode::LowPass);
    const float f = MidiToHz(n.midi);
    // Starting the saws apart keeps them from adding up in step at the start of the note.
    b.SetPhase(0.37f);
    const long start = StartIndex(n), frames = Frames(env.Length(n.length));
    for (long i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        float s = 0.35f * (a.Next(f * 0.997f, kSampleRateF) + b.Next(f * 1.004f, kSampleRateF));
        s += 0.3f * c.Next(f * 0.5f, kSampleRateF);
        // Sways between 400 and 1400 Hz once in 4 s, counted from the note's start, so chord notes
        // that begin together move together.
        const float cutoff = 900.0f + 500.0f * SinTurns(0.25f * BlockTime(i));
        out.Add(start + i,
                n.velocity * env.At(t, n.length) * lp.Process(s, cutoff, 0.1f, kSampleRateF));
    }
}

void RenderKick(const Note& n, AudioBuffer& out) {
    const long start = StartIndex(n), frames = Frames(0.35f);
    float phase = 0;
    for (long i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        const float f = 45.0f + 110.0f * Decay(t, 0.035f);
        // The pitch drops from 155 towards 45 Hz, so the phase has to be summed; the sine of f
        // times t would give wrong pitches while f moves. At about 20 turns in all it needs no
        // wrapping.
        phase += f / kSampleRateF;
        const float body = SinTurns(phase) * Decay(t, 0.13f);
        const float click = (t < 0.004f ? 1.0f - t / 0.004f : 0.0f) * 0.3f;
        out.Add(start + i, n.velocity * (body + click));
    }
}

void RenderSnare(const Note& n, AudioBuffer& out, uint32_t seed) {
    Noise noise(seed);
    SvfFilter bp(SvfFilter::Mode::BandPass);
    Oscillator tone(Wave::Triangle);
    const long start = StartIndex(n), frames = Frames(0.3f);
    for (long i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        const float snap = bp.Process(noise.Next(), 2200, 0.2f, kSampleRateF) * Decay(t, 0.07f);
        const float body =
            tone.Next(185.0f + 40.0f * Decay(t, 0.01f), kSampleRateF) * Decay(t, 0.045f);
        out.Add(start + i, n.velocity * (1.3f * snap + 0.5f * body));
    }
}

void RenderHat(const Note& n, AudioBuffer& out, uint32_t seed, float tau, float cutoff) {
    Noise noise(seed);
    SvfFilter hp(SvfFilter::Mode::HighPass);
    // At six tau the decay is down to about 0.25 %, so the cut is hardly heard. The closed hat
    // lasts 0.108 s and the open one 0.54 s.
    const long start = StartIndex(n), frames = Frames(tau * 6.0f);
    for (long i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRateF;
        out.Add(start + i, n.velocity * 0.6f *
                               hp.Process(noise.Next(), cutoff, 0.1f, kSampleRateF) *
                               Decay(t, tau));
    }
}

} // namespace

// Note 69 is 440 Hz and 12 semitones double it, so 81 gives 880; fractions of a semitone work too.
float MidiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

// The seed reaches just the snare, the hats and the shaker; hits given the same seed use the same
// noise.
void RenderNote(Instrument instrument, const Note& note, AudioBuffer& out, uint32_t seed) {
    switch (instrument) {
    case Instrument::Lead:
        return RenderLead(note, out);
    case Instrument::SoftLead:
        return RenderSoftLead(note, out);
    case Instrument::Bell:
        return RenderBell(note, out);
    case Instrument::Pluck:
        return RenderPluck(note, out);
    case Instrument::Bass:
        return RenderBass(note, out);
    case Instrument::Pad:
        return RenderPad(note, out);
    case Instrument::Kick:
        return RenderKick(note, out);
    case Instrument::Snare:
        return RenderSnare(note, out, seed);
    case Instrument::Hat:
        return RenderHat(note, out, seed, 0.018f, 7000);
    case Instrument::OpenHat:
        return RenderHat(note, out, seed, 0.09f, 6500);
    case Instrument::Shaker:
        return RenderHat(note, out, seed, 0.03f, 4500);
    }
}

} // namespace pawvane::synth

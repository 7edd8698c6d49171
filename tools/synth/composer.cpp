/*
 * Turns a style into timed notes, one track per voice, on a grid of sixteen bars of sixteen steps.
 * SongBuilder lays out the bars and converts scale degrees to MIDI pitches and steps to seconds.
 * The melody comes from a MelodyWriter whose generator, last note and direction carry over from
 * bar to bar, so the order of its calls decides the tune: an added or moved call changes the bars
 * written after it. The other voices make no random choices.
 */
#include "composer.h"

#include "noise.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pawvane::synth {

namespace {

constexpr int kStepsPerBar = 16;
constexpr int kBars = 16;
constexpr int kLow = -3; // melody range, in scale degrees from the tonic
constexpr int kHigh = 9;

struct MelodyNote {
    int step;   // from the start of its bar
    int length; // steps
    int degree; // scale degree from the tonic, any octave
};
using Bar = std::vector<MelodyNote>;

// In C++ % keeps the sign of the dividend, so the second step is needed below the tonic: -3 % 7 is
// -3, which becomes 4. The result is 0 to 6 and can index the scale.
int Mod7(int d) {
    return ((d % 7) + 7) % 7;
}

bool IsChordTone(int degree, int chord) {
    const int rel = Mod7(degree - chord);
    return rel == 0 || rel == 2 || rel == 4;
}

// Onsets and lengths of a rhythm string.
std::vector<std::pair<int, int>> Onsets(std::string_view rhythm) {
    std::vector<std::pair<int, int>> out;
    for (int s = 0; s < kStepsPerBar && s < static_cast<int>(rhythm.size()); ++s) {
        // A '-' with no note before it counts as silence. "x---x---x-x-x---" gives (0,4), (4,4),
        // (8,2), (10,2) and (12,4); a note is cut at the bar's end and can't be tied over.
        if (rhythm[static_cast<size_t>(s)] != 'x') continue;
        int len = 1;
        while (s + len < kStepsPerBar && s + len < static_cast<int>(rhythm.size()) &&
               rhythm[static_cast<size_t>(s + len)] == '-')
            ++len;
        out.emplace_back(s, len);
    }
    return out;
}

class MelodyWriter {
public:
    MelodyWriter(uint32_t seed, int low, int high) : rng_(seed), low_(low), high_(high) {}

    // A note on a beat (step 0, 4, 8 or 12) or at least four steps long takes a chord tone, and
    // the others mostly move by step. A cadence pins its last note to the chord tone nearest
    // `home`. The next choice starts from prev_, so it is updated after each note.
    Bar Write(std::string_view rhythm, int chord, bool cadence, int home) {
        Bar bar;
        const auto onsets = Onsets(rhythm);
        for (size_t k = 0; k < onsets.size(); ++k) {
            const auto [step, len] = onsets[k];
            const bool last = k + 1 == onsets.size();
            int d;
            if (cadence && last) {
                d = NearestChordTone(home, chord);
            } else if (step % 4 == 0 || len >= 4) {
                d = ChordToneNear(chord);
            } else {
                d = StepFrom();
            }
            bar.push_back({step, len, d});
            prev_ = d;
        }
        if (rng_.Below(4) == 0) up_ = !up_;
        return bar;
    }

    // The same melodic shape moved by `shift` degrees, kept inside the range.
    Bar Sequence(const Bar& motif, int shift) {
        Bar bar = motif;
        int lo = 1000, hi = -1000;
        for (const MelodyNote& n : bar) {
            lo = std::min(lo, n.degree + shift);
            hi = std::max(hi, n.degree + shift);
        }
        // Seven degrees are an octave, so this move keeps chord tones as chord tones. With a top
        // of 9, a motif reaching 6 and shifted by 5 would reach 11, so the shift becomes -2. An
        // empty bar meets neither test.
        if (hi > high_)
            shift -= 7;
        else if (lo < low_)
            shift += 7;
        for (MelodyNote& n : bar)
            n.degree += shift;
        if (!bar.empty()) prev_ = bar.back().degree;
        return bar;
    }

    // Carries on after `bar` as if it had just been written.
    void Resume(const Bar& bar) {
        if (!bar.empty()) prev_ = bar.back().degree;
    }

    void SetRange(int low, int high) {
        low_ = low;
        high_ = high;
        prev_ = std::clamp(prev_, low_, high_);
    }

private:
    int NearestChordTone(int target, int chord) const {
        int best = target;
        // Searches outwards with the lower side first, so a tie goes down: for target 4 and chord
        // 3, both 3 and 5 are one degree away and 3 is returned.
        for (int delta = 0; delta < 7; ++delta) {
            if (IsChordTone(target - delta, chord) && target - delta >= low_) return target - delta;
            if (IsChordTone(target + delta, chord) && target + delta <= high_)
                return target + delta;
        }
        return best;
    }

    int ChordToneNear(int chord) {
        // The chord tones nearest the last note, one above and one below; the contour picks.
        int above = prev_ + 1, below = prev_ - 1;
        while (!IsChordTone(above, chord))
            ++above;
        while (!IsChordTone(below, chord))
            --below;
        // The draw happens only when the last note fits the chord, so the chord affects how far
        // the generator advances.
        if (IsChordTone(prev_, chord) && rng_.Below(8) == 0) return prev_;
        bool goUp = up_;
        if (above > high_) goUp = false;
        if (below < low_) goUp = true;
        if (rng_.Below(6) == 0) goUp = !goUp;
        int d = goUp ? above : below;
        // The random turn above can point out of the range again, so the other candidate is taken,
        // and the clamp catches the case where both lie outside.
        if (d > high_ || d < low_) d = goUp ? below : above;
        return std::clamp(d, low_, high_);
    }

    // Moves one degree along the contour; a draw of 0 turns this one step round and a 1 makes it a
    // skip of two. At a limit the contour turns as well: from 9 with a top of 9, step 1 gives 10,
    // so up_ flips and the note is 8.
    int StepFrom() {
        int step = up_ ? 1 : -1;
        const uint32_t r = rng_.Below(10);
        if (r == 0)
            step = -step;
        else if (r == 1)
            step *= 2;
        int d = prev_ + step;
        if (d > high_ || d < low_) {
            up_ = !up_;
            d = prev_ - step;
        }
        return std::clamp(d, low_, high_);
    }

    Noise rng_;
    int low_, high_;
    int prev_ = 2;
    bool up_ = true;
};

// Integer division rounds towards zero, so negative degrees are lowered by 6 first to round down.
// With the default scale, degree -1 gives octave -1 and scale[6] = 11, so root 67 becomes 67 - 12
// + 11 = 66.
int DegreeToMidi(const SongStyle& s, int root, int degree) {
    const int octave = (degree >= 0 ? degree : degree - 6) / 7;
    return root + 12 * octave + s.scale[static_cast<size_t>(Mod7(degree))];
}

int ChordOfBar(const SongStyle& s, int bar) {
    const int phrase = bar / 4;
    const auto& chords = phrase == 2 ? s.bridge : s.verse;
    return chords[static_cast<size_t>(bar % 4)];
}

class SongBuilder {
public:
    explicit SongBuilder(const SongStyle& style) : s_(style), step_(60.0f / style.bpm / 4.0f) {}

    float StepTime(int bar, int step) const {
        // Counts from the start of the song, so rounding doesn't build up from note to note. With
        // swing 0.5 at 120 bpm, step 1 comes at 0.1875 s instead of 0.125 s.
        float t = static_cast<float>(bar * kStepsPerBar + step) * step_;
        if (step % 2 == 1) t += s_.swing * step_;
        return t;
    }

    Song Build() {
        Song song;
        song.seconds = static_cast<float>(kBars * kStepsPerBar) * step_;
        song.tracks.push_back(Melody());
        song.tracks.push_back(Bass());
        if (s_.pad) song.tracks.push_back(Pad());
        if (s_.arpeggio) song.tracks.push_back(Arpeggio());
        AddDrums(song);
        return song;
    }

private:
    Track Melody() {
        MelodyWriter w(s_.seed, kLow, kHigh);
        std::vector<Bar> bars(kBars);
        // A: motif, answer, the motif moved onto the third chord, half cadence.
        bars[0] = w.Write(s_.motif, ChordOfBar(s_, 0), false, 0);
        bars[1] = w.Write(s_.answer, ChordOfBar(s_, 1), false, 0);
        bars[2] = w.Sequence(bars[0], ChordOfBar(s_, 2) - ChordOfBar(s_, 0));
        bars[3] = w.Write(s_.cadence, ChordOfBar(s_, 3), true, 4);
        // A': the same three bars, then home to the tonic.
        for (int b = 4; b < 7; ++b)
            bars[static_cast<size_t>(b)] = bars[static_cast<size_t>(b - 4)];
        // Bars 4 to 6 were copied, not written, so the writer still stands at the end of bar 3.
        // This moves it to the end of bar 6, where the cadence has to join on.
        w.Resume(bars[6]);
        bars[7] = w.Write(s_.cadence, ChordOfBar(s_, 7), true, 0);
        // B: higher, over the bridge chords.
        w.SetRange(kLow + 2, kHigh + 2);
        bars[8] = w.Write(s_.bridgeMotif, ChordOfBar(s_, 8), false, 0);
        bars[9] = w.Write(s_.bridgeAnswer, ChordOfBar(s_, 9), false, 0);
        bars[10] = w.Sequence(bars[8], ChordOfBar(s_, 10) - ChordOfBar(s_, 8));
        bars[11] = w.Write(s_.cadence, ChordOfBar(s_, 11), true, 4);
        // A' again closes the loop.
        for (int b = 12; b < 16; ++b)
            bars[static_cast<size_t>(b)] = bars[static_cast<size_t>(b - 8)];

        Track t{s_.lead, s_.leadGain, {}, s_.echoBeats * 4 * step_, 0.32f, s_.echoMix};
        for (int b = 0; b < kBars; ++b) {
            for (const MelodyNote& n : bars[static_cast<size_t>(b)]) {
                const float start = StepTime(b, n.step);
                const float held = static_cast<float>(n.length) * step_ * 0.88f;
                const float accent = n.step % 8 == 0 ? 1.0f : 0.82f;
                t.notes.push_back({start, held,
                                   static_cast<float>(DegreeToMidi(s_, s_.leadRoot, n.degree)),
                                   accent});
            }
        }
        return t;
    }

    Track Bass() {
        Track t{Instrument::Bass, 0.55f, {}, 0, 0, 0};
        for (int b = 0; b < kBars; ++b) {
            const int chord = ChordOfBar(s_, b);
            // The last bar wraps to bar 0, so a 'b' there leads into the repeat of the loop.
            const int next = ChordOfBar(s_, (b + 1) % kBars);
            for (int st = 0; st < kStepsPerBar && st < static_cast<int>(s_.bass.size()); ++st) {
                const char c = s_.bass[static_cast<size_t>(st)];
                int degree;
                switch (c) {
                case 'R':
                    degree = chord;
                    break;
                case '3':
                    degree = chord + 2;
                    break;
                case '5':
                    degree = chord + 4;
                    break;
                case 'O':
                    degree = chord + 7;
                    break;
                case 'b':
                    degree = next - 1;
                    break;
                default:
                    continue;
                }
                int len = 1;
                while (st + len < kStepsPerBar && s_.bass[static_cast<size_t>(st + len)] == '-')
                    ++len;
                // Keep the bass in its octave: chord roots above the fifth degree go down.
                if (Mod7(chord) >= 5 && c != 'b') degree -= 7;
                t.notes.push_back({StepTime(b, st), static_cast<float>(len) * step_ * 0.9f,
                                   static_cast<float>(DegreeToMidi(s_, s_.bassRoot, degree)),
                                   st % 4 == 0 ? 1.0f : 0.8f});
            }
        }
        return t;
    }

    Track Pad() {
        Track t{Instrument::Pad, 0.16f, {}, 0, 0, 0};
        for (int b = 0; b < kBars; ++b) {
            const int chord = ChordOfBar(s_, b);
            for (int tone : {0, 2, 4}) {
                int degree = chord + tone;
                if (degree > 6) degree -= 7;
                t.notes.push_back({StepTime(b, 0), static_cast<float>(kStepsPerBar) * step_ * 0.95f,
                                   static_cast<float>(DegreeToMidi(s_, s_.leadRoot - 12, degree)),
                                   0.8f});
            }
        }
        return t;
    }

    Track Arpeggio() {
        Track t{Instrument::Bell, 0.16f, {}, 3 * step_, 0.35f, 0.3f};
        static constexpr int kShape[8] = {0, 2, 4, 7, 4, 2, 0, 2};
        for (int b = 0; b < kBars; ++b) {
            const int chord = ChordOfBar(s_, b);
            // Eighths fall on even steps, which StepTime doesn't swing. The -7 sets the figure an
            // octave lower, so for chord 0 it climbs -7, -5, -3, 0 and comes back.
            for (int i = 0; i < 8; ++i)
                t.notes.push_back(
                    {StepTime(b, 2 * i), step_ * 1.5f,
                     static_cast<float>(DegreeToMidi(s_, s_.leadRoot, chord + kShape[i] - 7)),
                     i % 4 == 0 ? 0.9f : 0.6f});
        }
        return t;
    }

    void Hits(Track& t, std::string_view pattern, int bar) {
        for (int st = 0; st < kStepsPerBar && st < static_cast<int>(pattern.size()); ++st) {
            const char c = pattern[static_cast<size_t>(st)];
            if (c != 'x' && c != 'o') continue;
            // Pitch 60 and the length have no effect on the kick, snare and hat renderers, which
            // read only start and velocity.
            t.notes.push_back({StepTime(bar, st), step_, 60, c == 'x' ? 1.0f : 0.5f});
        }
    }

    void AddDrums(Song& song) {
        Track kick{Instrument::Kick, 0.55f * s_.drumGain, {}, 0, 0, 0};
        Track snare{Instrument::Snare, 0.42f * s_.drumGain, {}, 0, 0, 0};
        Track hat{s_.hatVoice, 0.28f * s_.drumGain, {}, 0, 0, 0};
        Track crash{Instrument::OpenHat, 0.22f * s_.drumGain, {}, 0, 0, 0};
        for (int b = 0; b < kBars; ++b) {
            Hits(kick, s_.kick, b);
            Hits(snare, b % 4 == 3 ? s_.fill : s_.snare, b);
            Hits(hat, s_.hat, b);
            if (b % 4 == 0) crash.notes.push_back({StepTime(b, 0), step_, 60, 1.0f});
        }
        // Pointers let the tracks be moved, as a list of Track values would hold copies. A voice
        // whose pattern has no hits adds no track.
        for (Track* t : {&kick, &snare, &hat, &crash})
            if (!t->notes.empty()) song.tracks.push_back(std::move(*t));
    }

    const SongStyle& s_;
    float step_;
};

} // namespace

Song ComposeSong(const SongStyle& style) {
    return SongBuilder(style).Build();
}

} // namespace pawvane::synth

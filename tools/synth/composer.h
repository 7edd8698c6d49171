// Writes a sixteen-bar loop from a style: a melody over a bass line, drums and chords.
//
// The form is A A' B A': the A phrase states a one-bar motif, answers it, repeats the motif
// moved onto the third bar's chord (a sequence) and ends on a half cadence; A' repeats it and
// comes home to the tonic; B climbs higher over the bridge chords. Pitches follow simple rules
// that keep a tune singable: chord tones on the beats, steps between them, a range of about an
// octave and a half, and leaps only now and then. A seeded generator makes the choices, so a
// style always gives the same tune.
//
// Patterns are strings of sixteen steps (sixteenth notes) per bar:
//   rhythm  'x' a note starts, '-' it is held, '.' silence
//   bass    'R' chord root, '3' third, '5' fifth, 'O' root an octave up, 'b' a step below the
//           next bar's root (a walk into it), '-' held, '.' silence
//   drums   'x' a hit, 'o' a soft hit, '.' nothing
#pragma once

#include "instrument.h"
#include "song.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace pawvane::synth {

struct SongStyle {
    float bpm = 120;
    int bassRoot = 43; // MIDI note of the tonic in the bass octave
    int leadRoot = 67; // MIDI note of the tonic the melody centres on
    std::array<int, 7> scale = {0, 2, 4, 5, 7, 9, 11}; // semitones of the seven degrees
    std::array<int, 4> verse = {0, 4, 5, 3};           // chord degree per bar (A phrases)
    std::array<int, 4> bridge = {3, 4, 2, 5};          // chord degree per bar (B phrase)
    Instrument lead = Instrument::Lead;
    float leadGain = 0.5f;
    std::string_view motif = "x---x---x-x-x---";
    std::string_view answer = "x-x-x---x-------";
    std::string_view bridgeMotif = "x-x-x-x-x---x---";
    std::string_view bridgeAnswer = "x---x---x---x---";
    std::string_view cadence = "x---x---x-------";
    std::string_view bass = "R---5---R---5---";
    std::string_view kick = "x...x...x...x...";
    std::string_view snare = "....x.......x...";
    std::string_view fill = "....x.......x.xx"; // snare of the last bar of each phrase
    std::string_view hat = "x.x.x.x.x.x.x.x.";
    Instrument hatVoice = Instrument::Hat;
    float drumGain = 1;
    bool pad = true;
    bool arpeggio = false; // bell arpeggio of the chord in eighths
    float swing = 0;       // 0..0.5 of a sixteenth: off-beat sixteenths come late
    float echoBeats = 0.75f;
    float echoMix = 0.25f;
    uint32_t seed = 1;
};

Song ComposeSong(const SongStyle& style);

} // namespace pawvane::synth

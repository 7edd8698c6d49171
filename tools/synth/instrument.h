// The voices of the music: each renders one note into a buffer.
//
//   Lead      pulse wave with a little vibrato: the bright tune of the day maps
//   SoftLead  sine and triangle, slow attack, vibrato: a flute for the night
//   Bell      two-operator FM with a falling index: the lobby's and the sky's chime
//   Pluck     saw through a closing low-pass: a short, funky lead
//   Bass      triangle with a sine below it, plucked
//   Pad       two detuned saws behind a low-pass, slow in, slow out
//   Kick, Snare, Hat, OpenHat, Shaker   the drum kit, noise and swept sines
#pragma once

#include "audio_buffer.h"

#include <cstdint>

namespace pawvane::synth {

enum class Instrument { Lead, SoftLead, Bell, Pluck, Bass, Pad, Kick, Snare, Hat, OpenHat, Shaker };

struct Note {
    float start = 0;    // seconds
    float length = 0;   // seconds held
    float midi = 60;    // pitch as a MIDI note number (69 = A 440 Hz)
    float velocity = 1; // 0..1
};

float MidiToHz(float midi);

// Adds the note into `out`. `seed` varies the noise of drums from hit to hit, deterministically.
void RenderNote(Instrument instrument, const Note& note, AudioBuffer& out, uint32_t seed);

} // namespace pawvane::synth

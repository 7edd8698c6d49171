// A tiny sequencer: tracks of timed notes, each played by one instrument, mixed into a loop.
#pragma once

#include "audio_buffer.h"
#include "instrument.h"

#include <vector>

namespace pawvane::synth {

struct Track {
    Instrument instrument = Instrument::Lead;
    float gain = 1;
    std::vector<Note> notes;
    // Feedback echo on this track only (0 mix: none).
    float echoDelay = 0;
    float echoFeedback = 0;
    float echoMix = 0;
};

struct Song {
    float seconds = 0; // loop length
    std::vector<Track> tracks;
};

// Renders every track into a looping buffer of the song's length, adds them, rounds the peaks
// and normalises the loop to a comfortable level below full scale.
AudioBuffer RenderSong(const Song& song);

} // namespace pawvane::synth

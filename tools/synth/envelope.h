// Attack-decay-sustain-release envelope, evaluated at a time since the note began.
#pragma once

namespace pawvane::synth {

struct Envelope {
    float attack = 0.005f; // seconds from 0 to 1
    float decay = 0.1f;    // seconds from 1 to sustain
    float sustain = 0.7f;  // level held while the note is down
    float release = 0.05f; // seconds from the level at note-off to 0

    // Level at `t` seconds after note-on for a note held `held` seconds.
    float At(float t, float held) const;
    // Seconds the note sounds in all, release included.
    float Length(float held) const { return held + release; }
};

// Exponential decay from 1, falling to 1/e after `tau` seconds.
float Decay(float t, float tau);

} // namespace pawvane::synth

/*
 * Mixes each track in a buffer of its own, so its echo stays off the others.
 */
#include "song.h"

namespace pawvane::synth {

AudioBuffer RenderSong(const Song& song) {
    AudioBuffer mix(song.seconds, true);
    // Runs on across tracks: adding a note shifts every later seed.
    uint32_t seed = 1;
    for (const Track& track : song.tracks) {
        AudioBuffer part(song.seconds, true);
        for (const Note& note : track.notes)
            RenderNote(track.instrument, note, part, ++seed);
        if (track.echoMix > 0) part.Echo(track.echoDelay, track.echoFeedback, track.echoMix);
        mix.Mix(part, track.gain);
    }
    mix.SoftClip(1.2f);
    mix.Normalize(0.8f);
    return mix;
}

} // namespace pawvane::synth

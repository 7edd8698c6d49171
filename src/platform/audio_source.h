// A sound emitter on an object: one clip that plays, pauses, resumes and stops, plus one-shots
// that overlap each other and the clip.
//
// Plain state that an audio output reads every frame and advances (Advance): the headless
// output (HeadlessAudioOutput) only keeps the times, the window's output mixes the samples.
// Playing a source whose object is inactive, or that is disabled, does nothing (and is logged),
// and disabling a source stops it, as in the editor engines game code is written for.
//
// Playback runs in real time: the time scale does not slow sounds (pitch does).
#pragma once

#include "audio_clip.h"
#include "component.h"
#include "live_registry.h"

#include <cstdint>
#include <vector>

namespace pawvane {

class AudioSource : public Component {
public:
    struct OneShot {
        AudioClip clip;
        float volumeScale = 1;
        float time = 0;  // seconds played
        uint64_t id = 0; // unique over the process, rising: tells new one-shots apart
    };

    AudioClip clip;
    float volume = 1; // 0..1
    float pitch = 1;  // playback rate; also scales how fast time advances
    bool loop = false;
    bool mute = false; // plays on, silently
    bool playOnAwake = false;

    // Plays the clip from its start (restarting it if it was playing, resuming nothing).
    void Play();
    // Holds the clip and every one-shot where they are.
    void Pause();
    // Continues what Pause held.
    void UnPause();
    // Ends the clip and cuts every one-shot.
    void Stop();
    // Plays `oneShot` once on top of whatever this source plays; the clip field is untouched.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    // The clip is playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Anything audible: the clip or a one-shot, not paused.
    bool isSounding() const { return !paused_ && (playing_ || !oneShots_.empty()); }
    float time() const { return time_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // Set on every Play from the same rising counter as the one-shot ids, so an output can tell
    // a restart of the same clip from a long play, and new plays from ones it has seen.
    uint64_t playId() const { return playId_; }

    // Moves playback on by `seconds` of real time (times pitch): a clip that is not looping stops
    // at its end, a looping one wraps, finished one-shots are dropped. Does not allocate.
    void Advance(float seconds);

    // The enabled sources of an engine, in the order they were enabled.
    static void SourcesOf(const Engine& engine, std::vector<AudioSource*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LiveRegistry<AudioSource>;
    bool CanPlay(const char* what) const;

    std::vector<OneShot> oneShots_;
    float time_ = 0;
    uint64_t playId_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    size_t registryIndex_ = LiveRegistry<AudioSource>::kNotListed;
};

} // namespace pawvane

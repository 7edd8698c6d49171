/*
 * Holds the playback state of one clip and its overlapping one-shots. Play and PlayOneShot start
 * sounds, Advance moves their times on and retires the finished ones, and a single pause flag
 * holds them all. Enabling lists the source in the live registry, through which SourcesOf finds
 * it.
 */
#include "audio_source.h"

#include "engine.h"
#include "log.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

namespace {
// Shared by all sources and starting at 1, so a playId of 0 means that Play has never gone
// through.
uint64_t g_nextPlayId = 1;
} // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    PV_LOG_WARN("%s on the disabled or inactive audio source of '%s' ignored", what,
                gameObject().name.c_str());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    paused_ = false;
    time_ = 0;
    playId_ = g_nextPlayId++;
    // With an empty clip Play still takes a new id, rewinds and lifts a pause, but nothing plays;
    // running one-shots are kept.
    playing_ = !clip.empty();
}

void AudioSource::Pause() {
    // Pausing an idle source leaves it unpaused, so a one-shot started later is not held back.
    paused_ = playing_ || !oneShots_.empty();
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (oneShot.empty() || !CanPlay("PlayOneShot")) return;
    // A pause is not lifted here: a one-shot added to a paused source waits at time 0 until
    // UnPause or Play.
    oneShots_.push_back({oneShot, volumeScale, 0, g_nextPlayId++});
}

void AudioSource::Advance(float seconds) {
    if (paused_ || seconds <= 0) return;
    // A negative pitch counts as 0, so time stands still instead of running backwards.
    const float step = seconds * std::max(0.0f, pitch);
    if (playing_) {
        time_ += step;
        if (clip.length > 0 && time_ >= clip.length) {
            if (loop) {
                // Keeps the overshoot: in a 2 s clip, 1.9 s plus a 0.3 s step wraps to 0.2 s. A
                // step longer than the clip wraps as well.
                time_ = std::fmod(time_, clip.length);
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (OneShot& s : oneShots_)
        s.time += step;
    std::erase_if(oneShots_,
                  [](const OneShot& s) { return s.clip.length > 0 && s.time >= s.clip.length; });
}

void AudioSource::OnEnable() {
    LiveRegistry<AudioSource>::Add(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    LiveRegistry<AudioSource>::Remove(*this);
}

void AudioSource::SourcesOf(const Engine& engine, std::vector<AudioSource*>& out) {
    LiveRegistry<AudioSource>::ItemsOf(engine, out);
}

} // namespace pawvane

/*
 * Each frame the volume moves one bounded step toward a target taken from the particle rate, and
 * the source is then started or stopped to match the result.
 */
#include "speed_lines_sound.h"

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "sound_manager.h"

#include <algorithm>

namespace pawvane {

float SpeedLinesSound::TargetVolume() const {
    const SoundManager* sound = SoundManager::instance;
    if (!lines || !lines->isPlaying() || engine().time.timeScale <= 0 ||
        (sound && !sound->bSoundEnabled) || fullRate <= 0)
        return 0;
    // With the defaults, a rate of 15 gives 0.5 * 15 / 30 = 0.25; rates above fullRate stay at
    // loudest.
    return loudest * std::clamp(lines->currentRate() / fullRate, 0.0f, 1.0f);
}

void SpeedLinesSound::Update() {
    if (!source || source->clip.empty()) return;
    const float target = TargetVolume();
    // Eased in real time, so that a pause fades the wind out rather than freezing it.
    const float step =
        fadeSeconds > 0 ? engine().time.unscaledDeltaTime * loudest / fadeSeconds : loudest;
    // Bounding by the target prevents overshoot, so a fade-out ends on exactly 0 and the stop
    // below is reached.
    source->volume = target > source->volume ? std::min(target, source->volume + step)
                                             : std::max(target, source->volume - step);
    if (source->volume > 0 && !source->isPlaying() && source->isActiveAndEnabled()) {
        source->Play();
    } else if (source->volume <= 0 && source->isPlaying()) {
        source->Stop();
    }
}

} // namespace pawvane

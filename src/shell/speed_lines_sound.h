// The sound of the combo's speed lines: a looping rush of wind on its own source that plays while
// the lines stream, louder the more of them there are (the run sets their rate from the combo),
// and fades away when they stop, while the run is paused (time stands still) and while effects
// are switched off. It only listens to the particle system: nothing of the run reads it.
#pragma once

#include "platform/component.h"

namespace pawvane {

class AudioSource;
class ParticleSystem;

class SpeedLinesSound : public Component {
public:
    // ---- scene-set ---------------------------------------------------------------------------
    ParticleSystem* lines = nullptr;
    AudioSource* source = nullptr; // its clip the looping wind
    float fullRate = 30;  // lines per second at which the wind is at its loudest (a combo of 10)
    float loudest = 0.5f; // the source's volume then
    float fadeSeconds = 0.4f;

    // The volume the wind is heading for this frame.
    float TargetVolume() const;

protected:
    void Update() override;
};

} // namespace pawvane

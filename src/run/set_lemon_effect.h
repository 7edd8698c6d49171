// A particle effect of the HUD that a scene event plays.
#pragma once

#include "platform/component.h"

namespace pawvane {

class ParticleSystem;

class SetLemonEffect : public Component {
public:
    ParticleSystem* ps_ = nullptr;

    void ParticlePlay();

protected:
    void OnEnable() override;
};

} // namespace pawvane

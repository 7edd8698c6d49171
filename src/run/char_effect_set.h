// On a cat model's effect objects: hands the skill particles (or, on an object without particles,
// the shield bubble) and the bubble's pop tween to the runner once it starts. The yoga cat's
// effect objects hide themselves.
#pragma once

#include "platform/component.h"

namespace pawvane {

class GameObject;
class ParticleSystem;
class TweenScale;

class CharEffectSet : public Component {
public:
    ParticleSystem* p_System = nullptr;
    GameObject* shield_ = nullptr;  // scene-set
    TweenScale* t_sclale = nullptr; // scene-set

protected:
    void Start() override;
};

} // namespace pawvane

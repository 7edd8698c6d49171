// HazardMover: moves the separately moving part of a weaving or charging block (the object that
// carries GhostScripts) once the block's animation has started, so the hazard really crosses the
// lanes or runs at the runner, also without a renderer. Each time the block is shown again its
// part comes back to its rest place, visible.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace pawvane {

class Animator;
class GameObject;

enum class HazardMotion { Weave, Charge };

class HazardMover : public Component {
public:
    GameObject* part = nullptr; // scene-set: the moving part
    HazardMotion motion = HazardMotion::Weave;
    float amplitude = 3;    // Weave: lane offset reached either side
    float frequency = 0.5f; // Weave: full swings per second
    float speed = 12;       // Charge: units per second toward the runner
    Animator* anim_ = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Vector3 rest_{};
    float phase_ = 0;
};

} // namespace pawvane

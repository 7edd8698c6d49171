/*
 * Offsets the part from the rest place read once in Awake, so repeated showings do not add up to a
 * drift.
 */
#include "hazard_mover.h"

#include "platform/animator.h"
#include "platform/engine.h"

#include <cmath>

namespace pawvane {

void HazardMover::Awake() {
    if (!anim_) anim_ = gameObject().GetComponent<Animator>();
    if (part) rest_ = part->transform().localPosition;
}

void HazardMover::OnEnable() {
    phase_ = 0;
    if (!part) return;
    part->transform().localPosition = rest_;
    part->SetActive(true);
}

void HazardMover::Update() {
    if (!part || !anim_ || !anim_->GetBool("Play")) return;
    const float dt = engine().time.deltaTime;
    Vector3& p = part->transform().localPosition;
    if (motion == HazardMotion::Weave) {
        // At frequency 0.5 and amplitude 3, x is 3 above rest after 0.5 s, back at 1 s and 3 below
        // at 1.5 s.
        phase_ += dt * frequency * 2 * mathf::Pi;
        p.x = rest_.x + amplitude * std::sin(phase_);
    } else {
        p.z -= speed * dt;
    }
}

} // namespace pawvane

/*
 * Keeps the physics world in step with a collider's life: Awake adds it, OnEnable joins, OnDisable
 * leaves, OnDestroy removes.
 */
#include "box_collider.h"

#include "engine.h"

namespace pawvane {

Bounds Collider::bounds() const {
    return BoundsAt(transform());
}

void Collider::Awake() {
    engine().physics().Add(*this);
}
void Collider::OnEnable() {
    engine().physics().Join(*this);
}
void Collider::OnDisable() {
    engine().physics().Leave(*this);
}
void Collider::OnDestroy() {
    engine().physics().Remove(*this);
}

} // namespace pawvane

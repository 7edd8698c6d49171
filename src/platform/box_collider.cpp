#include "box_collider.h"

#include "engine.h"

namespace pawvane {

Bounds Collider::bounds() const {
    return BoundsAt(transform());
}

Bounds Collider::BoundsAt(const Transform& t) const {
    const Vector3 scale = t.lossyScale();
    const Vector3 mid = t.position() + Vector3::Scale(center, scale);
    const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    const Vector3 ext{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return {mid - ext, mid + ext};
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

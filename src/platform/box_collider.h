// A box trigger volume on an object. The physics world reports when two enabled volumes start
// and stop overlapping (OnTriggerEnter / OnTriggerExit on every component of both objects).
//
// The box is the object's world position plus `center`, sized `size`, both scaled by the
// object's world scale; rotation is not applied (volumes on this track are axis-aligned).
// Disabling a volume, or deactivating its object, ends its contacts without an exit.
#pragma once

#include "component.h"
#include "math.h"
#include "prefetch.h"
#include "transform.h"

#include <cmath>
#include <cstdint>

namespace pawvane {

struct Bounds {
    Vector3 min, max;
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

class Collider : public Component {
public:
    Vector3 center{};
    Vector3 size{1, 1, 1};

    Bounds bounds() const;
    uint32_t id() const { return id_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    // The box on `t`, this collider's transform (the world passes it, not to read it here).
    // Inline: a physics step makes one per enabled volume.
    Bounds BoundsAt(const Transform& t) const {
        const Matrix34& world = t.World();
        const Vector3 scale = t.WorldScale();
        const Vector3 mid = world.origin + Vector3::Scale(center, scale);
        const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
        const Vector3 ext{std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
        return {mid - ext, mid + ext};
    }
    // Asks for what BoundsAt reads of this collider.
    void PrefetchShape() const { PrefetchBytes(&center, sizeof(center) + sizeof(size)); }
    uint32_t id_ = 0;      // creation order, from 1; 0 outside the world
    uint32_t slot_ = 0;    // the world's index of its enabled flag
    bool inSweep_ = false; // in the physics world's sweep, or joining it at the next step
};

using BoxCollider = Collider;

} // namespace pawvane

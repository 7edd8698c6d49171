#include "procedural_motion.h"

#include "platform/animator.h"
#include "platform/transform.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pawvane::render {
namespace {

constexpr float kJumpSeconds = 0.3f, kSkillSeconds = 0.5f, kKnockOutSeconds = 0.7f;
constexpr float kStumbleSeconds = 0.45f, kFlashSeconds = 0.25f;
// Turned over about its feet, a cat of the run (about 1.2 units tall) would sink into the road:
// lifted by this much it lies on its back on top of it (or of its cart).
constexpr float kOnItsBack = 1.1f;

// Where the animator's entry is, or would go, in states sorted by animator.
template <class States> auto SlotOf(States& states, const Animator* a) {
    return std::lower_bound(
        states.begin(), states.end(), a,
        [](const auto& entry, const Animator* key) { return std::less<>{}(entry.first, key); });
}

Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

Matrix34 ProceduralMotion::Inverse(const Matrix34& m) {
    // Rows of the inverse of the linear part are the cofactor columns over the determinant.
    const Vector3 r0 = Cross(m.y, m.z), r1 = Cross(m.z, m.x), r2 = Cross(m.x, m.y);
    const float det = m.x.x * r0.x + m.x.y * r0.y + m.x.z * r0.z;
    // A flattened object has no inverse; a default matrix is returned instead of dividing by
    // almost zero.
    if (std::fabs(det) < 1e-12f) return Matrix34{};
    const float k = 1.0f / det;
    Matrix34 inv;
    inv.x = Vector3{r0.x, r1.x, r2.x} * k;
    inv.y = Vector3{r0.y, r1.y, r2.y} * k;
    inv.z = Vector3{r0.z, r1.z, r2.z} * k;
    // Uses the axes just set, so it must follow them; it makes the inverse bring m's origin back
    // to zero.
    inv.origin = -inv.TransformVector(m.origin);
    return inv;
}

Matrix34 ProceduralMotion::WorldMotion(const Matrix34& object, const Pose& pose) {
    // Read from the right: into the object's frame, through the pose, back to the world.
    return object * Matrix34::TRS(pose.offset, pose.eulerDegrees, pose.scale) * Inverse(object);
}

ProceduralMotion::Pose ProceduralMotion::Evaluate(const Animator& a, const State& s) {
    Pose p;
    const float t = s.clock * std::max(0.0f, a.speed);
    if (s.dead >= 0) {
        // Thrown up, a half turn and a roll on the way, then belly up and squashed flat.
        const float f = mathf::Clamp01(s.dead / kKnockOutSeconds);
        p.offset.y = 0.9f * std::sin(f * mathf::Pi) + kOnItsBack * f * f;
        p.eulerDegrees.y = 180 * f;
        p.eulerDegrees.z = 180 * f * f;
        if (f >= 1) p.scale = {1.15f, 0.8f + 0.05f * std::sin(s.dead * 6), 1.15f};
        return p;
    }
    // Caught by a hole (it holds its object like a trap) and dropping out of the world.
    const float depth = -a.transform().position().y;
    if (a.GetBool("Trap") && depth > 0.05f) {
        p.eulerDegrees.x = 240 * mathf::Clamp01(depth / 3);
        p.scale = Vector3{1, 1, 1} * (1 - 0.4f * mathf::Clamp01(depth / 5));
        return p;
    }
    const bool fast = a.GetBool("LoopAnim");
    const float stride = t * (fast ? 16.0f : 11.0f);
    p.offset.y = (fast ? 0.08f : 0.06f) * std::fabs(std::sin(stride));
    p.eulerDegrees.x = 4 * std::sin(2 * stride);
    p.eulerDegrees.z = 3 * std::sin(stride);
    if (a.GetBool("Play") || a.GetBool("Loop")) p.offset.y += 0.15f * (1 + std::sin(t * 4));
    if (s.jump < kJumpSeconds) {
        const float f = s.jump / kJumpSeconds;
        p.eulerDegrees.z = -s.jumpSide * 18 * std::sin(f * mathf::Pi);
        p.offset.y += 0.35f * std::sin(f * mathf::Pi);
        p.offset.x -= s.jumpSide * 0.15f * std::sin(f * mathf::Pi); // trailing the move a little
    }
    if (s.skill < kSkillSeconds) {
        const float f = s.skill / kSkillSeconds;
        p.eulerDegrees.y = 360 * f;
        p.offset.y += 0.5f * std::sin(f * mathf::Pi);
    }
    if (a.GetBool("Hit")) {
        p.flash = 1 - mathf::Clamp01(s.hit / kFlashSeconds);
        if (s.hit < kStumbleSeconds) {
            const float f = s.hit / kStumbleSeconds;
            p.eulerDegrees.x += 28 * std::sin(f * mathf::Pi);
            p.offset.y -= 0.12f * std::sin(f * mathf::Pi);
        } else {
            p.eulerDegrees.x -= 14;
        }
        p.offset.x += 0.05f * std::sin(t * 60);
    }
    if (a.GetBool("Trap")) {
        p.eulerDegrees.z += 12 * std::sin(t * 24);
        p.eulerDegrees.x += 8 * std::sin(t * 12);
        p.offset.y += 0.08f * std::fabs(std::sin(t * 12));
        p.scale = {1.1f, 0.85f, 1.1f};
    }
    return p;
}

Vector2 ProceduralMotion::CameraShake() const {
    if (shakeAge_ >= kShakeSeconds) return {};
    const float amplitude = 0.22f * std::exp(-9 * shakeAge_);
    return {amplitude * std::sin(shakeAge_ * 55), 0.6f * amplitude * std::sin(shakeAge_ * 71 + 1)};
}

void ProceduralMotion::Update(const std::vector<Animator*>& animators, float dt) {
    shakeAge_ += dt;
    for (auto& [animator, state] : states_)
        state.seen = false;
    for (Animator* a : animators) {
        if (!a || !a->enabled()) continue;
        auto it = SlotOf(states_, a);
        if (it == states_.end() || it->first != a) it = states_.insert(it, Entry{a, State{}});
        State& s = it->second;
        s.seen = true;
        s.clock += dt;
        s.jump += dt;
        s.skill += dt;
        if (s.dead >= 0) s.dead += dt;
        if (a->ConsumeTrigger("LJ")) {
            s.jump = 0;
            s.jumpSide = -1;
        }
        if (a->ConsumeTrigger("RJ")) {
            s.jump = 0;
            s.jumpSide = 1;
        }
        if (a->ConsumeTrigger("SkillStart")) s.skill = 0;
        if (a->ConsumeTrigger("SkillEnd")) s.skill = 1e9f;
        if (a->ConsumeTrigger("Dead") && s.dead < 0) s.dead = 0;
        const bool hit = a->GetBool("Hit");
        s.hit = hit && !s.wasHit ? 0 : s.hit + dt;
        if (hit && !s.wasHit) shakeAge_ = 0;
        s.wasHit = hit;
        s.pose = Evaluate(*a, s);
    }
    std::erase_if(states_, [](const auto& entry) { return !entry.second.seen; });
}

ProceduralMotion::Pose ProceduralMotion::PoseOf(const Animator& a) const {
    const auto it = SlotOf(states_, &a);
    return it == states_.end() || it->first != &a ? Pose{} : it->second.pose;
}

} // namespace pawvane::render

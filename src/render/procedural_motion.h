// Animator parameters turned into motion, since our models have no skeletons: each animator's
// object is moved, in its own frame, by a small offset worked out from its parameters.
//
//   "LJ" / "RJ" (triggers)   lean into the lane jump and hop, 0.3 s
//   "Hit" (bool)             stumble: a pitch forward and a dip as it turns on (0.45 s), then
//                            tipped back and shaking while it stays on; a white flash as it
//                            lands, and the camera shake
//   "Trap" (bool)            struggle: tugging up and down, wobbling side to side, squashed
//   "Dead" (trigger)         knocked out: thrown up, turning, landing on its back, 0.7 s
//   "Trap" below the ground  falling into a hole: tumbling forward as it drops
//   "SkillStart" (trigger)   a spin and a bounce, 0.5 s
//   "LoopAnim" (bool)        a faster, higher running bob (a lasting skill, a cart's wheels)
//   "Play" / "Loop" (bool)   obstacles and props: bobbing while set
//   any animator             a run cycle at `speed`: bob, nod and sway
//
// Triggers are consumed when their motion starts (Animator::ConsumeTrigger), as the animator's
// contract has it. Motion runs in game time, so it freezes with a paused run.
#pragma once

#include "platform/transform.h"

#include <utility>
#include <vector>

namespace pawvane {
class Animator;
}

namespace pawvane::render {

class ProceduralMotion {
public:
    struct Pose {
        Vector3 offset; // local units
        Vector3 eulerDegrees;
        Vector3 scale{1, 1, 1};
        float flash = 0; // 1 as a hit lands, fading: the renderer lights the model up white
    };

    ProceduralMotion() { states_.reserve(kRoom); }

    // Advances every listed animator by `dt` game seconds.
    void Update(const std::vector<Animator*>& animators, float dt);
    // The pose of an animator this frame (rest for one not seen).
    Pose PoseOf(const Animator& a) const;
    // The world matrix that moves everything under the animator's object by its pose:
    // object * pose * object^-1.
    static Matrix34 WorldMotion(const Matrix34& object, const Pose& pose);
    static Matrix34 Inverse(const Matrix34& m);
    // The camera shake of the latest hit: how far the camera is thrown this frame, in units
    // along its own x and y; decays to nothing in kShakeSeconds.
    Vector2 CameraShake() const;
    static constexpr float kShakeSeconds = 0.45f;

private:
    struct State {
        float clock = 0;    // game seconds seen
        float jump = 1e9f;  // seconds since the last lane jump
        float jumpSide = 0; // -1 left, +1 right
        float skill = 1e9f; // seconds since a one-shot skill started
        float dead = -1;    // seconds since death, -1 alive
        float hit = 1e9f;   // seconds since "Hit" turned on
        bool wasHit = false;
        bool seen = false;
        Pose pose;
    };
    using Entry = std::pair<const Animator*, State>;
    static Pose Evaluate(const Animator& a, const State& s);

    // Sorted by animator. A vector, not a map: animators come and go as the track's chunks are
    // shown, and a vector keeps its room, so a steady frame allocates nothing. Its room is given
    // once, well above the 25 or so animators a run holds, so that it is not grown in a frame the
    // track happens to show more of them than ever before.
    static constexpr size_t kRoom = 512;
    std::vector<Entry> states_;
    float shakeAge_ = 1e9f; // seconds since the latest hit began
};

} // namespace pawvane::render

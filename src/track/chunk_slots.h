// ChunkSlots: on every track chunk, the chunk's obstacle slots, stepped together. A slot's
// per-step work (the approach animation, the magnet) only happens within ObstacleChecker::
// kReach of the runner, and on a long ring most chunks are far beyond it: one distance per chunk
// tells, and the slots of a far chunk are not visited at all. The slots of a near chunk step in
// the order they joined (their creation order), at the chunk's place in the engine's step, which
// is where their own callbacks would come: nothing else between a chunk and its slots has a
// fixed step.
//
// The test is exact, not a guess: `reach_` bounds every slot's distance from the chunk's
// `center`, measured from the slots' world positions, so a chunk whose center is farther than
// kReach + reach_ from the runner has no slot within kReach (by the triangle inequality; kSlack
// covers the rounding of the floats). The center moves with the chunk and only the slots move
// below it (its anchors stay where the chunk was built with them); a slot that moves itself
// tells its chunk: Remeasure when it is put back on its anchor, SlotMoved when the magnet pulls
// it. Code that moves a slot any other way must call Remeasure.
//
// Lifetime: a slot joins in its Awake and leaves in its OnDestroy; the chunk, in its OnDestroy,
// lets go of the slots it still holds. Slots live below their chunk, so neither outlives the
// other in a running scene.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

#include <vector>

namespace pawvane {

class ObstacleChecker;

class ChunkSlots : public Component {
public:
    // Beyond the reach, distances are compared with this much room for float rounding.
    static constexpr float kSlack = 1;

    // Scene-set: the point, in the chunk's own frame, that the slots' distances are measured
    // from; the middle of the slots keeps the bound, and so the near chunks, few.
    Vector3 center{};

    void Join(ObstacleChecker& slot);
    void Leave(ObstacleChecker& slot);
    // The slots' distances from the chunk are measured again before the next step.
    void Remeasure() { reach_ = -1; }
    // A slot moved itself to `world`: the bound grows to take it in.
    void SlotMoved(Vector3 world);

    const std::vector<ObstacleChecker*>& slots() const { return slots_; }
    // The bound on the slots' distance from the center (negative: to be measured).
    float reach() const { return reach_; }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Vector3 WorldCenter() const;
    void Measure(Vector3 middle);

    std::vector<ObstacleChecker*> slots_;
    float reach_ = -1;
};

} // namespace pawvane

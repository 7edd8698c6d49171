// ObstacleChecker: one slot of a chunk's obstacle grid — a trigger volume on its own object that
// holds one pre-created object per block type and shows at most one of them. The layout side
// (show, hide) is in obstacle_checker.cpp, the contact side (the runner, projectiles, the approach
// animation and the magnet) in obstacle_checker_contact.cpp.
//
// A shown slot is armed (trigger on); contact disarms it. saveIDX is the index of the shown block
// in `obstacles` (its type - 1), or -1 once the runner has taken it.
//
// Its per-step work is Step, called by its chunk's ChunkSlots (chunk_slots.h), which skips the
// slots of chunks far from the runner; a slot joins the ChunkSlots above it when it awakes.
#pragma once

#include "block_types.h"
#include "platform/component.h"
#include "platform/math.h"
#include "run/track_link.h"

#include <algorithm>
#include <array>

namespace pawvane {

class Animator;
class ChunkSlots;
class Collider;
class GameObject;

class ObstacleChecker : public Component, public TrapLink {
public:
    static constexpr float kMagnetRange = 20;
    static constexpr float kMagnetSpeed = 50;
    // What a hazard is worth when the Shield skill or a projectile smashes it; the moving parts
    // of a block (GhostScripts) pay the same.
    static constexpr int kShieldScore = 1000;
    static constexpr int kProjectileScore = 500;
    // The farthest from the runner a shown block does anything in a step: its approach
    // animation, or the magnet's pull.
    static constexpr float kReach = [] {
        float reach = kMagnetRange;
        for (int t = 1; t <= kBlockTypeCount; ++t)
            reach = std::max(reach, ApproachDistance(static_cast<BlockTypes>(t)));
        return reach;
    }();

    // Scene-set on the slot template: index k holds the block of type k + 1.
    // The blocks are the slot's children and the trigger is on the slot itself, so these live as
    // long as the slot does.
    std::array<GameObject*, kBlockTypeCount> obstacles{};
    Collider* col = nullptr;
    // The shown block's Animator, looked up when the block is shown (none on a still block): a
    // step reads it, never searches for it.
    Animator* anim_ = nullptr;
    int saveIDX = -1; // scene-set on tutorial slots: the preset block
    Vector3 myPos{};

    // ---- layouts ------------------------------------------------------------------------------
    void SetItemshow(int idx);
    void SetItemHide();

    // ---- contact ------------------------------------------------------------------------------
    void CheckerFalse() override;

    // ---- our own -----------------------------------------------------------------------------
    // The type of the block shown now (BOTTOM once taken or when none is shown).
    BlockTypes shownType() const;
    // One fixed step of the slot: the approach animation and the magnet. Its ChunkSlots calls
    // it while the runner is near; it does nothing unless the slot runs (started, enabled and
    // active: when the engine would step it).
    void Step();
    ChunkSlots* group() const { return group_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Collider& Col();
    void RunnerContact();
    void ProjectileContact();
    void CommonEnd(BlockTypes type);
    GameObject* Block(int idx) const;
    // Back on the anchor, and the chunk told so.
    void ToRest();

    // Set while the slot is a member of that ChunkSlots; cleared by it when it goes first.
    ChunkSlots* group_ = nullptr;
    bool started_ = false;
    friend class ChunkSlots;
};

} // namespace pawvane

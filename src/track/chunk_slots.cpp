/*
 * Keeps a chunk's slots in a list with a lazily measured bound on their distance, and uses that
 * bound in each fixed step to step the whole list or skip it. Joining marks the bound stale, and a
 * later step measures it again.
 */
#include "chunk_slots.h"

#include "obstacle_checker.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "run/character_controller_ingame.h"

#include <algorithm>

namespace pawvane {

void ChunkSlots::Join(ObstacleChecker& slot) {
    if (slot.group_ == this) return;
    if (slot.group_) slot.group_->Leave(slot);
    slot.group_ = this;
    slots_.push_back(&slot);
    Remeasure();
}

void ChunkSlots::Leave(ObstacleChecker& slot) {
    // The bound is not measured again: with one slot fewer it may be larger than needed, but it
    // still covers the rest.
    slots_.erase(std::remove(slots_.begin(), slots_.end(), &slot), slots_.end());
    if (slot.group_ == this) slot.group_ = nullptr;
}

void ChunkSlots::SlotMoved(Vector3 world) {
    // Growing a stale -1 would make it look measured while covering this slot alone.
    if (reach_ < 0) return; // measured anyway
    reach_ = std::max(reach_, Vector3::Distance(world, WorldCenter()));
}

Vector3 ChunkSlots::WorldCenter() const {
    return transform().localToWorld().TransformPoint(center);
}

void ChunkSlots::Measure(Vector3 middle) {
    reach_ = 0;
    for (const ObstacleChecker* slot : slots_)
        reach_ = std::max(reach_, Vector3::Distance(slot->transform().position(), middle));
}

void ChunkSlots::FixedUpdate() {
    // A slot does nothing in a step without a runner to come near.
    const CharacterControllerIngame* runner = CharacterControllerIngame::instance;
    if (slots_.empty() || !runner) return;
    const Vector3 middle = WorldCenter();
    if (reach_ < 0) Measure(middle);
    if (Vector3::Distance(runner->MyPos(), middle) >= ObstacleChecker::kReach + reach_ + kSlack)
        return;
    for (ObstacleChecker* slot : slots_)
        slot->Step();
}

void ChunkSlots::OnDestroy() {
    // Clears the back pointers, so no slot still listed keeps pointing at a destroyed chunk.
    for (ObstacleChecker* slot : slots_)
        slot->group_ = nullptr;
    slots_.clear();
}

} // namespace pawvane

// The layout side of a slot: showing one block, hiding them all.
#include "obstacle_checker.h"

#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "run/game_controller.h"

namespace pawvane {

// Resolved on first use rather than in Start, because a builder may show or hide the slot before
// the slot's own Start has run.
Collider& ObstacleChecker::Col() {
    if (!col) col = gameObject().GetComponent<Collider>();
    if (!col) col = &gameObject().AddComponent<Collider>();
    return *col;
}

GameObject* ObstacleChecker::Block(int idx) const {
    if (idx < 0 || idx >= kBlockTypeCount) return nullptr;
    return obstacles[static_cast<size_t>(idx)];
}

BlockTypes ObstacleChecker::shownType() const {
    if (saveIDX < 0 || saveIDX >= kBlockTypeCount) return BlockTypes::BOTTOM;
    return static_cast<BlockTypes>(saveIDX + 1);
}

void ObstacleChecker::Start() {
    const GameController* gc = GameController::instance;
    if (gc && gc->isTutorial) SetItemshow(saveIDX);
}

// Does not hide a block shown earlier, so callers hide the slot first, as LoadLevel does. An index
// without a block leaves the slot as it was.
void ObstacleChecker::SetItemshow(int idx) {
    GameObject* block = Block(idx);
    if (!block) {
        PV_LOG_WARN("slot '%s' has no block %d", gameObject().name.c_str(), idx);
        return;
    }
    // The magnet may have dragged the slot away, so it goes back to myPos; tutorial slots keep the
    // place the scene gave them.
    const GameController* gc = GameController::instance;
    if (!(gc && gc->isTutorial) && transform().localPosition != myPos)
        transform().localPosition = myPos;
    saveIDX = idx;
    anim_ = nullptr;
    block->SetActive(true);
    Collider& c = Col();
    anim_ = block->GetComponent<Animator>();
    if (!c.enabled()) c.SetEnabled(true);
}

void ObstacleChecker::SetItemHide() {
    Collider& c = Col();
    // FixedUpdate starts the approach animation only while Play is false, so clearing it readies
    // the block for its next use.
    if (anim_) anim_->SetBool("Play", false);
    c.SetEnabled(false);
    for (GameObject* o : obstacles)
        if (o) o->SetActive(false);
}

} // namespace pawvane

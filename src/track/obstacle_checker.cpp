// The layout side of a slot: showing one block, hiding them all; and its place in its chunk.
#include "obstacle_checker.h"

#include "chunk_slots.h"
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

void ObstacleChecker::Awake() {
    // The nearest ChunkSlots above: the chunk's. A slot built outside a chunk (a stand-alone
    // one) makes its own at the top of its tree, so that it still steps.
    Transform* top = &transform();
    for (Transform* t = top; t; t = t->parent()) {
        top = t;
        if (ChunkSlots* g = t->gameObject().GetComponent<ChunkSlots>()) {
            g->Join(*this);
            return;
        }
    }
    top->gameObject().AddComponent<ChunkSlots>().Join(*this);
}

void ObstacleChecker::Start() {
    started_ = true;
    const GameController* gc = GameController::instance;
    if (gc && gc->isTutorial) SetItemshow(saveIDX);
}

void ObstacleChecker::OnDestroy() {
    if (group_) group_->Leave(*this);
}

void ObstacleChecker::ToRest() {
    if (transform().localPosition == myPos) return;
    transform().localPosition = myPos;
    if (group_) group_->Remeasure();
}

void ObstacleChecker::SetItemshow(int idx) {
    GameObject* block = Block(idx);
    if (!block) {
        PV_LOG_WARN("slot '%s' has no block %d", gameObject().name.c_str(), idx);
        return;
    }
    const GameController* gc = GameController::instance;
    if (!(gc && gc->isTutorial)) ToRest();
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

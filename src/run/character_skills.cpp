// The runner's side of the cat skills: the skill animation, the ghost look and charge, the leap,
// the heal, the projectile and the shield bubble.
#include "character_controller_ingame.h"
#include "game_controller.h"
#include "hud_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/mesh_renderer.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_color.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_scale.h"
#include "projectile_mover.h"

namespace pawvane {

namespace {
constexpr float kShieldPopDelay = 0.5f;
} // namespace

// A looping skill is held by the LoopAnim bool, a one-shot skill by the SkillStart and SkillEnd
// triggers. Both branches return early on a start, so only an ending skill reaches the trigger
// resets below.
void CharacterControllerIngame::SkillAnimationPlay(bool isTrue, bool isLoop) {
    if (isLoop) {
        CancelInvoke("FalseIsInvin");
        if (anim_) anim_->SetBool("LoopAnim", isTrue);
        if (IsYogaCat() && chaPar) chaPar->gameObject().SetActive(isTrue);
        if (isTrue) return;
    } else {
        if (isTrue) {
            if (anim_) anim_->SetTrigger("SkillStart");
            return;
        }
        if (anim_) anim_->SetTrigger("SkillEnd");
    }
    // A lane jump asked for during the skill must not play after it.
    if (anim_) {
        anim_->ResetTrigger("RJ");
        anim_->ResetTrigger("LJ");
    }
}

// The argument matters only when it is 0, which clears the charge even if this same call has just
// raised it. Otherwise the charge grows while the points stand in one of two windows one point
// wide: a call at 30 takes ghostCnt from 0 to 1, a call at 60 takes it to 2, and a call at 45 only
// writes the current value to the particles again.
void CharacterControllerIngame::GhostSkill(int cnt) {
    if ((skillPoint >= 30 && skillPoint < 31) || (skillPoint >= 60 && skillPoint < 61))
        ghostCnt += 1;
    if (cnt == 0) ghostCnt = 0;
    if (chaPar) chaPar->rateMultiplier = static_cast<float>(ghostCnt);
}

void CharacterControllerIngame::SetGhostMat(int cnt) {
    // An index with no material keeps the present look.
    if (cnt < 0 || static_cast<size_t>(cnt) >= ghostMat.size() || !tweenC) return;
    if (auto* mesh = tweenC->gameObject().GetComponent<MeshRenderer>())
        mesh->material = ghostMat[static_cast<size_t>(cnt)];
}

void CharacterControllerIngame::SkillJump() {
    const GameController* gc = GameController::instance;
    // isJumping stays set until SetNextJump, so a second press during the leap is ignored.
    if (!gc || !gc->isTouch() || isJumping) return;
    isJumping = true;
    if (chaPar) chaPar->Play();
    if (jumpTween) jumpTween->Restart();
}

void CharacterControllerIngame::SetNextJump() {
    isJumping = false;
    if (GameController* gc = GameController::instance) gc->OffActiveSkill();
}

void CharacterControllerIngame::SkillHeal(int heal) {
    // Cleared before the HUD call, because SkillPointChange takes no value and asks the runner for
    // its fraction.
    skillPoint = 0;
    if (HUDManager* h = HUDManager::instance) h->SkillPointChange();
    if (chaPar) chaPar->Play();
    DisCountSkillPoint();
    CharacterHPChange(static_cast<float>(heal), false);
}

void CharacterControllerIngame::SkillProjectile() {
    skillPoint = 0;
    if (HUDManager* h = HUDManager::instance) h->SkillPointChange();
    DisCountSkillPoint();
    if (!projecTiles.empty() && projecTiles[0] && !projecTiles[0]->isMove)
        projecTiles[0]->StartMove();
}

void CharacterControllerIngame::ShieldShow(bool isTrue) {
    if (isTrue) {
        // Scheduled under a name so that the CancelInvoke below can find it.
        Invoke("FalseShield", kShieldPopDelay, [this] { FalseShield(); });
    } else {
        // A shield ended before its bubble popped up must not pop it up afterwards.
        CancelInvoke("FalseShield");
        if (charShield) charShield->SetActive(false);
    }
}

// Despite its name this shows the bubble; hiding it is done in ShieldShow.
void CharacterControllerIngame::FalseShield() {
    if (shieldScale) shieldScale->Restart();
    if (charShield) charShield->SetActive(true);
}

} // namespace pawvane

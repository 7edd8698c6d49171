/*
 * Looks up a cat's two skills, starts the active one and later undoes it. ActiveSkillPlay and
 * ActiveSkillOff both switch on a_Skill, so it must not change between the two calls, or the wrong
 * effects are undone. The runner carries out animation, camera and effects, while GameController
 * holds the invincibility and score flags. SuperDash alone works in two stages, its speed arriving
 * through a delayed call.
 */
#include "skill_manager.h"

#include "character_controller_ingame.h"
#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "game_controller.h"
#include "hud_manager.h"
#include "track_link.h"

namespace pawvane {

namespace {
CharacterControllerIngame* Runner() {
    return CharacterControllerIngame::instance;
}
bool IsYogaCat() {
    const GameController* gc = GameController::instance;
    return gc && gc->charNum == CharacterControllerIngame::kYogaCat;
}
} // namespace

// Without a CatDataManager both skills keep their previous values.
void SkillManager::showSkill(int idx) {
    const CatDataManager* cats = CatDataManager::instance;
    if (!cats) return;
    a_Skill = static_cast<ActiveSkill>(cats->getCatActiveSkill(idx));
    p_Skill = static_cast<PassiveSkill>(cats->getCatPassiveSkill(idx));
}

void SkillManager::ActiveSkillPlay() {
    if (DataManager* dm = DataManager::instance) dm->currentSkillCnt += 1;
    CharacterControllerIngame* r = Runner();
    GameController* gc = GameController::instance;
    if (!r || !gc) return;
    switch (a_Skill) {
    case ActiveSkill::Dash:
        r->SkillAnimationPlay(true, true);
        r->CartAnimationPlay(true);
        r->SetCharacterActionCam(true, true);
        // This cat's dash also lends it the Magnetic passive; ActiveSkillOff takes it back by
        // setting None.
        if (IsYogaCat()) p_Skill = PassiveSkill::Magnetic;
        break;
    case ActiveSkill::SuperDash:
        r->SkillAnimationPlay(true, true);
        r->CartAnimationPlay(true);
        // Animation starts now, but track speed, needle and camera wait half a second for
        // DelaySkillSpeed. The name string is what ActiveSkillOff cancels by, so the two must
        // match.
        Invoke("DelaySkillSpeed", kSuperDashDelay, [this] { DelaySkillSpeed(); });
        break;
    case ActiveSkill::ObslacleDestroy:
        r->SkillProjectile();
        r->SkillAnimationPlay(true, false);
        break;
    case ActiveSkill::Ghost:
        r->SkillAnimationPlay(true, true);
        r->GhostSkill(0);
        r->SetGhostMat(1);
        break;
    case ActiveSkill::HealthUp:
        r->SkillHeal(kHealAmount);
        r->SkillAnimationPlay(true, false);
        // Returning rather than breaking skips the shared tail, so healing, like Jump and None,
        // neither sets invincibility nor calls DisCountSkillPoint from here.
        return;
    case ActiveSkill::Shield:
        r->SkillAnimationPlay(true, true);
        r->ShieldShow(true);
        gc->isUpScore = true;
        break;
    case ActiveSkill::Jump:
        r->SkillJump();
        r->SkillAnimationPlay(true, false);
        return;
    case ActiveSkill::None:
        return;
    }
    // Reached by the cases that break: Dash, SuperDash, ObslacleDestroy, Ghost and Shield.
    gc->isInvincibility = true;
    r->DisCountSkillPoint();
}

void SkillManager::ActiveSkillOff() {
    CharacterControllerIngame* r = Runner();
    GameController* gc = GameController::instance;
    if (!r || !gc) return;
    switch (a_Skill) {
    case ActiveSkill::Dash:
        r->SkillAnimationPlay(false, true);
        r->CartAnimationPlay(false);
        r->SetCharacterActionCam(false, false);
        r->SetHitInvin();
        if (IsYogaCat()) p_Skill = PassiveSkill::None;
        break;
    case ActiveSkill::SuperDash: {
        // A dash ended before its boost came (the run given up at once) must not boost later.
        CancelInvoke("DelaySkillSpeed");
        r->SkillAnimationPlay(false, true);
        r->CartAnimationPlay(false);
        // Read once so that the track and the speedometer needle get the same value.
        const float speed = gc->ResumeSpeed();
        if (TrackLink* t = TrackLink::instance) t->SetTrackSpeed(speed);
        r->SetCharacterActionCam(false, false);
        r->SetHitInvin();
        if (HUDManager* h = HUDManager::instance) h->SetSpeedRot(speed);
        break;
    }
    case ActiveSkill::ObslacleDestroy:
    case ActiveSkill::HealthUp:
    case ActiveSkill::Jump:
        r->SkillAnimationPlay(false, false);
        // Invincibility ends right here for these three, whereas the lasting skills leave the flag
        // alone in this method and call SetHitInvin instead.
        gc->isInvincibility = false;
        break;
    case ActiveSkill::Ghost:
        r->SkillAnimationPlay(false, true);
        r->SetGhostMat(0);
        r->SetHitInvin();
        break;
    case ActiveSkill::Shield:
        r->SkillAnimationPlay(false, true);
        r->ShieldShow(false);
        gc->isUpScore = false;
        r->SetHitInvin();
        break;
    case ActiveSkill::None:
        break;
    }
}

void SkillManager::DelaySkillSpeed() {
    if (TrackLink* t = TrackLink::instance) t->SetTrackSpeed(kSuperDashSpeed);
    if (HUDManager* h = HUDManager::instance) h->SetSpeedRot(kSuperDashSpeed);
    if (CharacterControllerIngame* r = Runner()) r->SetCharacterActionCam(true, true);
}

} // namespace pawvane

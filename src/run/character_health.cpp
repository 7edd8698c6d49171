// The runner's health and skill gauge: the steady drain, blows and healing, the invincibility
// after every start and blow, traps, holes, death with revive or relay, and the gauge routines.
#include "character_controller_ingame.h"
#include "data/cat_data_manager.h"
#include "game_controller.h"
#include "hud_manager.h"
#include "number_text.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_color.h"
#include "platform/tween/tween_fov.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_scale.h"
#include "shell/sound_manager.h"
#include "track_link.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

namespace {

// Losses from the drain, traps, blows and holes pass through CharacterHPChange, which drops them
// during invincibility and calls DeathSequence once health runs out; from there the run goes on by
// revive or relay, or ends in the result. The flags that steer this live in GameController, and
// delayed Invoke calls and coroutines clear some of them later, so the order of the steps matters.
// The gauge is a cycle of coroutines: a fill ends with the skill ready, DisCountSkillPoint starts
// a drain, and the drain starts the next fill.
constexpr Color kBlinkRed{1, 0, 0, 1};
constexpr float kDelayTouchSeconds = 0.3f;
constexpr float kReviveStepSeconds = 1;
constexpr float kRelayModelDelay = 0.3f;
constexpr float kFallbackSkillStep = 2;
constexpr int kHitSound = 0;
constexpr int kShieldSound = 5;
constexpr int kTrapSound = 16;
constexpr int kDeathSound = 17;

HUDManager* Hud() {
    return HUDManager::instance;
}
void Sound(int clip) {
    if (SoundManager* s = SoundManager::instance) s->ChangeEffects(clip);
}

// Counts a gauge routine for as long as its frame lives.
struct RoutineCount {
    int& n;
    explicit RoutineCount(int& count) : n(count) { ++n; }
    // Runs on every co_return and also when a suspended routine is destroyed, so the count cannot
    // stay too high. The counter belongs to the runner, which must outlive the routine's frame.
    ~RoutineCount() { --n; }
    RoutineCount(const RoutineCount&) = delete;
    RoutineCount& operator=(const RoutineCount&) = delete;
};

} // namespace

void CharacterControllerIngame::SetTrackSpeed(float value) {
    if (TrackLink* t = TrackLink::instance) t->SetTrackSpeed(value);
}

bool CharacterControllerIngame::RunGoesOn() {
    const GameController* gc = GameController::instance;
    return gc && gc->isGameStart;
}

float CharacterControllerIngame::RunSpeed() const {
    const GameController* gc = GameController::instance;
    return gc ? gc->mapSpeed : 0;
}

// [SECTION] start values and the drain ------------------------------------------------------------

void CharacterControllerIngame::InitCharacterPoint(float hp, float sp) {
    GameController* gc = GameController::instance;
    health = hp;
    skillPoint = sp;
    if (gc) maxHealth = gc->maxHP;
    if (HUDManager* h = Hud()) {
        h->SkillPointChange();
        h->HealthChange();
    }
    const ActiveSkill a = gc ? gc->ActiveReturn() : ActiveSkill::None;
    if (a != ActiveSkill::Jump && a != ActiveSkill::None) StartCoroutine(ChangeSkillPoint(true));
    SetStartCam();
}

float CharacterControllerIngame::ReturnFloatHealth() const {
    return maxHealth > 0 ? health / maxHealth : 0;
}

float CharacterControllerIngame::ReturFloatSkillPoint() const {
    return maxSkillPoint > 0 ? skillPoint / maxSkillPoint : 0;
}

int CharacterControllerIngame::DrainIntervalSteps() const {
    const float step = engine().time.fixedDeltaTime;
    // Rounded, not cut off: 1 s in steps of 0.02 s may divide to just under 50, and a plain cast
    // would then give 49. The floor of 1 covers an interval shorter than half a step.
    return step > 0 ? std::max(1, static_cast<int>(std::lround(termsHpOrigin / step))) : 1;
}

void CharacterControllerIngame::FixedUpdate() {
    const GameController* gc = GameController::instance;
    if (!gc || !gc->isTouch()) return;
    // Counted only while isTouch() holds, so an interruption keeps the steps already counted. Each
    // tick costs 4 health, so the drain alone empties 100 in 25 ticks.
    termsHPMinus -= 1;
    if (termsHPMinus <= 0) {
        termsHPMinus = DrainIntervalSteps();
        CharacterHPChange(kDrainPerTick, true);
    }
}

// [SECTION] health changes ------------------------------------------------------------------------

void CharacterControllerIngame::CharacterHPChange(float changeHp, bool isDis) {
    GameController* gc = GameController::instance;
    if (!gc || !gc->isGameStart) return;
    HUDManager* h = Hud();
    // The number shown is the healing offered: +10 at 95 of 100 shows 10, though health rises by
    // 5.
    if (changeHp > 0 && h) {
        FormatPlain(text_, static_cast<int64_t>(changeHp));
        h->CountBundleShow(HUDEnum::Health, text_);
    }
    // Shield feedback for a blow; isDis marks losses that are not blows, such as the drain. This
    // branch does not stop the loss: the invincibility test below decides that.
    if (changeHp < 0 && !isDis && gc->isUpScore) {
        ShowPar(2);
        Sound(kShieldSound);
        if (tweenHit) tweenHit->Restart();
        if (shieldScale) shieldScale->Restart();
    }
    // Invincibility lets healing through and keeps every loss out.
    if (gc->isInvincibility && changeHp <= 0) return;
    health = std::min(health + changeHp, maxHealth);
    if (h) h->HealthChange();
    if (gc->isInvincibility) return;
    if (health <= 0 && !gc->isCharDeath) {
        DeathSequence();
        return;
    }
    if (changeHp < 0 && !isDis) {
        gc->FalseAvoid();
        gc->isCharHit = true;
        Sound(kHitSound);
        ShowPar(0);
        if (tweenHit) tweenHit->Restart();
        if (anim_) anim_->SetBool("Hit", true);
        if (TrackLink* t = TrackLink::instance) t->SetHittingSpeed();
        SetHitInvin();
    }
}

void CharacterControllerIngame::DeathSequence() {
    GameController* gc = GameController::instance;
    // Health is already at or below zero here, so TrapChecker lets go without restarting the
    // track. A fall in a hole sets the same Trap bool, and this call clears it too.
    if (anim_ && anim_->GetBool("Trap")) TrapChecker(false, nullptr);
    health = 0;
    gc->isCharDeath = true;
    SetTrackSpeed(0);
    if (anim_) anim_->SetTrigger("Dead");
    Sound(kDeathSound);
    // HoleRoutine clears isHole only after its blow has returned, so a fall is still marked here
    // and Revive does not answer it. In other cases the cat runs again two seconds after death:
    // one until ReviveChar, one more until ReviveCharSetting.
    if (gc->PassiveReturn() == PassiveSkill::Revive && !isHole) {
        gc->ReviveSkillTrue();
        Invoke("ReviveChar", kReviveStepSeconds, [this] { ReviveChar(); });
    } else if (gc->RelayAccept()) {
        if (tweenC) {
            tweenC->style = TweenStyle::PingPong;
            tweenC->to = kBlinkRed;
            tweenC->Restart();
        }
        if (HUDManager* h = Hud()) h->ShowRelayPup();
    } else {
        gc->ResultShow();
    }
}

// [SECTION] invincibility -------------------------------------------------------------------------

void CharacterControllerIngame::SetHitInvin() {
    if (GameController* gc = GameController::instance) gc->isInvincibility = true;
    if (tweenC) {
        tweenC->style = TweenStyle::PingPong;
        tweenC->to = kBlinkRed;
        tweenC->PlayForward();
    }
    Invoke("FalseIsInvin", kInvincibleSeconds, [this] { FalseIsInvin(); });
}

void CharacterControllerIngame::FalseIsInvin() {
    if (tweenC) {
        // PingPong would swing without end; Once lets the reverse run stop at the starting colour.
        tweenC->style = TweenStyle::Once;
        tweenC->PlayReverse();
    }
    if (GameController* gc = GameController::instance) gc->isInvincibility = false;
}

// [SECTION] traps and holes -----------------------------------------------------------------------

void CharacterControllerIngame::TrapChecker(bool isTrap, TrapLink* checker_) {
    GameController* gc = GameController::instance;
    // During invincibility a trap can neither catch nor release. After a refused release trapCount
    // stays at or below zero, so the next press in SetJump tries again.
    if (!gc || gc->isInvincibility) return;
    gc->isTrap = isTrap;
    if (anim_) anim_->SetBool("Trap", isTrap);
    if (HUDManager* h = Hud()) h->SetTraps(isTrap);
    if (isTrap) {
        obs_ = checker_;
        SetTrackSpeed(0);
        trapTime = 3;
        trapCount = 10;
        Sound(kTrapSound);
        StartCoroutine(TrapRoutine());
        return;
    }
    if (obs_) obs_->CheckerFalse();
    if (SoundManager* s = SoundManager::instance) s->StopEffectS(0);
    // A cat that falls in the trap is let go, not freed: the escape's run-on, hit delay and
    // invincibility would outlive it (blinking on the result screen).
    if (health <= 0) return;
    SetTrackSpeed(gc->mapSpeed);
    gc->FalseAvoid();
    Invoke("DelayTouch", kDelayTouchSeconds, [this] { DelayTouch(); });
    SetHitInvin();
}

Routine CharacterControllerIngame::TrapRoutine() {
    for (;;) {
        const GameController* gc = GameController::instance;
        if (!gc || !gc->isTrap) co_return; // struggled free, or let go as the cat fell
        if (health <= 0 || trapTime <= 0) {
            TrapChecker(false, nullptr);
            co_return;
        }
        // Left alone, a trap costs 15: trapTime runs 3, 2, 1 with 5 health each, and at 0 the
        // runner is released. If this loss kills, DeathSequence has already cleared isTrap and the
        // next pass just ends.
        CharacterHPChange(kTrapPerSecond, true);
        // Keep this wait shorter than kInvincibleSeconds: a trap entered while an old routine
        // sleeps would set isTrap again, and both routines would take health.
        co_await WaitForSeconds(1);
        trapTime -= 1;
    }
}

void CharacterControllerIngame::HoleAction() {
    const GameController* gc = GameController::instance;
    if (!gc || gc->isInvincibility) return;
    isHole = true;
    if (anim_) anim_->SetBool("Trap", true);
    StartCoroutine(HoleRoutine());
}

Routine CharacterControllerIngame::HoleRoutine() {
    SetTrackSpeed(0);
    if (GameController* gc = GameController::instance) gc->isCharHit = true;
    co_await WaitForSeconds(0.1f);
    if (startPos) {
        startPos->from.z = 0;
        startPos->to.y = -5;
        startPos->duration = 0.3f;
        startPos->Restart();
    }
    // Longer than the 0.3 s fall, so the model is down before the blow of 1000 lands and starts
    // the death.
    co_await WaitForSeconds(0.4f);
    CharacterHPChange(kHoleFall, false);
    if (GameController* gc = GameController::instance) gc->isCharHit = false;
    isHole = false;
}

void CharacterControllerIngame::DelayTouch() {
    if (GameController* gc = GameController::instance) gc->isCharHit = false;
}

void CharacterControllerIngame::TutorialHealth() {
    // No death starts here: DeathSequence waits for the next loss to get through
    // CharacterHPChange, and the HUD is not told.
    health = 0;
}

// [SECTION] revive and relay ----------------------------------------------------------------------

void CharacterControllerIngame::ReviveChar() {
    SkillAnimationPlay(true, false);
    if (chaPar) chaPar->Play();
    Invoke("ReviveCharSetting", kReviveStepSeconds, [this] { ReviveCharSetting(); });
}

void CharacterControllerIngame::ReviveCharSetting() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // Must come before InitCharacterPoint: the fill routine started there reads isCharDeath and
    // would skip the gradual filling while it is set.
    gc->isCharDeath = false;
    SetTrackSpeed(gc->mapSpeed);
    InitCharacterPoint(kReviveHealth, 0);
}

void CharacterControllerIngame::RunOver() {
    // A leap in the air lands at once (its end, the next frame, clears the skill), so the cat does
    // not finish it on the result screen.
    if (isJumping && jumpTween) jumpTween->SetTweenFactor(1);
    if (drainRoutines_ == 0) return;
    if (GameController* gc = GameController::instance) gc->OffActiveSkill();
    // The skill's end opens the usual invincibility window; with the run over there is nothing
    // left to protect, and the model must not blink on the result screen.
    CancelInvoke("FalseIsInvin");
    // Called by hand because cancelling the timer alone would leave isInvincibility set and the
    // blink running.
    FalseIsInvin();
}

void CharacterControllerIngame::RelayStart() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->RelayRun();
    termsHPMinus = DrainIntervalSteps();
    gc->FalseAvoid();
    if (TrackLink* t = TrackLink::instance) t->SetHittingSpeed();
    Invoke("CharacterCreate", kRelayModelDelay, [this] { CharacterCreate(); });
}

// [SECTION] skill gauge ---------------------------------------------------------------------------

void CharacterControllerIngame::DisCountSkillPoint() {
    StartCoroutine(ChangeSkillPoint(false));
}

Routine CharacterControllerIngame::ChangeSkillPoint(bool isUp) {
    RoutineCount count(skillRoutines_);
    if (isUp) {
        for (;;) {
            GameController* gc = GameController::instance;
            if (!RunGoesOn()) co_return;
            const ActiveSkill a = gc->ActiveReturn();
            if (skillPoint < maxSkillPoint && !gc->isCharDeath && a != ActiveSkill::None) {
                const CatDataManager* cats = CatDataManager::instance;
                const CatLevelData* row = cats ? cats->getCatLevelData(gc->charNum) : nullptr;
                // Seconds for each 10 points, read anew on every pass so that a change of cat
                // counts from the next step. With the fallback of 2 s an empty gauge fills in 10
                // steps, 20 s.
                const float step = row ? static_cast<float>(row->ASkillData) : kFallbackSkillStep;
                co_await WaitForSeconds(step);
                if (!RunGoesOn()) co_return;
                skillPoint += kSkillFillStep;
                if (gc->ActiveReturn() == ActiveSkill::Ghost) GhostSkill(1);
                if (HUDManager* h = Hud()) h->SkillPointChange();
                continue;
            }
            if (a == ActiveSkill::Ghost) {
                ghostCnt += 1;
                GhostSkill(1);
            }
            gc->isSkillOn = true;
            if (HUDManager* h = Hud()) h->SetSkillBtn(true);
            // Steps of 10 can overshoot, for instance from 95 to 105; this brings the gauge back
            // to exactly full.
            skillPoint = maxSkillPoint;
            co_return;
        }
    }
    // Declared after the fill branch so that only drains are counted; RunOver takes a count above
    // zero to mean that a lasting skill is active.
    RoutineCount draining(drainRoutines_);
    GameController* gc = GameController::instance;
    if (!gc) co_return;
    gc->isSkillOn = false;
    SetTrackSpeed(gc->ResumeSpeed());
    if (HUDManager* h = Hud()) h->SetSkillBtn(false);
    // From 100, steps of 15 take seven seconds and end at -5, which the reset below turns into 0.
    // Death ends the loop early, and the skill is switched off the same way.
    while (skillPoint > 0 && !gc->isCharDeath) {
        co_await WaitForSeconds(1);
        // The result has ended the skill already (RunOver); nothing drains or refills after it.
        if (!RunGoesOn()) co_return;
        gc = GameController::instance;
        skillPoint -= kSkillDrainStep;
        if (HUDManager* h = Hud()) h->SkillPointChange();
    }
    skillPoint = 0;
    gc->OffActiveSkill();
    StartCoroutine(ChangeSkillPoint(true));
}

} // namespace pawvane

// The runner's lanes, model, input, camera and effects. Health and hazards are in
// character_health.cpp, the skill effects in character_skills.cpp.
#include "character_controller_ingame.h"

#include "game_controller.h"
#include "hud_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_position.h"
#include "shell/sound_manager.h"
#include "swipe_controller.h"

namespace pawvane {

namespace {

// Puts the chosen cat's model under the runner and moves the runner sideways by restarting its
// position tween between lane positions. Start arms the drain count and delays CharacterCreate, so
// anim_ and startPos stay null until the model exists and are tested before use. From then on
// Update turns swipes into SetJump or SetActiveSkill, and side_ and curCharPos must change
// together, as they do in SetJump. The camera and effect methods only drive tweens, animators and
// particles when called.
constexpr float kCreateDelay = 0.1f;
constexpr int kLaneJumpSound = 2;
constexpr Vector3 kRunningCam{0, 0, -7};
constexpr Vector3 kDefaultCamNormal{0, 6, -17};
constexpr float kPullBackSeconds = 1;
constexpr float kSpeedLineRatePerDodge = 3;

} // namespace

void CharacterControllerIngame::Awake() {
    SetInstance(instance);
}

void CharacterControllerIngame::Start() {
    termsHPMinus = DrainIntervalSteps();
    curCharPos = transform().localPosition;
    charPos_ = gameObject().GetComponent<TweenPosition>();
    Invoke("CharacterCreate", kCreateDelay, [this] { CharacterCreate(); });
    if (camPos) camPos->PlayForward();
}

Vector3 CharacterControllerIngame::MyPos() const {
    return transform().position();
}

bool CharacterControllerIngame::IsYogaCat() const {
    const GameController* gc = GameController::instance;
    return gc && gc->charNum == kYogaCat;
}

void CharacterControllerIngame::CharacterCreate() {
    const GameController* gc = GameController::instance;
    const int cat = gc ? gc->charNum : 0;
    // Negative ids must be ruled out before the cast, which would turn them into huge indexes. On
    // failure the old model, if there is one, stays in place.
    if (cat < 0 || static_cast<size_t>(cat) >= charArray.size() || !charArray[cat]) {
        PV_LOG_ERROR("no model for cat %d", cat);
        return;
    }
    GameObject& model = charArray[static_cast<size_t>(cat)].Instantiate(engine(), &transform());
    // On a relay the outgoing model is still here: the new one takes over its position before the
    // old one is destroyed and before the entry tween starts.
    if (saveObj) {
        if (HUDManager* h = HUDManager::instance) h->SetPreloader(false);
        model.transform().localPosition = saveObj->transform().localPosition;
        engine().Destroy(*saveObj);
    }
    anim_ = model.GetComponent<Animator>();
    startPos = model.GetComponent<TweenPosition>();
    if (startPos) startPos->PlayForward();
    saveObj = &model;
}

void CharacterControllerIngame::SetJump(bool isLeft) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    if (gc->isTrap) {
        // trapCount starts at 10, so the tenth press frees the runner. There is no return here:
        // that same press goes on to the isTouch() test and can still become a lane jump.
        trapCount -= 1;
        if (trapCount <= 0) TrapChecker(false, nullptr);
    }
    if (!gc->isTouch()) return;
    // The start is the lane the runner was last sent to, not the point the tween has reached. With
    // lanes 2 apart, a left jump from the centre runs from 0 to -2, and the next right jump from
    // -2 to 0.
    if (charPos_) charPos_->from = curCharPos;
    if (anim_) {
        // Clears the opposite trigger so a quick change of direction does not leave the earlier
        // jump queued. The animation also plays for a jump that the edge test below turns away.
        anim_->ResetTrigger(isLeft ? "RJ" : "LJ");
        anim_->SetTrigger(isLeft ? "LJ" : "RJ");
    }
    // A jump toward the edge the runner is on changes nothing; from the far edge it reaches the
    // centre, from the centre the edge.
    const SIDE edge = isLeft ? SIDE::Left : SIDE::Right;
    if (side_ == edge) return;
    side_ = side_ == SIDE::Center ? edge : SIDE::Center;
    curCharPos += isLeft ? -movePos : movePos;
    if (SoundManager* s = SoundManager::instance) s->ChangeEffects(kLaneJumpSound);
    if (charPos_) {
        charPos_->to = curCharPos;
        charPos_->Restart();
    }
}

void CharacterControllerIngame::NextMap() {
    if (GameController* gc = GameController::instance) gc->NextMap(health, skillPoint);
}

void CharacterControllerIngame::Update() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // Straight to the next map: a development key only. It skips content and unlocks the map,
    // and no phone has the key.
    if (developmentKeys && gc->isTouch() && engine().input.GetKeyDown(KeyCode::N)) NextMap();
    if (!swipeMover) return;
    if (swipeMover->SwipeLeft() && !gc->isTutorial) SetJump(true);
    if (swipeMover->SwipeRight() && !gc->isTutorial) SetJump(false);
    if (swipeMover->SwipeUp()) gc->SetActiveSkill();
}

// [SECTION] camera --------------------------------------------------------------------------------

void CharacterControllerIngame::SetStartCam() {
    if (camPos) camPos->PlayReverse();
}

void CharacterControllerIngame::SetCharacterActionCam(bool isTrue, bool isChar) {
    if (IsYogaCat() || !camPos) return;
    camPos->from = kRunningCam;
    // A camNormal of all zeros counts as not set and is replaced for good by the default. The 1 s
    // duration is set only for the pull-back, but stays on the tween for later moves.
    if (camNormal == Vector3{}) camNormal = kDefaultCamNormal;
    if (isChar) {
        camPos->to = camChar;
    } else {
        camPos->to = camNormal;
        camPos->duration = kPullBackSeconds;
    }
    camPos->Play(isTrue);
}

// [SECTION] effects -------------------------------------------------------------------------------

void CharacterControllerIngame::ShowPar(int i) {
    if (i < 0 || static_cast<size_t>(i) >= particleBundle.size()) return;
    if (ParticleSystem* p = particleBundle[static_cast<size_t>(i)]) p->Play();
}

void CharacterControllerIngame::ParticleEmissionTimeChange(int i) {
    if (i < 0 || static_cast<size_t>(i) >= particleBundle.size()) return;
    ParticleSystem* p = particleBundle[static_cast<size_t>(i)];
    const GameController* gc = GameController::instance;
    if (p && gc) p->emissionRate = static_cast<float>(gc->AvoidCount()) * kSpeedLineRatePerDodge;
}

void CharacterControllerIngame::CartAnimationPlay(bool isTrue) {
    if (cartAnim_) cartAnim_->SetBool("LoopAnim", isTrue);
}

void CharacterControllerIngame::SetChrAnim() {
    if (anim_) anim_->SetBool("Hit", false);
}

} // namespace pawvane

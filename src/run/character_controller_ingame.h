// CharacterControllerIngame: the runner, the object of the run scene that carries the running
// cat's model. It never moves forward (the track streams toward it); it jumps between three lanes,
// reads the swipes every frame, moves the camera rig, and plays the runner's effects.
//
// The same class holds the runner's health and skill gauge (the drain, blows, traps, holes,
// revive and relay start: character_health.cpp) and the skill effects (character_skills.cpp).
//
// The cat model contract: every template in charArray carries an Animator (triggers "LJ", "RJ",
// "Dead", "SkillStart", "SkillEnd"; bools "Hit", "Trap", "LoopAnim") and a position tween for its
// entry move; its companions (CharTweenSet, CharEffectSet, CharCartAnim) register its blink
// tween, skill effect, shield and cart with the runner once they start.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/prefab.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pawvane {

class Animator;
class GameObject;
class Material;
class TrapLink;
class ParticleSystem;
class ProjectileMover;
class SwipeController;
class TweenColor;
class TweenFOV;
class TweenPosition;
class TweenScale;

enum class SIDE { Left = 0, Right = 1, Center = 2 };

class CharacterControllerIngame : public Component {
public:
    static inline CharacterControllerIngame* instance = nullptr;

    // The cat whose action camera never moves and whose effect object is hidden.
    static constexpr int kYogaCat = 12;
    static constexpr float kInvincibleSeconds = 2;
    static constexpr float kDrainPerTick = -4;
    static constexpr float kTrapPerSecond = -5;
    static constexpr float kBlow = -10;
    static constexpr float kHoleFall = -1000;
    static constexpr float kReviveHealth = 50;
    static constexpr float kSlowZoneSpeed = 10;
    static constexpr float kSkillFillStep = 10;
    static constexpr float kSkillDrainStep = 15;

    SIDE side_ = SIDE::Center;
    TweenPosition* charPos_ = nullptr;
    Vector3 curCharPos{};
    std::vector<Prefab> charArray; // scene-set: the cat models, index = cat id
    Vector3 movePos{};             // scene-set: offset from one lane to the next
    Animator* anim_ = nullptr;
    Animator* cartAnim_ = nullptr;
    int trapTime = 3;
    int trapCount = 10;
    // Physics steps left until the next drain tick. Whole steps, not seconds: a float countdown
    // in 0.02 s steps keeps a remainder and waits one step too many, a tick every 1.02 s.
    int termsHPMinus = 0;
    float termsHpOrigin = 1;            // drain interval in seconds
    TweenPosition* jumpTween = nullptr; // scene-set
    ParticleSystem* chaPar = nullptr;
    GameObject* charShield = nullptr;
    TweenScale* shieldScale = nullptr;
    std::vector<ProjectileMover*> projecTiles;
    GameObject* saveObj = nullptr;
    float health = 0;
    float maxHealth = 100;
    float skillPoint = 0;
    float maxSkillPoint = 100;
    TweenColor* tweenC = nullptr;
    TweenFOV* tweenHit = nullptr;                      // scene-set
    std::array<ParticleSystem*, 4> particleBundle{};   // scene-set: hit, health, shield, speed
    std::array<std::shared_ptr<Material>, 2> ghostMat; // scene-set: normal, ghost
    TweenPosition* camPos = nullptr;                   // scene-set
    Vector3 camNormal{};
    Vector3 camChar{};                     // scene-set
    SwipeController* swipeMover = nullptr; // scene-set
    TweenPosition* startPos = nullptr;
    bool isJumping = false;
    int ghostCnt = 0;
    TrapLink* obs_ = nullptr;
    bool isHole = false;

    // ---- lanes, model, camera, effects -------------------------------------------------------
    Vector3 MyPos() const;
    void CharacterCreate();
    void SetJump(bool isLeft);
    void NextMap();
    void SetStartCam();
    void SetCharacterActionCam(bool isTrue, bool isChar);
    void ShowPar(int i);
    void ParticleEmissionTimeChange(int i);
    void CartAnimationPlay(bool isTrue);
    void SetChrAnim();

    // ---- health and hazards ------------------------------------------------------------------
    void InitCharacterPoint(float hp, float sp);
    float ReturnFloatHealth() const;
    float ReturFloatSkillPoint() const;
    void CharacterHPChange(float changeHp, bool isDis);
    void SetHitInvin();
    void FalseIsInvin();
    void TrapChecker(bool isTrap, TrapLink* checker_);
    void HoleAction();
    void ReviveChar();
    void ReviveCharSetting();
    void RelayStart();
    void DisCountSkillPoint();
    Routine ChangeSkillPoint(bool isUp);
    void DelayTouch();
    void TutorialHealth();
    // The run is over (GameController.ResultShow): a lasting skill still running ends now and a
    // leap lands, so that neither plays on the result screen.
    void RunOver();

    // ---- skills ------------------------------------------------------------------------------
    void SkillAnimationPlay(bool isTrue, bool isLoop);
    void GhostSkill(int cnt);
    void SetGhostMat(int cnt);
    void SkillJump();
    void SetNextJump();
    void SkillHeal(int heal);
    void SkillProjectile();
    void ShieldShow(bool isTrue);
    void FalseShield();

    // ---- our own -----------------------------------------------------------------------------
    // Gauge routines running now (several may run side by side).
    int skillRoutines() const { return skillRoutines_; }
    // The development key N (straight to the next map) is read only in a development run; the
    // arrows and Space reach the runner as swipes in every run.
    bool developmentKeys = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void DeathSequence();
    Routine TrapRoutine();
    Routine HoleRoutine();
    // The gauge routines run only while the run is on: nothing charges or drains on the result.
    static bool RunGoesOn();
    // termsHpOrigin in whole physics steps (at least one).
    int DrainIntervalSteps() const;
    float RunSpeed() const;
    void SetTrackSpeed(float value);
    bool IsYogaCat() const;
    int skillRoutines_ = 0;
    int drainRoutines_ = 0; // gauge drains running: a lasting skill is active
    std::string text_;      // notice text, reused
};

} // namespace pawvane

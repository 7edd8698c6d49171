// The contact side of a slot: what a shown block does to the runner and to projectiles, the
// approach animation and the magnet.
#include "chunk_slots.h"
#include "data/data_manager.h"
#include "obstacle_checker.h"
#include "platform/animator.h"
#include "platform/box_collider.h"
#include "platform/engine.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "shell/sound_manager.h"

namespace pawvane {

namespace {

constexpr float kHealthPickup = 30;
constexpr int kCoinSound = 1;
constexpr int kCookieSound = 6;
constexpr int kHealthSound = 7;
constexpr Vector3 kMagnetAim{0, 3, 0};

void Sound(int clip) {
    if (SoundManager* s = SoundManager::instance) s->ChangeEffects(clip);
}

// The score of one cookie at the user level the run started with.
float CookieScore(const GameController& gc) {
    const DataManager* dm = DataManager::instance;
    // cookieNum counts from 1: 3 reads entry 2. A number of 0 or one past the table scores 0.
    const int row = gc.cookieNum - 1;
    if (!dm || row < 0 || static_cast<size_t>(row) >= dm->LevelDataList.size()) return 0;
    return static_cast<float>(dm->LevelDataList[static_cast<size_t>(row)].AddScore);
}

// Pays only while isUpScore is set. Traps and holes pass false, so for them the destroyed count
// rises only through invincibility.
void ShieldBonus(GameController& gc, bool countsDestroyed) {
    if (!gc.isUpScore) return;
    gc.AddScore(ObstacleChecker::kShieldScore);
    if (countsDestroyed) gc.DestroyObs();
}

} // namespace

void ObstacleChecker::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Projectile"))
        ProjectileContact();
    else if (other.gameObject().CompareTag("Player"))
        RunnerContact();
}

void ObstacleChecker::ProjectileContact() {
    const BlockTypes type = shownType();
    GameController* gc = GameController::instance;
    // Returns before the trigger is switched off, so a passive block stays armed for the runner
    // after a projectile passes through it.
    if (IsPassive(type) || !gc) return;
    Col().SetEnabled(false);
    gc->AddScore(kProjectileScore);
    gc->DestroyObs();
    if (GameObject* b = Block(saveIDX)) b->SetActive(false);
}

void ObstacleChecker::RunnerContact() {
    // Disarmed before anything else, so one shown block acts on the runner once; SetItemshow arms
    // the slot again.
    Col().SetEnabled(false);
    GameController* gc = GameController::instance;
    CharacterControllerIngame* runner = CharacterControllerIngame::instance;
    if (!gc || !runner) return;
    // Read while saveIDX still names the block, since CommonEnd clears it at the end.
    const BlockTypes type = shownType();
    switch (type) {
    case BlockTypes::TRAP:
        ShieldBonus(*gc, false);
        if (gc->isTouch()) {
            // The runner is given this slot along with the trap. The block stays in view and keeps
            // saveIDX, because this case returns without CommonEnd; CheckerFalse later clears the
            // Trap flag.
            runner->TrapChecker(true, this);
            if (anim_) anim_->SetBool("Trap", true);
        }
        if (gc->isInvincibility) gc->DestroyObs();
        return;
    case BlockTypes::HOLE:
        ShieldBonus(*gc, false);
        if (gc->isTouch()) runner->HoleAction();
        if (gc->isInvincibility) gc->DestroyObs();
        return;
    case BlockTypes::PORTAL:
    case BlockTypes::ZIGZAG:
    case BlockTypes::FORWARD:
    case BlockTypes::FORWARD2:
    case BlockTypes::BOTTOM:
        return;
    case BlockTypes::COIN:
        // UserGold adds to the map's gold too; adding NowCoin as well would count every coin
        // twice for the per-map missions.
        gc->UserGold(1);
        Sound(kCoinSound);
        break;
    case BlockTypes::COOKIE: {
        // A level's cookie may be worth a fraction; only the run's score keeps it.
        const float s = CookieScore(*gc);
        gc->UpScore(s);
        // The cast drops the fraction: a cookie worth 2.5 adds 2.5 to the score but is passed on
        // here as 2.
        gc->OpenNowScore(static_cast<int>(s));
        Sound(kCookieSound);
        break;
    }
    case BlockTypes::HEALTH:
        runner->ShowPar(1);
        runner->CharacterHPChange(kHealthPickup, false);
        Sound(kHealthSound);
        break;
    case BlockTypes::NONEMOVE:
    case BlockTypes::MOVE:
    case BlockTypes::TREE:
    case BlockTypes::DROP:
    case BlockTypes::DROP2:
    case BlockTypes::ANIMNONE:
        // The shield bonus, the blow and the invincibility count are tested separately, so one
        // contact can trigger more than one of them.
        ShieldBonus(*gc, true);
        if (gc->isTouch()) runner->CharacterHPChange(CharacterControllerIngame::kBlow, false);
        if (gc->isInvincibility) gc->DestroyObs();
        break;
    }
    CommonEnd(type);
}

void ObstacleChecker::CommonEnd(BlockTypes type) {
    ToRest();
    if (anim_) anim_->SetBool("Play", false);
    GameObject* block = Block(saveIDX);
    if (block) block->SetActive(false);
    const GameController* gc = GameController::instance;
    if (block && gc && gc->ActiveReturn() == ActiveSkill::Ghost && gc->isSkillOn && !IsPickup(type))
        block->SetActive(true);
    saveIDX = -1;
}

void ObstacleChecker::CheckerFalse() {
    if (!anim_) return;
    anim_->SetBool("Trap", false);
    anim_->SetBool("Play", false);
}

void ObstacleChecker::Step() {
    const BlockTypes type = shownType();
    // Most slots show nothing at a time (taken, or left empty by the layout): they leave first,
    // with those the engine would not step (not started yet, disabled or inactive).
    if (type == BlockTypes::BOTTOM || !started_ || !isActiveAndEnabled()) return;
    const GameController* gc = GameController::instance;
    const bool magnet = gc && gc->PassiveReturn() == PassiveSkill::Magnetic && IsPickup(type);
    // A hidden block has nothing to animate, nor one already playing (it plays on until the
    // slot is taken or hidden): skipping them spares reading the world position, the costly part.
    const GameObject* block = Block(saveIDX);
    const bool animate = anim_ && block && block->activeSelf() && !anim_->GetBool("Play");
    if (!animate && !magnet) return;
    const CharacterControllerIngame* runner = CharacterControllerIngame::instance;
    if (!runner) return;
    const Vector3 me = transform().position();
    const Vector3 target = runner->MyPos();
    const float distance = Vector3::Distance(target, me);
    if (animate && distance < ApproachDistance(type)) anim_->SetBool("Play", true);
    if (magnet && distance < kMagnetRange) {
        const Vector3 aim = target + kMagnetAim - me;
        const float length = aim.Length();
        if (length > 0) {
            const Vector3 pulled = me + aim * (kMagnetSpeed * engine().time.deltaTime / length);
            transform().SetPosition(pulled);
            if (group_) group_->SlotMoved(pulled);
        }
    }
}

} // namespace pawvane

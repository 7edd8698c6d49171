/*
 * Shows the run's state on screen and owns the pause, the relay hold and the way back to the
 * lobby. Labels and notices are handed their text, while the health and skill bars ask the runner
 * for a fraction; the three bars move through MoveBar. ShowPause and ShowRelayPup are toggles on
 * the controller's isPause, so what a call does depends on that flag. ResultInfo pays the level
 * bonus and opens the panel, and GoLobby banks the gold before DelayLobby saves and changes the
 * scene.
 */
#include "hud_manager.h"

#include "character_controller_ingame.h"
#include "counting_bundle_set.h"
#include "data/data_manager.h"
#include "game_controller.h"
#include "number_text.h"
#include "platform/engine.h"
#include "platform/tween/tween_alpha.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_rotation.h"
#include "platform/tween/tween_scale.h"
#include "platform/tween/tween_slider.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "result_manager.h"
#include "shell/custom_ui_localize.h"
#include "shell/sound_manager.h"
#include "skill_des.h"
#include "track_link.h"
#include "ui_label_base.h"

#include <algorithm>

namespace pawvane {

namespace {

constexpr int kFirstKeySound = 17; // + the key's number: 18, 19, 20
constexpr int kResultSound = 18;
constexpr float kCoverUpSeconds = 0.1f;
constexpr float kCoverFadeSeconds = 3;
constexpr std::string_view kGo = "Go!";

void Show(GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}

} // namespace

void HUDManager::Awake() {
    SetInstance(instance);
}

void HUDManager::Start() {
    const GameController* gc = GameController::instance;
    if (gc && gc->isTutorial && tutorial) tutorial.Instantiate(engine(), &transform());
}

void HUDManager::OnApplicationPause(bool paused) {
    const GameController* gc = GameController::instance;
    // ShowPause is a toggle, so without the isTouch test a game already paused would begin its
    // resume countdown when the app goes to the background.
    if (paused && gc && gc->isTouch()) ShowPause();
}

// [SECTION] labels, notices and bars --------------------------------------------------------------

void HUDManager::SetLabel(HUDEnum state_, std::string_view str, bool isTrue) {
    // Several labels may share a kind; each of them gets the text.
    for (size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i] && labels_[i]->hudLabelState_ == state_)
            labels_[i]->SetLabelValue(str, isTrue);
}

void HUDManager::CountBundleShow(HUDEnum state, std::string_view str) {
    // The first idle notice is taken. When the whole pool is busy the notice is dropped, though
    // the totals in the labels still change.
    for (CountingBundleSet* b : countBundle) {
        if (b && !b->isPlay) {
            b->SetTweenPlay(state, str);
            return;
        }
    }
}

void HUDManager::AvoidShow() {
    const double now = engine().time.time;
    // A negative stamp means no flash so far. Dodges that follow too closely leave the running
    // flash alone instead of restarting it.
    if (avoidFlashAt_ >= 0 && now - avoidFlashAt_ < kAvoidFlashGapSeconds) return;
    avoidFlashAt_ = now;
    if (avoidA) avoidA->Restart();
}

// Bars are 0 health, 1 skill points and 2 key progress. Each slide starts at the previous target,
// not at the position on screen: after a move to 0.8, a call with 0.5 slides from 0.8 to 0.5 even
// if the first slide was cut short.
void HUDManager::MoveBar(int bar, float value) {
    TweenSlider* s = tSlider_.at(static_cast<size_t>(bar));
    if (!s) return;
    s->from = s->to;
    s->to = value;
    s->Restart();
}

void HUDManager::HealthChange() {
    const CharacterControllerIngame* r = CharacterControllerIngame::instance;
    if (!r) return;
    const float fraction = r->ReturnFloatHealth();
    Show(healthLow, fraction < kHealthLowFraction);
    MoveBar(0, fraction);
}

void HUDManager::SkillPointChange() {
    const CharacterControllerIngame* r = CharacterControllerIngame::instance;
    if (!r) return;
    const float fraction = r->ReturFloatSkillPoint();
    // The small margin lets a fraction just short of 1 through rounding count as full.
    SkillMaxSprite(fraction >= 0.99f);
    MoveBar(1, fraction);
}

void HUDManager::SkillMaxSprite(bool isTrue) {
    Show(skillPointMax, isTrue);
}

void HUDManager::SkillProgressShow(bool isTrue, bool /*isSkillBtn*/) {
    // Only the gauge is switched here; the button has its own call, SetSkillBtn.
    if (tSlider_[1]) tSlider_[1]->gameObject().SetActive(isTrue);
}

void HUDManager::ScoreProgressChange(float val) {
    MoveBar(2, val);
}

// The index is the number of keys won, and the icon shows the next one to win: after one key it is
// silver, while the effect at index 0 and sound 18 celebrate the bronze just gained. From two keys
// on the icon stays gold.
void HUDManager::SetKeySprite(int idx) {
    if (idx < 0) return;
    if (keySprite) {
        keySprite->spriteName = idx == 0   ? "Icon_BronzeKey"
                                : idx == 1 ? "Icon_SilverKey"
                                           : "Icon_GoldKey";
    }
    if (idx >= 1) {
        if (idx <= 3) Show(getKeyAction[static_cast<size_t>(idx - 1)], true);
        if (SoundManager* s = SoundManager::instance) s->ChangeEffects(idx + kFirstKeySound);
    }
}

void HUDManager::SetSkillBtn(bool isTrue) {
    Show(skillObj, isTrue);
}

void HUDManager::SetTraps(bool isTrue) {
    Show(trapSprites[0], !isTrue);
    Show(trapSprites[1], !isTrue);
    Show(trapSprites[2], isTrue);
}

void HUDManager::SetSpeedRot(float idx) {
    // The cast drops the fraction, so 15.9 is shown as 15, while the needle uses the full value.
    FormatPlain(text_, static_cast<int64_t>(idx));
    SetLabel(HUDEnum::MaxSpeed, text_, true);
    if (!speedRot) return;
    speedRot->from.z = speedRot->to.z;
    // The needle's angle is held at kNeedleStop or above, however high the speed.
    speedRot->to.z = std::max(idx * kNeedleDegreesPerSpeed, kNeedleStop);
    speedRot->Restart();
}

std::string_view HUDManager::SkillBannerKey() const {
    const GameController* gc = GameController::instance;
    // The yoga cat has a banner name of its own at index 8. For other cats the skill's enum value
    // is the index, and a value outside the table falls back to entry 0.
    if (gc && gc->charNum == CharacterControllerIngame::kYogaCat)
        return SkillDes::IngameActiveSkillNameKeys[8];
    const size_t a = gc ? static_cast<size_t>(gc->ActiveReturn()) : 0;
    return a < SkillDes::IngameActiveSkillNameKeys.size() ? SkillDes::IngameActiveSkillNameKeys[a]
                                                          : SkillDes::IngameActiveSkillNameKeys[0];
}

void HUDManager::SetSkillTween() {
    const GameController* gc = GameController::instance;
    if (gc && gc->ActiveReturn() == ActiveSkill::Jump) return;
    if (skillLocalize) {
        skillLocalize->key.assign(SkillBannerKey());
        skillLocalize->OnLocalize();
    }
    if (skillTween) skillTween->Restart();
    if (skillSacle) skillSacle->Restart();
}

// [SECTION] pause and relay hold ------------------------------------------------------------------

void HUDManager::ShowPause() {
    GameController* gc = GameController::instance;
    if (!gc || gc->isTutorial) return;
    if (gc->isPause) {
        if (pausePop) pausePop->PlayReverse();
        // isPause stays true until the countdown ends, so the runner takes no input while the
        // numbers are shown.
        StartCoroutine(CountDown());
    } else if (gc->isTouch()) {
        gc->isPause = true;
        engine().time.timeScale = 0;
        if (pausePop) pausePop->PlayForward();
        if (backGroundPop) backGroundPop->PlayForward();
    }
}

Routine HUDManager::CountDown() {
    ++countdowns_;
    for (int n = 3; n >= 1; --n) {
        FormatPlain(text_, n);
        SetLabel(HUDEnum::StopCount, text_, true);
        // Must be real time: the pause has set timeScale to 0, and a wait in scaled time would
        // never end.
        co_await WaitForSecondsRealtime(1);
    }
    SetLabel(HUDEnum::StopCount, kGo, true);
    co_await WaitForSecondsRealtime(0.2f);
    SetLabel(HUDEnum::StopCount, kGo, false);
    if (backGroundPop) backGroundPop->PlayReverse();
    // Time and input come back together, about 3.2 seconds after the resume press.
    engine().time.timeScale = 1;
    if (GameController* gc = GameController::instance) gc->isPause = false;
    --countdowns_;
}

void HUDManager::ResultPausePop() {
    if (pausePop) pausePop->PlayReverse();
}

void HUDManager::GiveUp() {
    GameController* gc = GameController::instance;
    // Valid only from the pause of a running game; the controller's GiveUp then moves the relay
    // count and shows the result.
    if (!gc || !gc->isPause || !gc->isGameStart) return;
    ResultPausePop();
    gc->isPause = false;
    gc->GiveUp();
}

// Runs twice per relay. The first call sets isPause and schedules DelayRelay; that one calls back
// here, which clears the flag and sends the next cat off. Unlike ShowPause it does not touch
// timeScale.
void HUDManager::ShowRelayPup() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->isPause = !gc->isPause;
    Show(healthLow, false);
    if (gc->isPause) {
        Invoke("DelayRelay", kRelayHoldSeconds, [this] { DelayRelay(); });
    } else if (CharacterControllerIngame* r = CharacterControllerIngame::instance) {
        r->RelayStart();
    }
}

void HUDManager::DelayRelay() {
    ShowRelayPup();
}

// [SECTION] result and the way back ---------------------------------------------------------------

void HUDManager::ResultInfo(int keyval) {
    // A give-up arrives from the pause, where time is stopped.
    engine().time.timeScale = 1;
    if (TrackLink* t = TrackLink::instance) t->SetTrackSpeed(0);
    GameController* gc = GameController::instance;
    DataManager* dm = DataManager::instance;
    const LevelData* row = dm ? dm->getCurLevelData(dm->MyLevel()) : nullptr;
    const int bonus = row ? row->GoldBonus : 0;
    // In integers: a single-precision product would pay 9 for 10 % of 100.
    if (gc) {
        const int64_t gold = gc->UserGold();
        // UserGold adds its argument, so only the bonus is passed: 100 gold at 10 % adds 1000 /
        // 100 = 10. The product is formed in 64 bits because it can exceed an int. This must
        // precede the panel call, so that the total is final when the panel is filled.
        gc->UserGold(static_cast<int>(gold * bonus / 100));
    }
    if (resultManager_) resultManager_->SettingResultPanel(bonus, keyval);
    if (backGroundPop) {
        if (auto* fade = backGroundPop->gameObject().GetComponent<TweenAlpha>())
            fade->PlayForward();
        backGroundPop->PlayForward();
    }
    if (resultPop) resultPop->PlayForward();
    if (SoundManager* s = SoundManager::instance) s->ChangeEffects(kResultSound);
}

void HUDManager::SetPreloader(bool isTrue) {
    if (!preloaderA) return;
    if (isTrue) {
        preloaderA->delay = 0;
        preloaderA->duration = kCoverUpSeconds;
        // Reverse brings the cover up quickly and forward fades it away slowly. The delay is
        // zeroed here so that a delay set earlier cannot hold the cover back.
        preloaderA->PlayReverse();
    } else {
        preloaderA->duration = kCoverFadeSeconds;
        preloaderA->PlayForward();
    }
}

void HUDManager::GoLobby() {
    // The result panel's button may be pressed more than once before the scene changes; the
    // run's gold is added once.
    if (leaving_) return;
    leaving_ = true;
    const GameController* gc = GameController::instance;
    if (DataManager* dm = DataManager::instance) {
        if (gc) dm->MyGold(gc->UserGold());
        // Otherwise the next run would start as a continuation of this one.
        dm->isNext = false;
    }
    if (SoundManager* s = SoundManager::instance) s->TapSound(0);
    SetPreloader(true);
    // The delay gives the cover time to close before the scene changes.
    Invoke("DelayLobby", kLobbyDelaySeconds, [this] { DelayLobby(); });
}

void HUDManager::DelayLobby() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    engine().time.timeScale = 1;
    dm->ResetValue();
    if (!dm->isServerEmpty) dm->SaveToServerData();
    // The mission check comes before ResetRunTotals, while the run's totals are still in place.
    dm->CheckInGameMission(0, 0, true);
    dm->ResetRunTotals();
    dm->SetNewScene(SceneEnum::Lobby);
    dm->setAnalyticsEvent("GoToLobby", "");
}

} // namespace pawvane

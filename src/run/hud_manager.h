// HUDManager: the run's overlay — labels for score, gold, combo and speed; the health, skill and
// key bars; floating "+" notices; the speedometer needle; the skill button and banner; the trap
// controls; the pause popup with its real-time resume countdown; the relay hold; the result
// panel; the loading cover; and the way back to the lobby, where the run's gold reaches the
// profile.
//
// Every reference below is scene-set (the run scene builder wires them); a missing one is
// skipped. Bars glide: each update sets a slider tween's `from` to its previous `to`, `to` to the
// new value, and restarts it.
#pragma once

#include "hud_enum.h"
#include "platform/component.h"
#include "platform/prefab.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class CountingBundleSet;
class CustomUILocalize;
class GameObject;
class Label;
class ResultManager;
class Sprite;
class TweenAlpha;
class TweenPosition;
class TweenRotation;
class TweenScale;
class TweenSlider;
class UILabelBase;

class HUDManager : public Component {
public:
    static inline HUDManager* instance = nullptr;

    // The needle turns 2.5 degrees clockwise per unit of speed, up to its end stop.
    static constexpr float kNeedleDegreesPerSpeed = -2.5f;
    static constexpr float kNeedleStop = -223;
    static constexpr float kHealthLowFraction = 0.31f;
    static constexpr float kRelayHoldSeconds = 1.5f;
    static constexpr float kLobbyDelaySeconds = 1;
    // The combo's glow starts again no sooner than this after it last started, so that however
    // fast the dodges come it flashes under three times a second.
    static constexpr double kAvoidFlashGapSeconds = 0.34;

    std::vector<UILabelBase*> labels_;      // filled by the labels themselves
    std::array<TweenSlider*, 3> tSlider_{}; // bars: 0 health, 1 skill gauge, 2 score to next key
    TweenAlpha* avoidA = nullptr;
    TweenAlpha* preloaderA = nullptr;
    TweenPosition* resultPop = nullptr;
    TweenPosition* pausePop = nullptr;
    TweenPosition* relayPop = nullptr; // no operation moves it
    TweenPosition* backGroundPop = nullptr;
    TweenPosition* skillTween = nullptr;
    TweenScale* skillSacle = nullptr;
    TweenRotation* speedRot = nullptr;
    Sprite* keySprite = nullptr;
    GameObject* skillPointMax = nullptr;
    GameObject* healthLow = nullptr;
    GameObject* skillObj = nullptr;
    CustomUILocalize* skillLocalize = nullptr;
    std::array<GameObject*, 3> trapSprites{};
    std::array<GameObject*, 3> getKeyAction{};
    ResultManager* resultManager_ = nullptr;
    std::vector<CountingBundleSet*> countBundle;
    Prefab tutorial;

    void SetLabel(HUDEnum state_, std::string_view str, bool isTrue);
    void CountBundleShow(HUDEnum state, std::string_view str);
    void AvoidShow();
    void HealthChange();
    void SkillPointChange();
    void SkillMaxSprite(bool isTrue);
    void SkillProgressShow(bool isTrue, bool isSkillBtn);
    void ScoreProgressChange(float val);
    void SetKeySprite(int idx);
    void SetSkillBtn(bool isTrue);
    void SetTraps(bool isTrue);
    void SetSpeedRot(float idx);
    void SetSkillTween();
    void ShowPause();
    void ResultPausePop();
    void ShowRelayPup();
    void DelayRelay();
    void ResultInfo(int keyval);
    void SetPreloader(bool isTrue);
    void GoLobby();
    void DelayLobby();

    // ---- our own -----------------------------------------------------------------------------
    // The pause popup's way out: the popup leaves and the run ends through the result screen.
    void GiveUp();
    // The skill-name key the banner shows now.
    std::string_view SkillBannerKey() const;
    // Countdown routines running (a second pause during a countdown starts a second one).
    int countdownsRunning() const { return countdowns_; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    Routine CountDown();
    void MoveBar(int bar, float value);
    std::string text_;
    int countdowns_ = 0;
    bool leaving_ = false;
    double avoidFlashAt_ = -1; // game time the combo's glow last started; -1: not yet
};

} // namespace pawvane

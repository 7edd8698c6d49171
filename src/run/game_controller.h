// GameController: the referee of one run scene. It holds the run's flags, score, gold, dodge
// combo, key progress and the numbers of the current map and cat; the track, the obstacle
// contacts, the runner and the HUD call its properties and operations.
//
// A run is one or more run scenes in a row (one per map). Each map change rebuilds the scene, this
// controller included; what survives is the data manager's carry-over block. Score and gold are
// kept twice: currentScore / currentGold for the whole run, NowScore / nowMapCoin for this map.
//
// The property setters UpScore, OpenNowScore, UserGold, NowCoin and AvoidCount ADD their argument.
// Calls into the runner, the HUD, the track, the sound and the games service go through their
// static `instance` and are skipped while it is null (a scene built for a test, a part of the
// game that is not there yet).
#pragma once

#include "data/cat_enums.h"
#include "data/run_link.h"
#include "platform/component.h"

#include <array>
#include <string>
#include <vector>

namespace pawvane {

class SkillManager;

class GameController : public Component, public RunLink {
public:
    static inline GameController* instance = nullptr;

    // Used when the catalogue has no row for the running cat (a scene started on its own).
    static constexpr float kFallbackHp = 100;
    static constexpr float kFallbackSpeed = 15;
    // The dodge combo raises the speed only below this.
    static constexpr float kComboSpeedCap = 30;

    // ---- flags -------------------------------------------------------------------------------
    bool isGameStart = false;
    bool isPause = false;
    bool isCharDeath = false;
    bool isCharHit = false;
    bool isTrap = false;
    bool isInvincibility = false;
    bool isUpScore = false; // the Shield skill is active
    bool isSkillOn = false; // the active skill is ready
    bool isNext = false;    // this scene continues a run and the track has not started yet
    bool isTutorial = false;
    // Our own: the run just ended beat the best score stored before it (set by ResultShow, for
    // the result panel's "New record!").
    bool isNewRecord = false;

    // ---- numbers -----------------------------------------------------------------------------
    int charNum = 0;
    int cookieNum = 0;
    int currentStage = 1000;
    int currentLevel = 0;
    int currentGold = 0;
    int avoidCnt = 0;
    int keyScoreCnt = 0;
    int nowMapCoin = 0;
    int NowScore = 0;
    float currentScore = 0;
    float plusScore = 0;
    float maxHP = 0;
    float mapSpeed = 0;
    float currentMapSpeed = 0;
    // Scene-set: run-score thresholds of the bronze, silver and gold key, rising.
    std::array<float, 3> maxKeyValue{5000, 20000, 50000};
    // Scene-set: per map (index currentStage / 1000 - 1), the layout number at which night falls.
    std::vector<int> darkCounts;
    SkillManager* skill_ = nullptr; // scene-set

    // ---- properties --------------------------------------------------------------------------
    bool isTouch() const {
        return isGameStart && !isPause && !isCharDeath && !isCharHit && !isTrap;
    }
    int CurrentStage() const override { return currentStage; }
    void CurrentStage(int value);
    int CurrentLevel() const { return currentLevel; }
    void CurrentLevel(int value);
    void UpScore(float v);
    int OpenNowScore() const override { return NowScore; }
    void OpenNowScore(int v);
    int UserGold() const { return currentGold; }
    void UserGold(int g);
    int NowCoin() const override { return nowMapCoin; }
    void NowCoin(int v) { nowMapCoin += v; }
    int AvoidCount() const { return avoidCnt; }
    void AvoidCount(int n);
    ActiveSkill ActiveReturn() const;
    PassiveSkill PassiveReturn() const;
    // Moves the relay on and tells whether a next cat exists.
    bool RelayAccept();

    // ---- operations --------------------------------------------------------------------------
    void Init();
    void StartGame();
    void RelayRun();
    void SetKeyScoreUp();
    void FalseAvoid();
    void DestroyObs();
    void ReviveSkillTrue();
    void SetActiveSkill();
    void OffActiveSkill();
    void NextMap(float hp, float sp);
    void ResultShow();
    // Ends the run from the pause popup. The running cat has run: the relay count moves past it
    // as a fall's RelayAccept would, so the end-of-run missions count every cat that ran.
    void GiveUp();

    // ---- our own -----------------------------------------------------------------------------
    // The speed the track returns to after a temporary one (a hit stop, a dash, a slowing zone):
    // the combo speed while a combo runs, else the cat's base speed. A combo that never raised the
    // speed (a cat at 30 or more) leaves currentMapSpeed at 0; the base speed is used then.
    float ResumeSpeed() const;
    // A gain that counts for both the run's score and this map's (each with the map's bonus).
    void AddScore(int points);
    // The integer score of the whole run, as it is stored and reported.
    int RunScore() const { return static_cast<int>(currentScore); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Labels are rewritten from these buffers, so a running frame does not allocate.
    void ShowScoreLabel();
    void ShowGoldLabel();
    void ShowAvoidLabel();
    void SetTrackSpeed(float speed);
    std::string text_;
};

} // namespace pawvane

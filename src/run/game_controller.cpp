/*
 * Keeps the tally of a run scene and pushes its changes to the runner, the track and the HUD. Init
 * loads the map, cat and level; StartGame then restores the carry-over of the previous map or
 * begins fresh, and RelayRun schedules it again for the next cat. Points enter through AddScore,
 * which feeds the run score, the key progress and the map score. NextMap hands the state to the
 * data manager, while ResultShow closes the run and opens the result. Input and the combo's speed
 * gain depend on isTouch.
 */
#include "game_controller.h"

#include "character_controller_ingame.h"
#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "data/games_service_link.h"
#include "hud_manager.h"
#include "number_text.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "shell/sound_manager.h"
#include "skill_manager.h"
#include "track_link.h"

#include <algorithm>

namespace pawvane {

namespace {

constexpr const char* kTutorialDoneKey = "InagmeTuto";
constexpr int kDodgeSound = 3;
constexpr int kSpeedLines = 3;
constexpr float kRelayStartDelay = 0.7f;

CharacterControllerIngame* Runner() {
    return CharacterControllerIngame::instance;
}
HUDManager* Hud() {
    return HUDManager::instance;
}

// The catalogue row of the cat, or null (logged) when the catalogue or the row is missing.
const CatLevelData* CatRow(int cat) {
    const CatDataManager* cats = CatDataManager::instance;
    const CatLevelData* row = cats ? cats->getCatLevelData(cat) : nullptr;
    if (!row) PV_LOG_WARN("no catalogue row for cat %d: the run uses fallback values", cat);
    return row;
}

} // namespace

// [SECTION] creation and start ------------------------------------------------------------------

void GameController::Awake() {
    const PreferenceStore* prefs = engine().services().prefs;
    // Without a preference store the tutorial counts as not done yet.
    isTutorial = !(prefs && prefs->HasKey(kTutorialDoneKey));
    SetInstance(instance);
    RunLink::instance = this;
}

void GameController::Start() {
    Init();
}

void GameController::OnDestroy() {
    // Cleared only while it still points here, so a controller that has registered since keeps its
    // link.
    if (RunLink::instance == this) RunLink::instance = nullptr;
}

void GameController::Init() {
    if (DataManager* dm = DataManager::instance) {
        // Only copied here; the data manager's own flag stays set until StartGame consumes it.
        isNext = dm->isNext;
        CurrentStage(dm->MapNum());
        charNum = dm->getUserStateListData(DataListType::selectCatList, dm->currentRelayCnt);
        cookieNum = dm->MyLevel();
    }
    if (skill_) skill_->showSkill(charNum);
}

// Runs at the start of a scene and again for each relay cat, so it must not reset score, gold or
// keys: the fresh branch sets only health, skill points and the skill button.
void GameController::StartGame() {
    isGameStart = true;
    isCharDeath = false;
    const CatLevelData* row = CatRow(charNum);
    maxHP = row ? static_cast<float>(row->CatHp) : kFallbackHp;
    DataManager* dm = DataManager::instance;
    if (dm && dm->isNext) {
        // Cleared as soon as it is used. Otherwise a relay later in this scene would load the old
        // carry-over again and undo the score and gold earned since.
        dm->isNext = false;
        keyScoreCnt = dm->currentKeyValue;
        currentGold = dm->currentCoin;
        currentScore = dm->currentScore;
        if (auto* r = Runner()) r->InitCharacterPoint(dm->currentHP, dm->currentSP);
        if (auto* h = Hud()) h->SetKeySprite(keyScoreCnt);
        ShowGoldLabel();
        ShowScoreLabel();
    } else {
        if (auto* r = Runner()) r->InitCharacterPoint(maxHP, 0);
        isSkillOn = false;
        if (auto* h = Hud()) h->SetSkillBtn(false);
    }
    mapSpeed = row ? static_cast<float>(row->CSpeed) : kFallbackSpeed;
    SetTrackSpeed(mapSpeed);

    switch (ActiveReturn()) {
    case ActiveSkill::None:
        if (auto* h = Hud()) {
            h->SkillProgressShow(false, false);
            h->SkillMaxSprite(false);
        }
        break;
    case ActiveSkill::Jump:
        // The leap needs no charging: it is ready at once, with the button shown and the gauge
        // hidden.
        isSkillOn = true;
        if (auto* h = Hud()) {
            h->SkillProgressShow(false, true);
            h->SkillMaxSprite(false);
            h->SetSkillBtn(true);
        }
        break;
    default:
        break; // the runner fills the gauge
    }
    if (auto* r = Runner()) r->SetHitInvin();
}

// [SECTION] properties ----------------------------------------------------------------------------

void GameController::CurrentStage(int value) {
    // plusScore is the extra share paid on this map: at stage 2000 it is 0.5, so 100 points become
    // 150. A stage not listed keeps the previous share.
    currentStage = value;
    switch (value) {
    case 1000:
        plusScore = 0;
        break;
    case 2000:
        plusScore = 0.5f;
        break;
    case 3000:
        plusScore = 1;
        break;
    default:
        break;
    }
}

void GameController::CurrentLevel(int value) {
    currentLevel = value;
    // Stage 2000 gives index 1. The match below is exact, so night falls only when that very
    // layout number is set.
    const int map = currentStage / 1000 - 1;
    if (map < 0 || static_cast<size_t>(map) >= darkCounts.size()) return;
    if (value == darkCounts[static_cast<size_t>(map)])
        if (TrackLink* t = TrackLink::instance) t->SetSkyMaterial(true);
}

void GameController::UpScore(float v) {
    const float gain = v + v * plusScore;
    currentScore += gain;
    // With three keys won there is no further threshold, and SetKeyScoreUp would index past the
    // end of maxKeyValue.
    if (keyScoreCnt <= 2) SetKeyScoreUp();
    if (auto* h = Hud()) {
        FormatGrouped(engine(), text_, gain);
        h->CountBundleShow(HUDEnum::Score, text_);
    }
    ShowScoreLabel();
}

void GameController::OpenNowScore(int v) {
    // The fraction is dropped on each gain, while UpScore keeps it: 101 points at a share of 0.5
    // add 151 here and 151.5 to the run score. The two can therefore drift apart.
    NowScore += static_cast<int>(static_cast<float>(v) * (1 + plusScore));
}

void GameController::AddScore(int points) {
    UpScore(static_cast<float>(points));
    OpenNowScore(points);
}

void GameController::UserGold(int g) {
    currentGold += g;
    nowMapCoin += g;
    if (auto* h = Hud()) {
        FormatPlain(text_, g);
        h->CountBundleShow(HUDEnum::Gold, text_);
    }
    ShowGoldLabel();
}

void GameController::AvoidCount(int n) {
    DataManager* dm = DataManager::instance;
    // The lifetime total rises by one per call, whatever the size of n.
    if (n > 0 && dm) dm->avoidTotal += 1;
    avoidCnt += n;
    if (auto* h = Hud()) h->AvoidShow();
    ShowAvoidLabel();
    if (SoundManager* s = SoundManager::instance) s->ChangeEffects(kDodgeSound);

    // Paid from the combo after this dodge: three single dodges in a row give 100, 200 and 300
    // points, 600 in all before the map's bonus.
    AddScore(avoidCnt * 100);

    TrackLink* track = TrackLink::instance;
    // The check comes before the step, so a speed of 29 still rises to 30 and then stays there.
    if (track && track->TrackSpeed() < kComboSpeedCap && isTouch()) {
        track->SetTrackSpeed(track->TrackSpeed() + 1);
        // Remembered so that ResumeSpeed can bring the combo speed back after a temporary one.
        currentMapSpeed = track->TrackSpeed();
        if (auto* h = Hud()) h->SetSpeedRot(currentMapSpeed);
        if (auto* r = Runner()) r->ParticleEmissionTimeChange(kSpeedLines);
    }
}

ActiveSkill GameController::ActiveReturn() const {
    return skill_ ? skill_->a_Skill : ActiveSkill::None;
}

PassiveSkill GameController::PassiveReturn() const {
    return skill_ ? skill_->p_Skill : PassiveSkill::None;
}

// The count moves on even when the answer is false, so a second call for the same fall would skip
// a cat. Slots up to 3 are looked at, and -1 marks a slot without a cat.
bool GameController::RelayAccept() {
    DataManager* dm = DataManager::instance;
    if (!dm) return false;
    dm->currentRelayCnt += 1;
    const int slot = dm->currentRelayCnt;
    return slot <= 3 && dm->getUserStateListData(DataListType::selectCatList, slot) != -1;
}

float GameController::ResumeSpeed() const {
    if (avoidCnt > 0 && currentMapSpeed > 0) return currentMapSpeed;
    return mapSpeed;
}

// [SECTION] operations ----------------------------------------------------------------------------

void GameController::SetKeyScoreUp() {
    HUDManager* h = Hud();
    const auto threshold = [&](int k) { return maxKeyValue.at(static_cast<size_t>(k)); };
    if (currentScore >= threshold(keyScoreCnt)) {
        keyScoreCnt += 1;
        if (keyScoreCnt > 2) {
            if (h) h->ScoreProgressChange(1);
            return;
        }
        if (h) h->SetKeySprite(keyScoreCnt);
    }
    if (!h) return;
    h->ScoreProgressChange(keyScoreCnt < 3 ? currentScore / threshold(keyScoreCnt) : 1);
}

void GameController::FalseAvoid() {
    // Zeroing the combo is also what makes ResumeSpeed ignore currentMapSpeed, which keeps its old
    // value.
    avoidCnt = 0;
    SetTrackSpeed(mapSpeed);
    ShowAvoidLabel();
    if (auto* r = Runner()) r->ParticleEmissionTimeChange(kSpeedLines);
}

void GameController::DestroyObs() {
    if (DataManager* dm = DataManager::instance) dm->destroyObsTotal += 1;
}

void GameController::ReviveSkillTrue() {
    if (skill_) skill_->p_Skill = PassiveSkill::None;
}

void GameController::SetActiveSkill() {
    if (!isSkillOn || !isTouch()) return;
    if (auto* h = Hud()) h->SetSkillTween();
    if (skill_) skill_->ActiveSkillPlay();
}

void GameController::OffActiveSkill() {
    if (skill_) skill_->ActiveSkillOff();
}

void GameController::RelayRun() {
    DataManager* dm = DataManager::instance;
    // Reads the slot that RelayAccept has already moved to, so that call must come first.
    charNum = dm ? dm->getUserStateListData(DataListType::selectCatList, dm->currentRelayCnt) : 1;
    if (skill_) skill_->showSkill(charNum);
    if (auto* h = Hud()) h->SkillProgressShow(true, true);
    avoidCnt = 0;
    if (auto* r = Runner()) r->ParticleEmissionTimeChange(kSpeedLines);
    Invoke("StartGame", kRelayStartDelay, [this] { StartGame(); });
}

void GameController::NextMap(float hp, float sp) {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    switch (currentStage) {
    case 1000:
        dm->MapNum(2000);
        dm->setUserStateListData(DataListType::mapState, 1, 1);
        break;
    case 2000:
        dm->MapNum(3000);
        dm->setUserStateListData(DataListType::mapState, 2, 1);
        break;
    case 3000:
        // The last map leads back to itself, so a run can go on there without end.
        dm->MapNum(3000);
        dm->setUserStateListData(DataListType::mapState, 3, 1);
        break;
    default:
        break;
    }
    // StartGame takes these values back in the next scene.
    dm->SetNextMapInfo(hp, sp, keyScoreCnt, currentScore, currentGold);
}

void GameController::ResultShow() {
    // Cleared first: isTouch turns false, which stops input, and a later GiveUp returns at its
    // guard.
    isGameStart = false;
    // A skill still running ends now, before the result takes the camera, not on its screen.
    if (auto* r = Runner()) r->RunOver();
    if (DataManager* dm = DataManager::instance) {
        dm->CheckInGameMission(RunScore());
        dm->CheckInGameMission(NowScore, nowMapCoin);
        // Runs before ResultInfo, so the gold checked here does not yet hold the level bonus.
        dm->CheckInGameMissionResult(RunScore(), currentGold);
        // Must be compared before the new best is stored below, or no run would count as a record.
        isNewRecord = currentScore > static_cast<float>(dm->BestScore());
        if (isNewRecord) {
            if (GamesServiceLink* g = GamesServiceLink::instance) g->reportLeaderBoard(RunScore());
            dm->BestScore(RunScore());
        }
        // Marks each grade up to the one reached: two keys mark grades 1 and 2, none marks
        // nothing.
        for (int grade = 1; grade <= std::min(keyScoreCnt, 3); ++grade)
            dm->setUserStateListData(DataListType::haveKeyList, grade, 1);
    }
    if (auto* h = Hud()) h->ResultInfo(keyScoreCnt);
}

void GameController::GiveUp() {
    if (!isGameStart) return;
    if (DataManager* dm = DataManager::instance) dm->currentRelayCnt += 1;
    ResultShow();
}

// [SECTION] per frame -----------------------------------------------------------------------------

void GameController::Update() {
    // Escape can open the pause but not close it, since isTouch is false while paused.
    if (!isTouch()) return;
    const Input& in = engine().input;
    if (in.GetKeyDown(KeyCode::Escape))
        if (auto* h = Hud()) h->ShowPause();
}

// [SECTION] helpers -------------------------------------------------------------------------------

void GameController::SetTrackSpeed(float speed) {
    if (TrackLink* track = TrackLink::instance) track->SetTrackSpeed(speed);
    if (auto* h = Hud()) h->SetSpeedRot(speed);
}

void GameController::ShowScoreLabel() {
    if (auto* h = Hud()) {
        FormatGrouped(engine(), text_, currentScore);
        h->SetLabel(HUDEnum::Score, text_, true);
    }
}

void GameController::ShowGoldLabel() {
    if (auto* h = Hud()) {
        FormatPlain(text_, currentGold);
        h->SetLabel(HUDEnum::Gold, text_, true);
    }
}

void GameController::ShowAvoidLabel() {
    if (auto* h = Hud()) {
        FormatPlain(text_, avoidCnt);
        h->SetLabel(HUDEnum::AvoidCnt, text_, true);
    }
}

} // namespace pawvane

#include "autoplay_bot.h"

#include "lobby/mission_item_slot.h"
#include "lobby/mission_pup_control.h"
#include "lobby/ui_manager.h"
#include "lobby/user_level_up_pup_control.h"
#include "online/nick_setting_pup_control.h"
#include "online/preloader_manger.h"
#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/widget.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "run/hud_manager.h"
#include "run/tutorial_manager.h"
#include "scenes/main_scene.h"
#include "screen_point.h"
#include "track/ghost_scripts.h"
#include "track/map_manager.h"
#include "track/obstacle_checker.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

namespace {

constexpr float kSwipePixels = 120;
constexpr Vector2 kSwipeStart{360, 640}; // the middle of the screen: no button there
constexpr float kClear = 1e6f;           // "no hazard ahead"
constexpr float kLowHealth = 0.5f;

int LaneOf(SIDE side) {
    return side == SIDE::Left ? 0 : side == SIDE::Right ? 2 : 1;
}

int LaneAt(float x) {
    return std::clamp(static_cast<int>(std::lround(x / main_scene::kLaneSpacing)) + 1, 0, 2);
}

struct LaneView {
    std::array<float, 3> danger{kClear, kClear, kClear}; // distance to the nearest hazard
    std::array<float, 3> value{};                        // what the pickups ahead are worth
};

void See(LaneView& view, const ObstacleChecker& slot, int lane, float horizon, float health) {
    if (!slot.col || !slot.col->enabled()) return; // hidden, or already met
    const BlockTypes type = slot.shownType();
    const float z = slot.transform().position().z;
    if (z < -1.5f || z > horizon * 1.6f) return;
    const size_t l = static_cast<size_t>(lane);
    switch (type) {
    case BlockTypes::COIN:
        view.value[l] += 1 / (1 + z / 15);
        return;
    case BlockTypes::COOKIE:
        view.value[l] += 3 / (1 + z / 15);
        return;
    case BlockTypes::HEALTH:
        view.value[l] += (health < kLowHealth ? 12.0f : 1.0f) / (1 + z / 15);
        return;
    case BlockTypes::PORTAL:
        for (float& v : view.value)
            v += 5;
        return;
    case BlockTypes::ZIGZAG:
    case BlockTypes::FORWARD:
    case BlockTypes::FORWARD2: {
        // The moving part is the hazard: where it is now, in the lane it is over.
        const GameObject& block = *slot.obstacles[static_cast<size_t>(type) - 1];
        const GhostScripts* part = block.GetComponentInChildren<GhostScripts>();
        if (!part) return;
        const Vector3 p = part->transform().position();
        if (p.z < -1.5f || p.z > horizon * 1.6f) return;
        const float ahead = type == BlockTypes::ZIGZAG ? p.z : p.z * 0.6f; // it runs at us
        const int at = LaneAt(p.x);
        view.danger[static_cast<size_t>(at)] =
            std::min(view.danger[static_cast<size_t>(at)], ahead);
        if (type == BlockTypes::ZIGZAG)
            for (int n : {at - 1, at + 1})
                if (n >= 0 && n <= 2)
                    view.danger[static_cast<size_t>(n)] =
                        std::min(view.danger[static_cast<size_t>(n)], ahead + 6);
        return;
    }
    case BlockTypes::BOTTOM:
        return;
    default: // obstacles, traps and holes
        view.danger[l] = std::min(view.danger[l], z);
        return;
    }
}

} // namespace

void AutoplayBot::Step() {
    Input& in = engine_.input;
    switch (phase_) {
    case Phase::SwipeMove:
        in.QueueTouchMove(kFinger, at_ + delta_);
        phase_ = Phase::SwipeEnd;
        return;
    case Phase::SwipeEnd:
        in.QueueTouchEnd(kFinger, at_ + delta_);
        phase_ = Phase::Idle;
        rest_ = 1;
        return;
    case Phase::TapEnd:
        in.QueueTouchEnd(kFinger, at_);
        phase_ = Phase::Idle;
        rest_ = 1;
        return;
    case Phase::Hold:
        if (PreloaderManger::instance && PreloaderManger::instance->PreStory &&
            PreloaderManger::instance->PreStory->activeInHierarchy())
            return; // still playing: keep holding
        in.QueueTouchEnd(kFinger, at_);
        phase_ = Phase::Idle;
        rest_ = 1;
        return;
    case Phase::Idle:
        break;
    }
    if (rest_ > 0) {
        --rest_;
        return;
    }
    if (PreloaderManger* boot = PreloaderManger::instance) {
        PlayBoot(*boot);
        return;
    }
    if (const UIManager* lobby = UIManager::instance) {
        PlayLobby(*lobby);
        return;
    }
    if (const TutorialManager* tm = engine_.FindObjectOfType<TutorialManager>()) {
        if (tm->awaitingTap()) TapScreen(kSwipeStart);
        return;
    }
    GameController* gc = GameController::instance;
    CharacterControllerIngame* runner = CharacterControllerIngame::instance;
    if (gc && runner) PlayRun(*gc, *runner);
}

void AutoplayBot::OnSceneStart() {
    // A finger still down from the last scene is lifted where it was.
    if (phase_ != Phase::Idle) engine_.input.QueueTouchEnd(kFinger, at_);
    phase_ = Phase::Idle;
    rest_ = 0;
    resultFrames_ = 0;
    waited_ = 0;
    runStarted_ = false;
    leftResult_ = false;
    missionListsSeen_ = {};
}

void AutoplayBot::PlayBoot(PreloaderManger& boot) {
    NickSettingPupControl* nick = boot.nickPup;
    if (nick && nick->NickData && nick->myTp && nick->myTp->tweenFactor() >= 1) {
        // The dialog has slid in: a tap on the field, the name, a tap on the confirm button.
        TextInput& field = *nick->NickData;
        if (!field.value().empty()) {
            if (GameObject* ok = engine_.Find("ConfirmButton")) Tap(*ok);
        } else if (!field.isSelected()) {
            Tap(field.gameObject());
        } else if (UIInputSystem* ui = UIInputSystem::Of(engine_)) {
            ui->TypeText(kNickname);
        }
        return;
    }
    if (boot.PreStory && boot.PreStory->activeInHierarchy()) {
        if (auto point = ScreenPointOf(engine_, *boot.PreStory)) {
            at_ = *point;
            engine_.input.QueueTouchBegin(kFinger, at_);
            phase_ = Phase::Hold;
            ++presses_;
        }
    }
}

void AutoplayBot::PlayRun(GameController& gc, CharacterControllerIngame& runner) {
    HUDManager* hud = HUDManager::instance;
    runStarted_ = runStarted_ || gc.isGameStart;
    if (!gc.isGameStart) {
        // The result screen: let its panel slide in, then press the way back to the lobby once.
        if (runStarted_ && !leftResult_ && ++resultFrames_ > 60)
            if (GameObject* lobby = engine_.Find("LobbyButton")) {
                Tap(*lobby);
                leftResult_ = true;
            }
        return;
    }
    if (gc.isTrap) {
        const char* button = runner.side_ == SIDE::Left ? "StruggleRight" : "StruggleLeft";
        if (GameObject* b = engine_.Find(button)) Tap(*b);
        return;
    }
    if (!gc.isTouch()) return;

    const int lane = LaneOf(runner.side_);
    const int want = ChooseLane(gc, runner);
    if (want != lane) {
        if (waited_++ < reflexes.reactionFrames) return;
        waited_ = 0;
        BeginSwipe({want < lane ? -kSwipePixels : kSwipePixels, 0});
        return;
    }
    waited_ = 0;
    if (gc.isSkillOn && hud && hud->skillObj && hud->skillObj->activeInHierarchy())
        Tap(*hud->skillObj);
}

int AutoplayBot::ChooseLane(const GameController& gc,
                            const CharacterControllerIngame& runner) const {
    const MapManager* map = MapManager::instance;
    const ObstacleManager* om = ObstacleManager::instance;
    const int lane = LaneOf(runner.side_);
    if (!map || !om) return lane;
    const float horizon = std::max(map->speed, 10.0f) * reflexes.lookAheadSeconds + 6;
    const float health = runner.ReturnFloatHealth();
    LaneView view;
    for (const ObstacleCreater* c : om->creater_) {
        if (!c) continue;
        for (size_t r = 0; r < c->rowCount(); ++r) {
            if (c->checkersL[r]) See(view, *c->checkersL[r], 0, horizon, health);
            if (c->checkersC[r]) See(view, *c->checkersC[r], 1, horizon, health);
            if (c->checkersR[r]) See(view, *c->checkersR[r], 2, horizon, health);
        }
    }
    // A lane is judged by its nearest hazard within the horizon, then by its pickups.
    auto score = [&](int l) {
        const float d = view.danger[static_cast<size_t>(l)];
        const float threat = d < horizon ? -1000 + d * 10 : 0;
        return threat + view.value[static_cast<size_t>(l)] - (l != lane ? 0.3f : 0);
    };
    int best = lane;
    for (int l : {lane - 1, lane + 1}) {
        if (l < 0 || l > 2) continue;
        if (score(l) > score(best)) best = l;
    }
    // Two lanes away is better still: step toward it while the next lane is passable.
    const int far = lane == 0 ? 2 : lane == 2 ? 0 : -1;
    if (far >= 0 && best == lane && score(far) > score(lane) + 50) {
        const int middle = 1;
        if (view.danger[middle] > 4) best = middle;
    }
    (void)gc;
    return best;
}

void AutoplayBot::BeginSwipe(Vector2 delta) {
    at_ = kSwipeStart;
    delta_ = delta;
    engine_.input.QueueTouchBegin(kFinger, at_);
    phase_ = Phase::SwipeMove;
    ++swipes_;
}

void AutoplayBot::PlayLobby(const UIManager& lobby) {
    if (ClaimMissions(lobby)) return;
    // The Start button once the lobby has filled its screens and nothing covers it.
    const Button* start = lobby.StartBtn;
    if (!start || !start->isEnabled() || lobby.curOpenPopup || lobby.saveCid != 0) return;
    Tap(start->gameObject());
}

// [SECTION] missions -----------------------------------------------------------------------------

namespace {

constexpr std::array<const char*, 2> kMissionEntries{"MissionButton", "DailyMissionButton"};
constexpr std::array<const char*, 2> kMissionCloses{"MissionClose", "DailyMissionClose"};
constexpr std::array<int, 2> kMissionBadges{UIManager::kMissionBadge, UIManager::kDailyBadge};
constexpr float kListScrollPixels = 450; // three rows
constexpr const char* kLevelUpTapToClose = "TapToClose";

// An enabled claim button on a row wholly inside the list's view, or null.
const Button* ClaimInView(const MissionPupControl& pup) {
    if (!pup.wrapper || !pup.missionScrollView || !pup.missionScrollView->panel()) return nullptr;
    const Rect view = pup.missionScrollView->panel()->worldClipRect();
    for (const GameObject* row : pup.wrapper->rows()) {
        const auto* slot = row->GetComponent<MissionItemSlot>();
        const auto* widget = row->GetComponent<Widget>();
        if (!slot || !widget || !row->activeSelf() || !slot->rewardBtn) continue;
        const Rect r = widget->worldRect();
        if (r.yMin >= view.yMin && r.yMax <= view.yMax && slot->rewardBtn->isEnabled() &&
            slot->rewardBtn->gameObject().activeInHierarchy())
            return slot->rewardBtn;
    }
    return nullptr;
}

// Whether the list has rows below its view still to scroll to.
bool ScrollsOn(const MissionPupControl& pup) {
    if (!pup.wrapper || !pup.missionScrollView) return false;
    const float rows = static_cast<float>(pup.dataSize) * pup.wrapper->itemSize;
    return rows > pup.missionScrollView->viewBounds().height() + 1 &&
           pup.wrapper->scrollProgress() < 0.99f;
}

} // namespace

bool AutoplayBot::MissionsPending(const UIManager& lobby) const {
    if (lobby.IsInvoking("InitLobbyData")) return true;
    if (lobby.LevelupPup && lobby.curOpenPopup == lobby.LevelupPup) return true;
    for (size_t i = 0; i < lobby.myMissionViews.size(); ++i) {
        if (lobby.myMissionViews[i] && lobby.curOpenPopup == lobby.myMissionViews[i]) return true;
        const GameObject* badge = lobby.newObjectSets[static_cast<size_t>(kMissionBadges[i])];
        if (!missionListsSeen_[i] && badge && badge->activeInHierarchy()) return true;
    }
    return false;
}

bool AutoplayBot::ClaimMissions(const UIManager& lobby) {
    if (!MissionsPending(lobby)) return false;
    if (lobby.IsInvoking("InitLobbyData")) return true;
    // A level reached by a claim's experience opens its popup over the list: a tap sends it
    // away once it may close (it pays the level's gold and may open again for the next level).
    if (const UserLevelUpPupControl* up = lobby.LevelupPup; up && lobby.curOpenPopup == up) {
        if (const GameObject* away = engine_.Find(kLevelUpTapToClose); away && up->isClose)
            Tap(*away);
        return true;
    }
    for (size_t i = 0; i < lobby.myMissionViews.size(); ++i) {
        const MissionPupControl* pup = lobby.myMissionViews[i];
        if (!pup) continue;
        const float shown = pup->myTp ? pup->myTp->tweenFactor() : 1;
        if (lobby.curOpenPopup != pup) {
            if (shown > 0) return true; // still sliding away: its backdrop takes the taps
            continue;
        }
        missionListsSeen_[i] = true;
        if (shown < 1) return true; // still sliding in
        if (const Button* claim = ClaimInView(*pup)) {
            // A popup sliding away over the list (a level-up) still takes the taps.
            if (!Reaches(claim->gameObject())) return true;
            Tap(claim->gameObject());
            ++claims_;
        } else if (ScrollsOn(*pup)) {
            BeginSwipe({0, kListScrollPixels}); // a finger up the list: the rows below
        } else if (const GameObject* close = engine_.Find(kMissionCloses[i])) {
            Tap(*close);
        }
        return true;
    }
    for (size_t i = 0; i < kMissionEntries.size(); ++i) {
        const GameObject* badge = lobby.newObjectSets[static_cast<size_t>(kMissionBadges[i])];
        if (missionListsSeen_[i] || !badge || !badge->activeInHierarchy()) continue;
        if (const GameObject* entry = engine_.Find(kMissionEntries[i])) Tap(*entry);
        return true;
    }
    return false;
}

bool AutoplayBot::Reaches(const GameObject& object) const {
    const UIInputSystem* ui = UIInputSystem::Of(engine_);
    const auto point = ScreenPointOf(engine_, object);
    return ui && point && ui->Hit(*point) == &object;
}

void AutoplayBot::Tap(const GameObject& object) {
    if (auto point = ScreenPointOf(engine_, object)) TapScreen(*point);
}

void AutoplayBot::TapScreen(Vector2 screen) {
    at_ = screen;
    engine_.input.QueueTouchBegin(kFinger, at_);
    phase_ = Phase::TapEnd;
    ++presses_;
}

} // namespace pawvane

#include "autoplay_bot.h"

#include "data/cat_data_manager.h"
#include "data/cat_enums.h"
#include "data/data_manager.h"
#include "lobby/box_reward_pup_control.h"
#include "lobby/cat_info_pup_control.h"
#include "lobby/cat_info_view.h"
#include "lobby/cat_list_pup_control.h"
#include "lobby/cat_select_btn.h"
#include "lobby/cat_storage_slot.h"
#include "lobby/charge_btn.h"
#include "lobby/charge_view.h"
#include "lobby/common_pup_control.h"
#include "lobby/game_start_pup_control.h"
#include "lobby/key_slot_btn.h"
#include "lobby/lobby_buttons.h"
#include "lobby/mission_item_slot.h"
#include "lobby/mission_pup_control.h"
#include "lobby/tutorial_control.h"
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
#include "thrifty_shopper.h"
#include "track/ghost_scripts.h"
#include "track/map_manager.h"
#include "track/obstacle_checker.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pawvane {

namespace {

constexpr float kSwipePixels = 120;
constexpr Vector2 kSwipeStart{360, 640}; // the middle of the screen: no button there
constexpr float kClear = 1e6f;           // "no hazard ahead"
constexpr float kLowHealth = 0.5f;

int LaneOf(SIDE side) {
    return side == SIDE::Left ? 0 : side == SIDE::Right ? 2 : 1;
}

// Rounds to the nearest lane and clamps, so a part outside the track counts for the outer lane. At
// -0.6 spacings x rounds to -1 and gives lane 0; at 0.4 spacings it gives lane 1.
int LaneAt(float x) {
    return std::clamp(static_cast<int>(std::lround(x / main_scene::kLaneSpacing)) + 1, 0, 2);
}

// Filled slot by slot: danger keeps a minimum, value a sum. A lane still at kClear has shown no
// hazard.
struct LaneView {
    std::array<float, 3> danger{kClear, kClear, kClear}; // distance to the nearest hazard
    std::array<float, 3> value{};                        // what the pickups ahead are worth
};

// Adds one slot to the view, taking its z as the distance ahead. Slots count from 1.5 behind to
// 1.6 horizons ahead, which is 38.4 for a horizon of 24, so pickups attract from farther away than
// hazards repel.
void See(LaneView& view, const ObstacleChecker& slot, int lane, float horizon, float health) {
    if (!slot.col || !slot.col->enabled()) return; // hidden, or already met
    const BlockTypes type = slot.shownType();
    const float z = slot.transform().position().z;
    if (z < -1.5f || z > horizon * 1.6f) return;
    const size_t l = static_cast<size_t>(lane);
    switch (type) {
    case BlockTypes::COIN:
        // Worth fades with distance: a coin counts 1 at z 0 and 0.5 at z 15. At z 15 a cookie
        // counts 1.5, and health 6 when health is low but 0.5 otherwise.
        view.value[l] += 1 / (1 + z / 15);
        return;
    case BlockTypes::COOKIE:
        view.value[l] += 3 / (1 + z / 15);
        return;
    case BlockTypes::HEALTH:
        view.value[l] += (health < kLowHealth ? 12.0f : 1.0f) / (1 + z / 15);
        return;
    case BlockTypes::PORTAL:
        // The same bonus for all three lanes, so a portal does not pull the bot sideways.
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
        // A forward part at z 20 is entered as 12, and so outranks a still hazard at 15.
        const float ahead = type == BlockTypes::ZIGZAG ? p.z : p.z * 0.6f; // it runs at us
        const int at = LaneAt(p.x);
        view.danger[static_cast<size_t>(at)] =
            std::min(view.danger[static_cast<size_t>(at)], ahead);
        // A zigzag part also threatens the lanes beside it, but less: one at 10 in the centre
        // marks both sides at 16, unless something nearer is there.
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
    case Phase::KeyEnd:
        in.QueueKey(key_, false);
        phase_ = Phase::Idle;
        rest_ = 1;
        return;
    case Phase::DragMove:
        // An even step of what is left, so the last one lands on the target.
        at_ = at_ + (dragTo_ - at_) * (1.0f / static_cast<float>(dragStep_));
        in.QueueTouchMove(kFinger, at_);
        if (--dragStep_ <= 0) phase_ = Phase::TapEnd;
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
    if (phase_ == Phase::KeyEnd)
        engine_.input.QueueKey(key_, false);
    else if (phase_ != Phase::Idle)
        engine_.input.QueueTouchEnd(kFinger, at_);
    phase_ = Phase::Idle;
    rest_ = 0;
    resultFrames_ = 0;
    waited_ = 0;
    runStarted_ = false;
    leftResult_ = false;
    levelUpDone_ = false;
    levelUpCat_ = -1;
    missionListsSeen_ = {};
    shopDone_ = false;
    shopping_ = false;
    offerBought_ = false;
    boxesDone_ = false;
    dropped_ = false;
    dropsMissed_ = 0;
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

// [SECTION] the lobby --------------------------------------------------------------------------

namespace {

// A popup or the lobby camera at rest: its slide has ended one way or the other.
bool Resting(const Tweener* slide) {
    return !slide || !slide->isPlaying();
}

bool OpenAndResting(const PopupBase* popup) {
    return popup && popup->myTp && Resting(popup->myTp) && popup->myTp->tweenFactor() >= 1;
}

} // namespace

void AutoplayBot::PlayLobby(const UIManager& lobby) {
    // Nothing while the lobby fills its screens, the camera slides or a popup moves.
    if (!lobby.isLobbyFilled || !lobby.StartBtn || !Resting(lobby.CameraTP)) return;
    for (const PopupBase* p : {static_cast<const PopupBase*>(lobby.CatList),
                               static_cast<const PopupBase*>(lobby.CatInfoPup),
                               static_cast<const PopupBase*>(lobby.boxReward)})
        if (p && !Resting(p->myTp)) return;
    if (PlayLobbyTutorial(lobby)) return;
    if (AnswerGameStart(lobby)) return;
    if (ClaimMissions(lobby)) return;
    if (GoShopping(lobby)) return;
    if (OpenABox(lobby)) return;
    if (DismissOtherPopup(lobby)) return;
    if (LevelUpACat(lobby)) return;
    if (FillTheRelay(lobby)) return;
    if (!shopDone_ || !boxesDone_) return; // they go on at the next step, the level-up done
    StartTheRun(lobby);
}

// A paid map's game-start popup, once it stands still: the gold start when the gold is there,
// else back to the lobby and over to the Forest, which is free.
bool AutoplayBot::AnswerGameStart(const UIManager& lobby) {
    if (lobby.GameStartPup && lobby.curOpenPopup == lobby.GameStartPup) {
        const auto& pup = static_cast<const GameStartPupControl&>(*lobby.GameStartPup);
        const DataManager* dm = DataManager::instance;
        if (pup.myTp && pup.myTp->isPlaying()) return true;
        const bool affordable = dm && dm->MyGold() >= pup.curGold;
        if (!affordable) shortOfGold_ = true;
        if (const Button* b = affordable ? pup.goldBtn : pup.closeBtn) Tap(b->gameObject());
        return true;
    }
    if (shortOfGold_ && lobby.getMapIdx() > 0 && !lobby.curOpenPopup) {
        if (const GameObject* previous = lobby.MapArrowImgs[0]) Tap(*previous);
        return true;
    }
    return false;
}

bool AutoplayBot::PlayLobbyTutorial(const UIManager& lobby) {
    const TutorialControl* tuto = lobby.LobbyTuto;
    if (!lobby.isTutoPlay || !tuto) return false;
    if (OpenAndResting(lobby.boxReward) && lobby.curOpenPopup == lobby.boxReward) {
        TapNamed("BoxRewardOk");
        return true;
    }
    if (tuto->isGetCat || (tuto->TutoTP && !Resting(tuto->TutoTP))) return true; // it opens
    // The key (any release uses it), the relay slot to fill, then Start.
    if (TapNamed("TutoKey") || TapNamed("TutoRelaySlot") || TapNamed("TutoStartButton"))
        return true;
    // The cat list the relay slot opened: the new cat's card, then its equip button.
    if (OpenAndResting(lobby.CatInfoPup) && lobby.curOpenPopup == lobby.CatInfoPup) {
        TapNamed("EquipButton");
        return true;
    }
    if (OpenAndResting(lobby.CatList))
        for (const CatStorageSlot* card : lobby.CatList->myCatSlotList)
            if (card && card->isEnable && card->catBtn && card->catBtn->isEnabled()) {
                Tap(card->gameObject());
                return true;
            }
    return true; // the tutorial is waiting for something that moves
}

bool AutoplayBot::DismissOtherPopup(const UIManager& lobby) {
    const PopupBase* open = lobby.curOpenPopup;
    if (!open || open == lobby.CatList || open == lobby.CatInfoPup) return false;
    if (!open->myTp || OpenAndResting(open)) PressKey(KeyCode::Escape);
    return true;
}

bool AutoplayBot::LevelUpACat(const UIManager& lobby) {
    const CatDataManager* cats = CatDataManager::instance;
    if (levelUpDone_ || !cats || !lobby.CatInfo) return false;
    const CatInfoPupControl* card = lobby.CatInfoPup;
    if (card && lobby.curOpenPopup == card) {
        if (!OpenAndResting(card)) return true;
        // The card of the cat to level up: its button once, then closed again.
        if (levelUpCat_ < 0 && card->CatBtnOBJSet[0] && card->CatBtnOBJSet[0]->activeSelf()) {
            levelUpCat_ = card->curSelectCat.CIdx;
            TapNamed("LevelUpButton");
        } else {
            levelUpDone_ = true;
            TapNamed("CatInfoClose");
        }
        return true;
    }
    if (levelUpCat_ >= 0) {
        levelUpDone_ = true;
        return false;
    }
    int cat = -1;
    for (int c = 0; c < static_cast<int>(cats->CatDataList.size()) && cat < 0; ++c)
        if (cats->CanLevelUp(c)) cat = c;
    if (cat < 0) {
        levelUpDone_ = true;
        return false;
    }
    // The cat storage view, the cat's card in the inventory, then the upgrade button.
    if (lobby.saveCid != LobbyViewBtn::kCatStorage) {
        TapNamed("CatsTab");
        return true;
    }
    if (lobby.CatInfo->curSelectCat.CIdx != cat) {
        TapNamed(("CatInvCard_" + std::to_string(cat)).c_str());
        return true;
    }
    TapNamed("UpgradeButton");
    return true;
}

bool AutoplayBot::FillTheRelay(const UIManager& lobby) {
    const DataManager* dm = DataManager::instance;
    if (!dm || !lobby.CatList) return false;
    if (lobby.curOpenPopup == lobby.CatInfoPup && OpenAndResting(lobby.CatInfoPup)) {
        TapNamed("EquipButton");
        return true;
    }
    if (lobby.curOpenPopup == lobby.CatList && OpenAndResting(lobby.CatList)) {
        // The first owned cat that runs in no relay slot yet.
        for (const CatStorageSlot* card : lobby.CatList->myCatSlotList) {
            const int c = card ? card->cData.CIdx : -1;
            if (!card || !card->isEnable ||
                std::find(dm->selectCatArr.begin(), dm->selectCatArr.end(), c) !=
                    dm->selectCatArr.end())
                continue;
            Tap(card->gameObject());
            return true;
        }
        {
            TapNamed("CatListClose");
            return true;
        }
    }
    if (lobby.curOpenPopup) return false;
    // An open relay slot standing empty, while some owned cat runs in none.
    const auto owned = std::count_if(dm->CatStateArr.begin(), dm->CatStateArr.end(),
                                     [](int s) { return s != static_cast<int>(CatState::none); });
    const auto placed = std::count_if(dm->selectCatArr.begin(), dm->selectCatArr.end(),
                                      [](int c) { return c >= 0; });
    if (owned <= placed) return false;
    for (const CatSelectBtn* slot : lobby.CatBtnArr)
        if (slot && !slot->IsLock && !slot->IsAble) {
            if (lobby.saveCid != LobbyViewBtn::kHome) {
                TapNamed("HomeTab");
                return true;
            }
            Tap(slot->gameObject());
            return true;
        }
    return false;
}

// [SECTION] the shop and the boxes ---------------------------------------------------------------

namespace {

constexpr int kMaxMissedDrops = 2; // drags onto the cage that opened nothing, then it stops

bool Succeeded(CommonPupType notice) {
    switch (notice) {
    case CommonPupType::charge_2:
    case CommonPupType::buykey_bronze_2:
    case CommonPupType::buykey_silver_2:
    case CommonPupType::buykey_gold_2:
    case CommonPupType::buygold_2:
        return true;
    default:
        return false;
    }
}

} // namespace

bool AutoplayBot::GoShopping(const UIManager& lobby) {
    const CommonPupControl* dialog = lobby.commonPup;
    const bool dialogMoves = dialog && dialog->myTp && dialog->myTp->isPlaying();
    if (shopping_) {
        // The dialog a purchase opened: Yes to the question, then OK to the notice.
        if (!dialog || lobby.curOpenPopup != dialog) {
            shopping_ = false;
            return true;
        }
        if (!OpenAndResting(dialog)) return true;
        if (CommonPupControl::AsksYesNo(dialog->curType)) {
            TapNamed("YesButton");
            return true;
        }
        if (Succeeded(dialog->curType)) {
            ++purchases_;
            offerBought_ = offerBought_ || dialog->curType != CommonPupType::charge_2;
        } else {
            shopDone_ = true; // refused after all: no more shopping this visit
        }
        shopping_ = false;
        TapNamed("OkButton");
        return true;
    }
    const DataManager* dm = DataManager::instance;
    const ChargeView* shop = lobby.shopView;
    // After this visit's level-up, which a thrifty player puts first.
    if (shopDone_ || !levelUpDone_ || !dm || !shop || lobby.curOpenPopup) return false;
    if (dialogMoves) return true; // the last notice still slides away over the shop
    std::vector<ShopOffer> offers;
    for (size_t i = 0; i < shop->chargeBtnArr.size() && i < shop->priceDatas.size(); ++i)
        if (const ChargeBtn* b = shop->chargeBtnArr[i])
            offers.push_back({b->myType, b->myIdx, static_cast<int>(shop->priceDatas[i])});
    const auto* start = static_cast<const GameStartPupControl*>(lobby.GameStartPup);
    const int reserve = start && !start->goldArr.empty()
                            ? *std::max_element(start->goldArr.begin(), start->goldArr.end())
                            : 0;
    const int pick =
        offerBought_ ? -1 : ThriftyShopper::Pick(offers, dm->MyGold(), dm->MyJewel(), reserve);
    const bool package = lobby.PackageBtn && !dm->getCurPackageItemBuy();
    if (pick < 0 && !package) {
        shopDone_ = true;
        return false;
    }
    if (lobby.saveCid != LobbyViewBtn::kShop) {
        TapNamed("ShopTab");
        return true;
    }
    const GameObject& target = package
                                   ? lobby.PackageBtn->gameObject()
                                   : shop->chargeBtnArr[static_cast<size_t>(pick)]->gameObject();
    if (!Reaches(target)) {
        shopDone_ = true; // something covers the shop: leave it for this visit
        return false;
    }
    Tap(target);
    shopping_ = true;
    return true;
}

bool AutoplayBot::OpenABox(const UIManager& lobby) {
    if (dropped_) {
        // The drag that was let go over the cage: it spent a key, or it missed.
        dropped_ = false;
        if (lobby.isBoxGetAnim) {
            ++keysSpent_;
            dropsMissed_ = 0;
        } else {
            ++dropsMissed_;
        }
    }
    const BoxRewardPupControl* reward = lobby.boxReward;
    if (reward && lobby.curOpenPopup == reward) {
        if (OpenAndResting(reward) && TapNamed("BoxRewardOk")) ++boxesOpened_;
        return true;
    }
    if (lobby.isBoxGetAnim || (reward && reward->myTp && reward->myTp->isPlaying())) return true;
    const DataManager* dm = DataManager::instance;
    // After the shopping, whose keys it opens too.
    if (boxesDone_ || !shopDone_ || !dm || lobby.curOpenPopup) return false;
    // The best key held opens the next box.
    int grade = -1;
    for (int g = static_cast<int>(lobby.myKeySlotBtnArr.size()) - 1; g >= 0 && grade < 0; --g)
        if (dm->getUserStateListData(DataListType::haveKeyList, g) > 0) grade = g;
    const GameObject* cage = engine_.FindWithTag(KeySlotBtn::kCageTag);
    if (grade < 0 || !cage || dropsMissed_ >= kMaxMissedDrops) {
        boxesDone_ = true;
        return false;
    }
    if (lobby.saveCid != LobbyViewBtn::kKeysAndBoxes) {
        TapNamed("KeysTab");
        return true;
    }
    const KeySlotBtn* slot = lobby.myKeySlotBtnArr[static_cast<size_t>(grade)];
    if (!slot || !slot->isUsed || !cage->activeInHierarchy()) {
        boxesDone_ = true;
        return false;
    }
    BeginDrag(slot->gameObject(), *cage);
    dropped_ = true;
    return true;
}

bool AutoplayBot::ErrandsPending(const UIManager& lobby) const {
    return MissionsPending(lobby) || !shopDone_ || !boxesDone_ || shopping_ || dropped_ ||
           lobby.isBoxGetAnim || (lobby.boxReward && lobby.curOpenPopup == lobby.boxReward);
}

void AutoplayBot::StartTheRun(const UIManager& lobby) {
    if (lobby.curOpenPopup) return;
    if (lobby.saveCid != LobbyViewBtn::kHome) {
        TapNamed("HomeTab");
        return;
    }
    // The Start button once nothing covers it.
    const Button* start = lobby.StartBtn;
    if (start && start->isEnabled()) Tap(start->gameObject());
}

bool AutoplayBot::TapNamed(const char* name) {
    const GameObject* o = engine_.Find(name);
    if (!o || !o->activeInHierarchy()) return false;
    Tap(*o);
    return true;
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

void AutoplayBot::BeginDrag(const GameObject& from, const GameObject& to) {
    const auto start = ScreenPointOf(engine_, from);
    const auto end = ScreenPointOf(engine_, to);
    if (!start || !end) return;
    at_ = *start;
    dragTo_ = *end;
    dragStep_ = kDragSteps;
    engine_.input.QueueTouchBegin(kFinger, at_);
    phase_ = Phase::DragMove;
    ++presses_;
}

void AutoplayBot::Tap(const GameObject& object) {
    if (auto point = ScreenPointOf(engine_, object)) TapScreen(*point);
}

void AutoplayBot::PressKey(KeyCode key) {
    key_ = key;
    engine_.input.QueueKey(key, true);
    phase_ = Phase::KeyEnd;
    ++presses_;
}

void AutoplayBot::TapScreen(Vector2 screen) {
    at_ = screen;
    engine_.input.QueueTouchBegin(kFinger, at_);
    phase_ = Phase::TapEnd;
    ++presses_;
}

} // namespace pawvane

// The lobby's economy under random play: 10,000 sequences of what a player may do in the lobby (a
// tap on any widget that takes one, a drag from one, perhaps onto another, the back key, Return,
// an arrow, a wait, a relaunch of the game), played one after another on one profile. After every
// frame each change of the balances (gold, jewels, keys and cat pieces) must be exactly what that
// frame's events pay and charge: a purchase's notice, a package taken, a box's key and its
// reveal (a close pays nothing), a mission's claim, a user level or a cat level reached, a paid
// map's start. So no balance goes below zero, and no reward is lost or paid twice. After each
// sequence the stored profile equals the one in memory, and a relaunch, at any moment of a box too,
// reads back exactly the balances it left, plus the box whose key it had spent when its reveal had
// not come yet.
//
// Release builds play sequences of up to 12 actions, debug builds up to 2 and the sanitizers'
// build single actions, so that each takes some tens of seconds; the count is the same. A failure
// prints its seed and sequence; PAWVANE_LOBBY_SEED=<seed> plays that seed's sequences again, in the
// same order, to the same failure.
#include "data/box_data.h"
#include "data/cat_data_manager.h"
#include "data/mission_data_manager.h"
#include "data/package_item_manager.h"
#include "lobby/box_reward_pup_control.h"
#include "lobby/common_pup_control.h"
#include "lobby/game_start_pup_control.h"
#include "lobby_fixture.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "scenes/scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

constexpr int kSequences = 10000;
#if defined(NDEBUG)
constexpr int kMaxActions = 12;
#elif defined(__SANITIZE_ADDRESS__)
constexpr int kMaxActions = 1; // the sanitizers' build plays each action about three times slower
#else
constexpr int kMaxActions = 2;
#endif
constexpr uint32_t kDefaultSeed = 20270102;
constexpr double kWaitStep = 0.25; // a wait's frames: long, so a box's four seconds fit a few
constexpr int kFinger = 9;

// What the ledger compares from frame to frame.
struct Balances {
    int gold = 0, jewels = 0;
    std::vector<int> keys, pieces;
    bool operator==(const Balances&) const = default;
};

std::string Describe(const Balances& b) {
    std::ostringstream s;
    s << "gold " << b.gold << ", jewels " << b.jewels << ", keys";
    for (int k : b.keys)
        s << ' ' << k;
    s << ", pieces";
    for (int p : b.pieces)
        s << ' ' << p;
    return s.str();
}

// The state the frame's events are read from.
struct Look {
    Balances money;
    int level = 0;
    std::vector<int> catLevels, missions, dailies;
    bool packageTaken = false;
    bool charging = false; // the free key's charge runs
    bool boxOpening = false;
    KeyGrade boxKey = KeyGrade::Normal;
    std::optional<BoxData> box;
    CommonPupType dialog = CommonPupType::none; // the common dialog's type while it is open
    int dialogData1 = -1, dialogData2 = -1;
    bool gameStartOpen = false;
    int gameStartCost = 0;
    bool leaving = false; // a scene switch is on its way
};

class EconomyPropertyTest : public LobbyFixture {
protected:
    Look Now() const {
        Look l;
        const DataManager& d = dm();
        l.money = {d.MyGold(), d.MyJewel(), d.haveKeyArr, d.CatPieceArr};
        l.level = dm().MyLevel();
        l.catLevels = d.CatLevels;
        l.missions = d.missionStateArr;
        l.dailies = d.missionDailyStateArr;
        l.packageTaken = d.getCurPackageItemBuy();
        l.charging = !prefs->GetString("FreeKeyChargeTime").empty(); // read without a default
        l.leaving = engine->sceneSwitchPending();
        const UIManager* ui = UIManager::instance;
        if (!ui) return l;
        l.boxOpening = ui->isBoxGetAnim;
        if (ui->boxReward) {
            l.boxKey = ui->boxReward->curKeyType;
            l.box = ui->boxReward->curBoxData;
        }
        if (ui->commonPup && ui->curOpenPopup == ui->commonPup) {
            l.dialog = ui->commonPup->curType;
            l.dialogData1 = ui->commonPup->commonData_1;
            l.dialogData2 = ui->commonPup->commonData_2;
        }
        if (const auto* pup = static_cast<const GameStartPupControl*>(ui->GameStartPup)) {
            l.gameStartOpen = ui->curOpenPopup == ui->GameStartPup;
            l.gameStartCost = pup->curGold;
        }
        return l;
    }

    static void Grant(Balances& b, int itemId, int count) {
        switch (static_cast<RewardItemType>(itemId)) {
        case RewardItemType::Gold:
            b.gold += count;
            break;
        case RewardItemType::Jewel:
            b.jewels += count;
            break;
        case RewardItemType::BronzeKey:
        case RewardItemType::SilverKey:
        case RewardItemType::GoldKey:
            b.keys.at(static_cast<size_t>(itemId - static_cast<int>(RewardItemType::Cat))) += count;
            break;
        default:
            break;
        }
    }

    static void Grant(Balances& b, const BoxData& row) {
        b.gold += row.rCount_1;
        b.jewels += row.rCount_2;
        b.pieces.at(static_cast<size_t>(row.rCatId)) += row.rCount_3;
    }

    // The balances `was` should turn into with the events seen between `was` and `now`.
    Balances Expected(const Look& was, const Look& now) const {
        Balances b = was.money;
        // A purchase's question answered: its notice replaces it in the same frame.
        constexpr auto kGoldKey = static_cast<int>(CommonPupType::buykey_gold_1);
        const int asked = static_cast<int>(was.dialog);
        if (now.dialog != was.dialog) {
            const bool keyQuestion =
                asked >= static_cast<int>(CommonPupType::buykey_bronze_1) && asked <= kGoldKey;
            if (keyQuestion && static_cast<int>(now.dialog) == asked + 3) {
                const int kind = asked - static_cast<int>(CommonPupType::buykey_bronze_1) + 1;
                b.keys.at(static_cast<size_t>(kind)) += 1;
                (asked == kGoldKey ? b.jewels : b.gold) -= was.dialogData1;
            }
            if (was.dialog == CommonPupType::buygold_1 && now.dialog == CommonPupType::buygold_2) {
                b.gold += was.dialogData1;
                b.jewels -= was.dialogData2;
            }
        }
        if (!was.packageTaken && now.packageTaken)
            if (const packageItem* p = dm().packageManager->getCurPackageItem())
                for (const pItemData& item : p->pItemDatas)
                    Grant(b, item.ItemID, item.ItemCount);
        // The free key: its charge ends with it (as does a new day's) when the keys view opens.
        if (was.charging && !now.charging) b.keys.at(0) += 1;
        // A box: its key at the drop, all of its row at the reveal.
        if (!was.boxOpening && now.boxOpening)
            b.keys.at(static_cast<size_t>(static_cast<int>(now.boxKey) - kKeyGradeBase)) -= 1;
        if (!was.box && now.box) Grant(b, *now.box);
        const MissionDataManager& missions = *dm().MissionManager;
        for (size_t i = 0; i < now.missions.size() && i < was.missions.size(); ++i)
            if (now.missions[i] == 3 && was.missions[i] != 3)
                if (const MissionData* m =
                        missions.FindMission(MissionType::Cumulative, static_cast<int>(i)))
                    Grant(b, m->rewardId, m->rewardNum);
        for (size_t i = 0; i < now.dailies.size() && i < was.dailies.size(); ++i)
            if (now.dailies[i] == 3 && was.dailies[i] != 3)
                if (const MissionData* m =
                        missions.FindMission(MissionType::Daily, static_cast<int>(i)))
                    Grant(b, m->rewardId, m->rewardNum);
        for (int level = was.level; level < now.level; ++level)
            if (const LevelData* row = dm().getCurLevelData(level))
                b.gold += row->LevelUpRewardGold;
        const CatDataManager& cats = *CatDataManager::instance;
        for (size_t c = 0; c < now.catLevels.size() && c < was.catLevels.size(); ++c)
            for (int level = std::max(1, was.catLevels[c]); level < now.catLevels[c]; ++level)
                for (const CatLevelData& row : cats.cLevelDic)
                    if (row.CIdx == static_cast<int>(c) && row.cLevel == level + 1) {
                        b.gold -= row.cLVUPPrice;
                        b.pieces.at(c) -= row.cLVUPPieceCount;
                    }
        if (was.gameStartOpen && !was.leaving && now.leaving) b.gold -= was.gameStartCost;
        return b;
    }

    void Fail(const std::string& what) {
        if (failure_.empty()) failure_ = what;
    }

    void Check(const Look& was, const Look& now, const char* during) {
        const Balances want = Expected(was, now);
        if (now.money != want)
            Fail(std::string("during ") + during + ": " + Describe(now.money) + ", expected " +
                 Describe(want) + " (was " + Describe(was.money) + "; the dialog " +
                 std::to_string(static_cast<int>(was.dialog)) + " then " +
                 std::to_string(static_cast<int>(now.dialog)) + ")");
        const Balances& m = now.money;
        bool negative = m.gold < 0 || m.jewels < 0;
        for (int v : m.keys)
            negative = negative || v < 0;
        for (int v : m.pieces)
            negative = negative || v < 0;
        if (negative) Fail(std::string("a balance below zero during ") + during);
    }

    // One frame of `dt`, its changes checked; a scene that left the lobby is brought back.
    void Frame(const char* during, double dt = kFrameSeconds) {
        const Look was = Now();
        clock.Advance(dt);
        engine->Tick(dt);
        if (!DataManager::instance) return Fail("the data manager is gone");
        if (engine->quitRequested()) return Relaunch(); // the quit question's Yes
        const Look now = Now();
        Check(was, now, during);
        if (Scene() != static_cast<int>(SceneEnum::Lobby) && !engine->sceneSwitchPending())
            BackToTheLobby(now);
    }

    // What a lobby's filling may give: the free key, when its day check ends the key's charge.
    static Balances FilledLobby(const Look& was, const Look& now) {
        Balances b = was.money;
        if (was.charging && !now.charging) b.keys.at(0) += 1;
        return b;
    }

    // A run was started: the player leaves it at once, for the lobby, which pays nothing.
    void BackToTheLobby(const Look& left) {
        dm().SetNewScene(SceneEnum::Lobby);
        StepUntil([] { return UIManager::instance && UIManager::instance->isLobbyFilled; }, 5);
        Settle();
        const Look now = Now();
        if (now.money != FilledLobby(left, now))
            Fail("the way back from a run changed " + Describe(left.money) + " into " +
                 Describe(now.money));
    }

    void Relaunch() {
        const Look was = Now();
        EngineFixture::Relaunch();
        engine->AddSystem(scripted);
        RegisterScenes(*engine);
        Boot();
        if (Now().money != was.money)
            Fail("a relaunch read back " + Describe(Now().money) + " for " + Describe(was.money));
        dm().SetNewScene(SceneEnum::Lobby);
        StepUntil([] { return UIManager::instance && UIManager::instance->isLobbyFilled; }, 5);
        // A box stopped before its reveal is revealed by the new lobby, and only then.
        const Look now = Now();
        Balances want = FilledLobby(was, now);
        const bool unrevealed = was.boxOpening && !was.box;
        if (unrevealed != now.box.has_value())
            Fail(std::string("a box ") + (unrevealed ? "stopped before its reveal was lost"
                                                     : "was revealed again after a relaunch"));
        if (unrevealed && now.box) Grant(want, *now.box);
        if (now.money != want)
            Fail("the lobby after a relaunch holds " + Describe(now.money) + ", expected " +
                 Describe(want));
    }

    void StoredEqualsMemory() {
        for (int t = 1; t <= 12; ++t) {
            const auto type = static_cast<DataListType>(t);
            const std::vector<int> stored = prefs->GetIntArray(UserStateLists::StoreKey(type));
            if (stored != *dm().ListOf(type))
                Fail(std::string("the stored ") + UserStateLists::StoreKey(type) +
                     " differs from the one in memory");
        }
    }

    std::vector<const GameObject*> Targets() {
        std::vector<const GameObject*> out;
        engine->FindObjectsOfType(widgets_);
        for (const Widget* w : widgets_) {
            if (!w->takesEvents || !w->isActiveAndEnabled()) continue;
            // Only what a finger can reach: its middle on the screen.
            const Vector2 c = w->worldCenter();
            if (std::fabs(c.x) <= UIRoot::kVirtualWidth / 2.0f &&
                std::fabs(c.y) <= UIRoot::kVirtualHeight / 2.0f)
                out.push_back(&w->gameObject());
        }
        return out;
    }

    Vector2 ScreenOf(const GameObject& o) const {
        return UIRoot::FirstOf(*engine)->VirtualToScreen(o.GetComponent<Widget>()->worldCenter());
    }

    void Touch(Vector2 from, Vector2 to, int moves, const char* during) {
        engine->input.QueueTouchBegin(kFinger, from);
        Frame(during);
        for (int i = 1; i <= moves; ++i) {
            engine->input.QueueTouchMove(
                kFinger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            Frame(during);
        }
        engine->input.QueueTouchEnd(kFinger, to);
        Frame(during);
    }

    void Press(KeyCode key, const char* during) {
        engine->input.QueueKey(key, true);
        Frame(during);
        engine->input.QueueKey(key, false);
        Frame(during);
    }

    // One random action.
    void Act(std::mt19937& rng, std::string& log) {
        const int roll = std::uniform_int_distribution<int>(0, 999)(rng);
        // A box's few seconds are stopped in more often than the rest of the lobby.
        const bool boxRunning = UIManager::instance->isBoxGetAnim || Now().box;
        if (boxRunning && roll >= 950) {
            log += " relaunch";
            return Relaunch();
        }
        const std::vector<const GameObject*> targets = Targets();
        auto pick = [&]() -> const GameObject* {
            if (targets.empty()) return nullptr;
            return targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(rng)];
        };
        if (roll < 500) {
            if (const GameObject* o = pick()) {
                log += " tap " + o->name;
                const Vector2 at = ScreenOf(*o);
                Touch(at, at, 0, "a tap");
            }
        } else if (roll < 650) {
            const GameObject* from = pick();
            const GameObject* onto = pick();
            // A third of the drags with the cage in sight end on it, so that boxes open often.
            const auto cage = std::find_if(targets.begin(), targets.end(), [](const GameObject* o) {
                return o->name == "CageDrop";
            });
            if (cage != targets.end() && roll < 600) onto = *cage;
            if (from && onto) {
                log += " drag " + from->name + " to " + onto->name;
                Touch(ScreenOf(*from), ScreenOf(*onto), 3, "a drag");
            }
        } else if (roll < 750) {
            log += " back";
            Press(KeyCode::Escape, "the back key");
        } else if (roll < 800) {
            constexpr KeyCode kKeys[] = {KeyCode::Return, KeyCode::UpArrow, KeyCode::DownArrow,
                                         KeyCode::LeftArrow, KeyCode::RightArrow};
            const KeyCode key = kKeys[std::uniform_int_distribution<int>(0, 4)(rng)];
            log += " key " + std::to_string(static_cast<int>(key));
            Press(key, "a key");
        } else if (roll < 995) {
            const int steps = std::uniform_int_distribution<int>(1, 8)(rng);
            log += " wait " + std::to_string(steps);
            for (int i = 0; i < steps; ++i)
                Frame("a wait", kWaitStep);
        } else {
            // At any moment, a box's sequence and its popup included.
            log += " relaunch";
            Relaunch();
        }
    }

    std::string failure_; // the first broken property, with what was played
    std::vector<Widget*> widgets_;
};

TEST_F(EconomyPropertyTest, RandomLobbyPlayKeepsEveryBalanceAndTheStoredProfile) {
    const char* given = std::getenv("PAWVANE_LOBBY_SEED");
    const uint32_t seed =
        given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : kDefaultSeed;
    OpenLobby([this] {
        SetRelay({0});
        dm().MyGold(60000);
        dm().MyJewel(3000);
        for (int g = 0; g < 4; ++g)
            dm().setUserStateListData(DataListType::haveKeyList, g, 6);
        dm().setCurPackageItemBuy(false);
    });
    std::mt19937 rng(seed);
    for (int s = 0; s < kSequences && failure_.empty(); ++s) {
        std::string log;
        const int actions = std::uniform_int_distribution<int>(1, kMaxActions)(rng);
        for (int a = 0; a < actions && failure_.empty(); ++a)
            Act(rng, log);
        if (failure_.empty()) StoredEqualsMemory();
        if (!failure_.empty())
            ADD_FAILURE() << "seed " << seed << " (PAWVANE_LOBBY_SEED), sequence " << s << ":"
                          << log << "\n  " << failure_;
    }
}

} // namespace
} // namespace pawvane::testing

// The mission popups played through their widgets: the home view's entries open them, each row
// shows where its mission stands, the missions still to do come first, a claim pays its exact
// reward and updates the badges, the daily list resets across midnight, and a language change
// relabels the open popup.
#include "data/day_check_manager.h"
#include "data/mission_data_manager.h"
#include "lobby/mission_item_slot.h"
#include "lobby/mission_pup_control.h"
#include "lobby_fixture.h"
#include "platform/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"
#include "ui_driver.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

using L = DataListType;
using M = MissionType;
// The mission states as the profile's int lists hold them. A mission whose count has reached its
// target may still be stored as incomplete; it is moved to complete when the lobby or its row
// finds it, and a paid claim moves it to rewarded.
constexpr int kIncomplete = 0, kAccept = 1, kComplete = 2, kRewarded = 3;

// The helpers name a mission by its list and id, and hide that the two lists have their own state
// list, count list, badge and popup. State and Count read the profile and not the row, so a test
// can check what is stored apart from what is drawn.
class MissionScreensTest : public LobbyFixture {
protected:
    static L StateList(M t) { return t == M::Daily ? L::dailyState : L::missionState; }
    static L CountList(M t) { return t == M::Daily ? L::dailyCount : L::missionCount; }
    int State(M t, int id) const { return dm().getUserStateListData(StateList(t), id); }
    int Count(M t, int id) const { return dm().getUserStateListData(CountList(t), id); }
    // Stores a mission's state and count (a count list adds what it is given).
    void Set(M t, int id, int state, int count) {
        dm().setUserStateListData(StateList(t), id, state);
        // Passing the difference lands on the wanted count whatever was there: with 5 stored, a
        // wanted 3 passes -2, where passing 3 would leave 8.
        dm().setUserStateListData(CountList(t), id, count - Count(t, id));
    }
    int Target(M t, int id) const { return dm().MissionManager->MissionTarget(t, id); }
    bool BadgeShows(M t) const {
        const UIManager& ui = *UIManager::instance;
        return ui.newObjectSets[t == M::Daily ? UIManager::kDailyBadge : UIManager::kMissionBadge]
            ->activeSelf();
    }

    // Taps the home view's entry of the list and waits for the popup to slide in.
    MissionPupControl& Open(M t) {
        Tap(Named(t == M::Daily ? "DailyMissionButton" : "MissionButton"));
        Settle();
        // The popups are indexed the other way round from what the entries on screen might
        // suggest: 0 is the cumulative list, 1 the daily one.
        MissionPupControl& pup = *UIManager::instance->myMissionViews[t == M::Daily ? 1 : 0];
        // A non-fatal check, since an ASSERT needs a function returning void and this one returns
        // a reference.
        EXPECT_EQ(UIManager::instance->curOpenPopup, &pup);
        return pup;
    }
    // The row showing mission mId wholly inside the list's view, or null.
    static MissionItemSlot* Shown(const MissionPupControl& pup, int mId) {
        const Rect view =
            pup.wrapper->transform().parent()->gameObject().GetComponent<Panel>()->worldClipRect();
        for (GameObject* row : pup.wrapper->rows()) {
            auto* slot = row->GetComponent<MissionItemSlot>();
            const Rect r = row->GetComponent<Widget>()->worldRect();
            // A row that is switched off does not count, whatever mission its slot holds. One cut
            // by the top or bottom edge does not either, so a tap or drag on the returned row
            // starts inside the view.
            if (row->activeSelf() && slot->curMissionData.mId == mId && r.yMin >= view.yMin &&
                r.yMax <= view.yMax)
                return slot;
        }
        return nullptr;
    }
    // The row of mission mId, brought into view by dragging the list up as a finger does.
    MissionItemSlot& Row(MissionPupControl& pup, int mId) {
        // The search only moves the list one way, so a mission scrolled off the top is not found
        // again: ask for rows in about their reading order. The reference is to a row of a
        // recycling list, so after a later drag it may show another mission.
        UIDriver finger(*engine);
        // The look comes before the drag, so a mission already in view moves nothing. The bound
        // ends the search when the list has reached its end and the mission never shows.
        for (int drag = 0; drag <= pup.dataSize; ++drag) {
            if (MissionItemSlot* slot = Shown(pup, mId)) return *slot;
            MissionItemSlot* any = nullptr;
            for (const MissionData& m : pup.dataList)
                if ((any = Shown(pup, m.mId))) break;
            // The drag needs a row wholly in view to take hold of; without one there is nothing to
            // pull.
            if (!any) break;
            finger.Drag(any->gameObject(), {0, 300});
            StepFrames(2);
        }
        ADD_FAILURE() << "no row shows mission " << mId;
        // ADD_FAILURE records the failure but lets the code run on, and there is no row to return
        // a reference to, so the throw ends the test.
        throw std::logic_error("no row");
    }
    static std::string TextOf(const Component& c) {
        return c.gameObject().GetComponent<Label>()->text;
    }
    // The ids top to bottom, as the player reads them.
    static std::vector<int> ReadingOrder(const MissionPupControl& pup) {
        // The popup keeps its data bottom row first, so reading order is the list backwards: the
        // top row is the last entry.
        std::vector<int> ids;
        for (auto m = pup.dataList.rbegin(); m != pup.dataList.rend(); ++m)
            ids.push_back(m->mId);
        return ids;
    }
    // Formats in the language set at the moment of the call: 2000 is "2,000" in English and "2
    // 000" in Russian, so the expectations follow a language change.
    std::string Grouped(int n) const { return engine->localization().FormatNumber(n); }
};

TEST_F(MissionScreensTest, EachRowShowsWhereItsMissionStands) {
    struct Case {
        const char* what;
        M list;
        int id, state, count;
        int rewardId; // 0: the table's
        const char* title;
        const char* progress;
        float bar;
        bool complete, claimed;
        const char* icon;
    };
    // The counts are chosen around the target. 7 of 10 fills 0.7 of the bar; 12 of 10 must be
    // capped, to "10/10" and a full bar, and be taken as complete although stored as incomplete.
    // The accepted daily mission must look like an incomplete one, at 2 of 3.
    const Case cases[] = {
        {"under way", M::Cumulative, 6, kIncomplete, 7, 0, "Start 10 runs", "7/10", 0.7f, false,
         false, "Icon_Gold"},
        {"reached unseen", M::Cumulative, 4, kIncomplete, 12, 0, "Run with 10 relay cats in total",
         "10/10", 1, true, false, "Icon_BronzeKey"},
        {"claimed", M::Cumulative, 8, kRewarded, 5, 0, "Open 5 boxes", "5/5", 1, true, true,
         "Icon_Jewel"},
        {"grouped digits", M::Cumulative, 2, kComplete, 100000, 0,
         "Earn 100,000 gold from Forest runs and rewards", "100,000/100,000", 1, true, false,
         "Icon_GoldKey"},
        {"accepted shows as under way", M::Daily, 1, kAccept, 2, 0, "Finish runs: 3", "2/3",
         2.0f / 3, false, false, "Icon_Gold"},
        {"a cat reward shows no icon", M::Daily, 3, kIncomplete, 0, 3003, "Use bronze keys: 2",
         "0/2", 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile is set in the callback, so the lobby and its rows are first drawn from these
        // values.
        OpenLobby([&, this] {
            Set(c.list, c.id, c.state, c.count);
            if (c.rewardId) {
                MissionDataManager& missions = *dm().MissionManager;
                auto& list = c.list == M::Daily ? missions.missionDailyList : missions.missionList;
                // The mission table is indexed by id. Its reward is changed here to reach the cat
                // reward, for which the row must leave the icon's sprite name empty.
                list[static_cast<size_t>(c.id)].rewardId = c.rewardId;
            }
        });
        MissionItemSlot& row = Row(Open(c.list), c.id);
        // A row has two faces with a title on each: missionSets[0] for a mission under way,
        // missionSets[1] for a complete one. Only the title of the face that shows is read.
        EXPECT_EQ(TextOf(*(c.complete ? row.mCTitle : row.mTitle)), c.title);
        EXPECT_EQ(row.mProgressData->text, c.progress);
        EXPECT_NEAR(row.mProgressBar->value(), c.bar, 1e-4f);
        EXPECT_EQ(row.missionSets[0]->activeSelf(), !c.complete);
        EXPECT_EQ(row.missionSets[1]->activeSelf(), c.complete);
        EXPECT_EQ(row.missionRewardIcon->gameObject().activeSelf(), c.claimed);
        EXPECT_EQ(row.rImg->spriteName, c.icon);
        // The claim button is checked on the complete face only. A claimed mission keeps that
        // face, with the button disabled and its text key changed.
        if (c.complete) {
            EXPECT_EQ(row.rewardBtn->isEnabled(), !c.claimed);
            EXPECT_EQ(row.rewardBtnTxt->key, c.claimed ? "missionState_2" : "missionState_1");
            // For the "reached unseen" case this shows a stored change: it went in as incomplete
            // with 12 of 10 and must be complete by now.
            EXPECT_EQ(State(c.list, c.id), c.claimed ? kRewarded : kComplete) << "stored";
        }
        EXPECT_EQ(row.expData->text, Grouped(row.curMissionData.rewardEXP));
        EXPECT_EQ(row.rCount->text, Grouped(row.curMissionData.rewardNum));
        // Every other row has the alternate background, by the number in its name.
        for (GameObject* r :
             UIManager::instance->myMissionViews[c.list == M::Daily ? 1 : 0]->wrapper->rows()) {
            // The parity comes from the row's name and not from its place in rows(), and rows that
            // are switched off are checked as well.
            const auto* slot = r->GetComponent<MissionItemSlot>();
            EXPECT_EQ(slot->MissionBG->gameObject().activeSelf(),
                      MissionItemSlot::RowNumberOf(r->name) % 2 == 1)
                << r->name;
        }
        Key(KeyCode::Escape);
        // Checked without settling: the back key must clear the open popup at once, not when the
        // slide ends.
        EXPECT_EQ(UIManager::instance->curOpenPopup, nullptr);
    }
}

TEST_F(MissionScreensTest, TheMissionsToDoComeFirstAndTheClaimedOnesLast) {
    struct Case {
        const char* what;
        M list;
        std::vector<int> rewarded;
        std::vector<int> order; // top to bottom
    };
    // The claimed ids are given out of order on purpose: {8, 2} must end as 2, 8, so the claimed
    // missions sort by id and not by the order they were set. The daily counter, id 6, comes after
    // the other unclaimed missions but still above the claimed ones, as in 6, 0, 7.
    const Case cases[] = {
        {"by id",
         M::Cumulative,
         {},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {"claimed at the bottom",
         M::Cumulative,
         {8, 2},
         {0, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 2, 8}},
        {"the daily counter last", M::Daily, {}, {0, 1, 2, 3, 4, 5, 7, 6}},
        {"claimed below the counter", M::Daily, {7, 0}, {1, 2, 3, 4, 5, 6, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLobby([&, this] {
            for (int id : c.rewarded)
                Set(c.list, id, kRewarded, Target(c.list, id));
        });
        MissionPupControl& pup = Open(c.list);
        EXPECT_EQ(ReadingOrder(pup), c.order);
        // The top row on screen is the first to read.
        const GameObject* top = nullptr;
        // The place on screen decides, by the greatest world y, since the order of rows() need not
        // be the order the player sees.
        for (GameObject* row : pup.wrapper->rows())
            if (row->activeSelf() &&
                (!top || row->transform().position().y > top->transform().position().y))
                top = row;
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->GetComponent<MissionItemSlot>()->curMissionData.mId, c.order.front());
        // A tap on a row (not its button) selects its place.
        Tap(*top);
        ASSERT_GE(pup.selectedIndex, 0);
        // The index counts in dataList, which runs from the bottom up: with the eight daily
        // missions, a tap on the top row must select index 7.
        EXPECT_EQ(pup.dataList[static_cast<size_t>(pup.selectedIndex)].mId, c.order.front());
        // Closes by the popup's own button, where other tests use the back key, so both lists'
        // close buttons are covered.
        Tap(Named(c.list == M::Daily ? "DailyMissionClose" : "MissionClose"));
        Settle();
    }
}

TEST_F(MissionScreensTest, AClaimPaysItsRewardAndClearsTheBadge) {
    struct Case {
        const char* what;
        M list;
        int id;
        int gold, jewels;
        std::array<int, 4> keys;
        int exp;
    };
    // The amounts are written out and not read from the mission table, so a changed reward in the
    // table fails here. The keys are indexed by grade: 0 free, 1 bronze, 2 silver, 3 gold.
    const Case cases[] = {
        {"gold", M::Cumulative, 6, 1000, 0, {}, 50},
        {"jewels", M::Cumulative, 8, 0, 20, {}, 50},
        {"bronze keys", M::Cumulative, 4, 0, 0, {0, 2, 0, 0}, 50},
        {"silver keys", M::Cumulative, 5, 0, 0, {0, 0, 2, 0}, 120},
        {"a gold key", M::Cumulative, 2, 0, 0, {0, 0, 0, 1}, 150},
        {"daily gold", M::Daily, 0, 300, 0, {}, 20},
        {"a daily bronze key", M::Daily, 4, 0, 0, {0, 1, 0, 0}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIManager& ui =
            OpenLobby([&, this] { Set(c.list, c.id, kIncomplete, Target(c.list, c.id)); });
        // The mission was stored as incomplete with its target reached and no popup has been
        // opened yet, so it is opening the lobby that finds the completion and lights the badge.
        EXPECT_TRUE(BadgeShows(c.list)) << "a reward waits";
        // The balances are read after the lobby has opened, so anything its opening changes is
        // already in them and the differences below come from the claim alone.
        const int gold = dm().MyGold(), jewels = dm().MyJewel(), exp = dm().CurLevelExp();
        const int need = dm().getCurLevelData(dm().MyLevel())->NextLevelEXP;
        const std::vector<int> keys = dm().haveKeyArr;
        // Daily mission 6 is the one that counts the claims made on the daily list.
        const int claims = Count(M::Daily, 6);
        // The gold missions, which count gold gained while they run.
        const std::array<std::pair<M, int>, 3> goldMissions{
            {{M::Cumulative, 2}, {M::Cumulative, 3}, {M::Daily, 2}}};
        std::array<int, 3> goldCounts{}, goldFeeds{};
        for (size_t g = 0; g < goldMissions.size(); ++g) {
            const auto [list, id] = goldMissions[g];
            goldCounts[g] = Count(list, id);
            const bool claimsIt = list == c.list && id == c.id;
            // A gold mission takes the claimed gold only while it is incomplete, and never from
            // its own claim. Claiming cumulative 6 adds 1,000 to those still under way; claiming
            // cumulative 2, which pays a key, adds 0 to them.
            goldFeeds[g] = State(list, id) == kIncomplete && !claimsIt ? c.gold : 0;
        }
        MissionPupControl& pup = Open(c.list);
        // Kept from before the claim, because the claimed mission would belong at the bottom if
        // the list were sorted again now.
        const std::vector<int> order = ReadingOrder(pup);
        MissionItemSlot& row = Row(pup, c.id);
        ASSERT_TRUE(row.rewardBtn->isEnabled());
        Tap(row.rewardBtn->gameObject());

        // No frame is stepped after the tap: the reward is booked and shown within it.
        EXPECT_EQ(dm().MyGold(), gold + c.gold);
        EXPECT_EQ(dm().MyJewel(), jewels + c.jewels);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(dm().haveKeyArr[k], keys[k] + c.keys[k]) << "key grade " << k;
        EXPECT_EQ(dm().CurLevelExp(), exp + c.exp);
        EXPECT_EQ(ui.GameMoneysData[0]->text, Grouped(gold + c.gold));
        EXPECT_EQ(ui.GameMoneysData[1]->text, Grouped(jewels + c.jewels));
        EXPECT_EQ(State(c.list, c.id), kRewarded);
        // A cumulative claim must leave the daily counter alone. None of the cases claims the
        // counter itself, so a daily one adds exactly 1.
        EXPECT_EQ(Count(M::Daily, 6), claims + (c.list == M::Daily ? 1 : 0))
            << "daily claims count toward the daily counter";
        for (size_t g = 0; g < goldMissions.size(); ++g)
            EXPECT_EQ(Count(goldMissions[g].first, goldMissions[g].second),
                      goldCounts[g] + goldFeeds[g])
                << "gold mission " << g;

        // The row shows the claim where it stood; the badge goes out.
        EXPECT_TRUE(row.missionRewardIcon->gameObject().activeSelf());
        EXPECT_FALSE(row.rewardBtn->isEnabled());
        EXPECT_EQ(row.rewardBtnTxt->key, "missionState_2");
        EXPECT_EQ(row.rBtnLabel->color, row.rewardColors[1]);
        EXPECT_EQ(ReadingOrder(pup), order) << "the order holds until the lobby is built again";
        // This was the one mission set up with a reward waiting, so its badge has nothing left to
        // announce.
        EXPECT_FALSE(BadgeShows(c.list));
        EXPECT_TRUE(pup.LevelUpPSObj->activeSelf()) << "the experience burst";
        // The added tenth of a second steps past the end of the burst, so the check does not sit
        // on its last frame.
        StepSeconds(MissionPupControl::kExpEffectSeconds + 0.1);
        EXPECT_FALSE(pup.LevelUpPSObj->activeSelf());

        // Experience that reaches the next level opens the level-up popup over the list; the
        // player closes it (and any level after it) with the back key.
        EXPECT_EQ(ui.curOpenPopup == &pup, exp + c.exp < need) << "the level-up popup";
        // One claim may raise several levels, each with its popup. The limit of five keeps a popup
        // that will not close from hanging the test; the ASSERT after the loop then reports it.
        for (int levels = 0; ui.curOpenPopup != &pup && levels < 5; ++levels) {
            Key(KeyCode::Escape);
            Settle();
        }
        ASSERT_EQ(ui.curOpenPopup, &pup) << "the list is in front again";

        // A second tap on the claimed row pays nothing.
        const int goldNow = dm().MyGold(), jewelsNow = dm().MyJewel();
        Tap(row.rewardBtn->gameObject());
        EXPECT_EQ(dm().MyGold(), goldNow);
        EXPECT_EQ(dm().MyJewel(), jewelsNow);
    }
}

// The backend's copy of the lists can arrive after the lobby has drawn its rows (a returning
// player's boot goes on to the lobby at once) and take a mission back from complete. A claim the
// rules then refuse pays nothing, and the list is drawn again as the mission now stands, so the
// row never goes on offering a claim that cannot be made.
TEST_F(MissionScreensTest, ARefusedClaimRedrawsTheListAsTheMissionNowStands) {
    struct Case {
        const char* what;
        int state, count; // mission 8 ("Open 5 boxes") once the row is drawn
        bool complete;    // the row's look after the tap
        bool claimable;
    };
    // Each case is what the profile holds after the row was drawn as complete with 5 of 5. The
    // first two leave nothing to claim, and the row must change its face or its button to say so.
    // In the last the count still meets the target, so the refused tap leads to a row that can be
    // claimed again.
    const Case cases[] = {
        {"the copy is behind on the count", kIncomplete, 3, false, false},
        {"the copy has it claimed", kRewarded, 5, true, false},
        // The copy lacks only the completion the lobby found: the redrawn row finds it again.
        {"the copy is behind on the state", kIncomplete, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLobby([&, this] { Set(M::Cumulative, 8, kComplete, 5); });
        MissionItemSlot& row = Row(Open(M::Cumulative), 8);
        ASSERT_TRUE(row.rewardBtn->isEnabled());
        // Only the profile changes here. The row has not been drawn again, so its button is still
        // enabled and the tap below reaches the claim with an outdated row.
        Set(M::Cumulative, 8, c.state, c.count);
        const int jewels = dm().MyJewel();
        Tap(row.rewardBtn->gameObject());
        EXPECT_EQ(dm().MyJewel(), jewels) << "a refused claim pays nothing";
        // The row is read through the same reference and not searched for again, so the redraw
        // must keep mission 8 in its place, even in the case where it is now claimed.
        EXPECT_EQ(row.missionSets[1]->activeSelf(), c.complete);
        EXPECT_EQ(row.missionSets[0]->activeSelf(), !c.complete);
        // The button counts only on the complete face, so in the first case its own state does not
        // matter.
        EXPECT_EQ(c.complete && row.rewardBtn->isEnabled(), c.claimable);
        if (c.claimable) {
            // The first tap only brought the row up to date; this second one finds the mission
            // stored as complete and pays its 20 jewels.
            Tap(row.rewardBtn->gameObject());
            EXPECT_EQ(dm().MyJewel(), jewels + 20) << "the redrawn claim pays";
        }
        Key(KeyCode::Escape);
    }
}

TEST_F(MissionScreensTest, GoldFromAClaimCanCompleteAMissionOfTheOtherList) {
    UIManager& ui = OpenLobby([this] {
        Set(M::Cumulative, 6, kIncomplete, Target(M::Cumulative, 6)); // pays 1,000 gold
        // Starts the daily gold mission exactly one claim short: its target is 2,000, so it holds
        // 1,000 and the 1,000 gold from cumulative mission 6 just reaches it.
        Set(M::Daily, 2, kIncomplete, Target(M::Daily, 2) - 1000);
    });
    // Without this the badge check at the end could pass on a badge that was lit from the start.
    EXPECT_FALSE(BadgeShows(M::Daily));
    MissionPupControl& pup = Open(M::Cumulative);
    Tap(Row(pup, 6).rewardBtn->gameObject());
    // The daily popup is never opened, so the completion must come from the gold being booked and
    // not from a daily row being drawn.
    EXPECT_EQ(State(M::Daily, 2), kComplete);
    EXPECT_TRUE(BadgeShows(M::Daily)) << "the daily badge lights at once";
    EXPECT_EQ(ui.completeDaily, 1);
}

TEST_F(MissionScreensTest, TheFifthDailyClaimCompletesTheDailyCounter) {
    const int last = 5; // claims the counter waits for
    OpenLobby([&, this] {
        // A failed ASSERT here leaves only the callback, not the test. It guards the number the
        // rest is built on: if the counter's target changes, this says so first.
        ASSERT_EQ(Target(M::Daily, 6), last);
        // Four claims are already counted, so the one made below is the fifth.
        Set(M::Daily, 6, kIncomplete, last - 1);
        Set(M::Daily, 1, kComplete, Target(M::Daily, 1));
    });
    MissionPupControl& pup = Open(M::Daily);
    ASSERT_NE(pup.LastMissionSlot, nullptr);
    EXPECT_EQ(pup.LastMissionSlot->curMissionData.mId, 6);
    Tap(Row(pup, 1).rewardBtn->gameObject());
    EXPECT_EQ(Count(M::Daily, 6), last);
    EXPECT_EQ(State(M::Daily, 6), kComplete);
    EXPECT_TRUE(BadgeShows(M::Daily)) << "the counter's own reward waits";
    // The tapped row was mission 1; the counter's row must be brought up to date by that same tap,
    // without the list being opened again.
    EXPECT_TRUE(pup.LastMissionSlot->rewardBtn->isEnabled());

    // The counter's reward: its jewels, and no count of itself.
    const int jewels = dm().MyJewel();
    // The counter is the last row in reading order, below mission 1, so the one-way search of Row
    // can still reach it.
    Tap(Row(pup, 6).rewardBtn->gameObject());
    EXPECT_EQ(dm().MyJewel(), jewels + pup.LastMissionSlot->curMissionData.rewardNum);
    // The count must stay at 5: were the counter's own claim counted like other daily claims, it
    // would read 6.
    EXPECT_EQ(Count(M::Daily, 6), last);
    EXPECT_EQ(State(M::Daily, 6), kRewarded);
    EXPECT_FALSE(BadgeShows(M::Daily));
}

TEST_F(MissionScreensTest, TheDailyListResetsAcrossMidnight) {
    // 23:49:30 on the device: ten minutes and a half to the reset.
    const auto local = [this] {
        // Seconds since local midnight: the wall clock shifted by the device's offset, within a
        // day of 86,400.
        return (clock.wallSeconds + clock.localOffsetSeconds) % (24 * 3600);
    };
    UIManager& first = OpenLobby([&, this] {
        // 23:49:30 is second 85,770 of the day, so 630 remain, shown as 0h 10min with the half
        // minute dropped. The clock is moved before the lobby is drawn, so the reset text and the
        // missions belong to the same day.
        clock.Advance(static_cast<double>((23 * 3600 + 49 * 60 + 30) - local()));
        // One mission in each condition the reset has to undo: a reward waiting, a claimed reward
        // and a counter part of the way.
        Set(M::Daily, 1, kComplete, Target(M::Daily, 1));
        Set(M::Daily, 7, kRewarded, Target(M::Daily, 7));
        Set(M::Daily, 6, kIncomplete, 2);
    });
    EXPECT_TRUE(BadgeShows(M::Daily));
    MissionPupControl& before = Open(M::Daily);
    EXPECT_EQ(before.missionResetTime->text, "Daily mission reset : 0h 10min");
    EXPECT_EQ(before.missionResetTime->text, dm().dayCheck->DailyMissionResetTime());
    EXPECT_TRUE(Row(before, 7).missionRewardIcon->gameObject().activeSelf());
    Tap(Named("DailyMissionClose"));
    Settle();

    // A run over midnight, given up, and the way back to the lobby.
    Tap(first.StartBtn->gameObject());
    // Waits for the run to have started, not just for its controller to exist, before the clock
    // jumps and the run is given up.
    ASSERT_TRUE(StepUntil(
        [] { return GameController::instance && GameController::instance->isGameStart; }, 5));
    // Twenty minutes on from 23:49:30 is past 00:09 of the next day, so midnight falls inside the
    // run and the lobby meets the new day on the way back.
    clock.Advance(20 * 60);
    GiveUp();
    ASSERT_TRUE(StepUntil([this] { return engine->Find("LobbyButton") != nullptr; }, 5));
    StepSeconds(1);
    Tap(Named("LobbyButton"));
    ASSERT_TRUE(StepUntil([] { return UIManager::instance != nullptr; }, 5));
    StepSeconds(0.6);

    EXPECT_FALSE(BadgeShows(M::Daily)) << "yesterday's reward is gone with its day";
    // Open goes through UIManager::instance again, so these checks look at the lobby the player
    // came back to and not at the one held in first.
    MissionPupControl& after = Open(M::Daily);
    for (int id : {1, 6, 7}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(M::Daily, id), kIncomplete);
        MissionItemSlot& row = Row(after, id);
        EXPECT_TRUE(row.missionSets[0]->activeSelf());
        EXPECT_FALSE(row.missionRewardIcon->gameObject().activeSelf());
        // The count must be back to 0 as well as the state: a count left at its target would make
        // the mission complete again as soon as it was drawn.
        EXPECT_EQ(row.mProgressData->text, "0/" + Grouped(Target(M::Daily, id)));
    }
    // Only some ten minutes of the new day have gone, so between 23 and 24 hours remain, which
    // shows as 23.
    EXPECT_EQ(after.resetHours(), 23);
    EXPECT_EQ(after.missionResetTime->text, dm().dayCheck->DailyMissionResetTime());
}

TEST_F(MissionScreensTest, ALanguageChangeRelabelsTheOpenPopup) {
    OpenLobby([this] {
        Set(M::Daily, 0, kComplete, Target(M::Daily, 0));
        // A count above 999 on a target of 2,000, so both numbers have digits to group and show
        // the change of separator.
        Set(M::Daily, 2, kIncomplete, 1500);
    });
    MissionPupControl& pup = Open(M::Daily);
    // Both rows are looked up once and kept for the whole test: the language change must relabel
    // the rows that are there, with no scrolling or opening again.
    MissionItemSlot& claimable = Row(pup, 0);
    MissionItemSlot& gold = Row(pup, 2);
    const Label& title =
        *Named("DailyMissionPup").transform().Find("Title")->gameObject().GetComponent<Label>();
    // Finding the text at position 0 is a test of how the label begins, so characters after the
    // expected words do not fail it.
    EXPECT_EQ(title.text.rfind("Daily Missions", 0), 0u) << title.text;
    EXPECT_EQ(gold.mProgressData->text, "1,500/2,000");

    struct Case {
        const char* language;
        const char* title;
        const char* mission; // daily mission 2, its target put in
        const char* claim;
        const char* reset; // its hours and minutes left
    };
    const Case cases[] = {
        {"Korean", "일일 미션", "골드 2,000 모으기", "받기", "일일 미션 초기화 : %1%시간 %2%분"},
        {"Japanese", "デイリーミッション", "2,000ゴールドを獲得", "受け取る",
         "デイリーミッションのリセット : %1%時間%2%分"},
        {"Russian", "Ежедневные задания", "Заработайте золото: 2 000", "Забрать",
         "Сброс ежедневных заданий : %1% ч %2% мин"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine->localization().SetLanguage(c.language);
        // The relabelling is given one frame; the popup is neither closed nor opened in between.
        StepFrames(1);
        EXPECT_EQ(title.text.rfind(c.title, 0), 0u) << title.text;
        EXPECT_EQ(TextOf(*gold.mTitle), c.mission);
        EXPECT_EQ(claimable.rBtnLabel->text.rfind(c.claim, 0), 0u) << claimable.rBtnLabel->text;
        EXPECT_EQ(gold.mProgressData->text, Grouped(1500) + "/" + Grouped(2000))
            << "the counts group their digits anew";
        std::string reset = c.reset;
        // The time left is taken from the popup, so the test holds at whatever hour the clock
        // stands. With 5 hours and 12 minutes left the Korean line must end in "5시간 12분".
        reset.replace(reset.find("%1%"), 3, std::to_string(pup.resetHours()));
        reset.replace(reset.find("%2%"), 3, std::to_string(pup.resetMinutes()));
        EXPECT_EQ(pup.missionResetTime->text, reset);
    }
}

} // namespace
} // namespace pawvane::testing

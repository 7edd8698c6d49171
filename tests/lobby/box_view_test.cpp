// The keys-and-boxes view played as a player plays it: a key dragged from its slot onto the cage
// opens a box whose sequence keeps its timings (the reveal at 2 s, the glow at 3 s, the reward
// popup at 4 s), the whole reward is booked once, at the reveal, however the popup is closed, a key
// let go anywhere else goes back to its slot, Return on a focused slot opens the box with it, and
// the last free key's charge counts down across a relaunch of the game. Fingers and the mouse drag
// alike.
#include "data/box_data_manager.h"
#include "data/day_check_manager.h"
#include "lobby/box_reward_pup_control.h"
#include "lobby/box_reward_slot.h"
#include "lobby/box_view_control.h"
#include "lobby/held_key.h"
#include "lobby/key_slot_btn.h"
#include "lobby_fixture.h"
#include "platform/animator.h"
#include "platform/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_input_system.h"
#include "scenes/scenes.h"
#include "ui_driver.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// One row per key grade (two free rows: the very first free box grants the second).
constexpr const char* kBoxTable = "1,2000,3001,10,3002,0,3003,1,2,100\n"
                                  "2,2000,3001,20,3002,1,3003,1,3,100\n"
                                  "3,2001,3001,120,3002,0,3003,3,4,100\n"
                                  "4,2002,3001,50,3002,7,3003,2,0,100\n"
                                  "5,2003,3001,300,3002,25,3003,5,12,100\n";
// Cat 4 (normal) is new to a fresh profile, cat 0 (normal) is its own, cat 12 is epic.
constexpr int kBronzeCat = 4, kSilverCat = 0;

class BoxViewTest : public LobbyFixture {
protected:
    UIManager& OpenWithKeys(const std::array<int, 4>& keys) {
        // The keys are set once the lobby is open: its first day check hands out a free key.
        UIManager& ui = OpenLobby([this] { dm().boxManager->LoadTable(kBoxTable); });
        HoldKeys(keys);
        OpenKeys();
        return ui;
    }
    BoxViewControl& box() const { return *UIManager::instance->BoxView; }
    KeySlotBtn& Slot(int grade) const {
        return *UIManager::instance->myKeySlotBtnArr.at(static_cast<size_t>(grade));
    }
    GameObject& SlotObject(int grade) const { return Slot(grade).gameObject(); }
    int Keys(int grade) const {
        return dm().getUserStateListData(DataListType::haveKeyList, grade);
    }
    int Pieces(int cat) const { return dm().getUserStateListData(DataListType::catPiece, cat); }
    // Presses the slot of `grade`, drags its key onto `target` in a few steps and lets go there.
    void DragKey(int grade, const GameObject& target) {
        UIDriver driver(*engine);
        const Vector2 from = driver.VirtualPoint(SlotObject(grade));
        driver.Press(SlotObject(grade));
        driver.MoveBy(driver.VirtualPoint(target) - from, 5);
        driver.Release();
    }
    void DropOnCage(int grade) { DragKey(grade, Named("CageDrop")); }
    bool PopupOpen() const {
        return UIManager::instance->curOpenPopup ==
               static_cast<PopupBase*>(UIManager::instance->boxReward);
    }
    static bool Triggered(const Animator* a, const std::string& trigger) {
        for (const std::string& t : a->triggerHistory())
            if (t == trigger) return true;
        return false;
    }
    // The shown key of the cage's lock, -1 with none, -2 with more than one.
    int LockKey() const {
        int shown = -1;
        for (size_t g = 0; g < box().KeyObjs.size(); ++g)
            if (box().KeyObjs[g]->activeSelf()) shown = shown == -1 ? static_cast<int>(g) : -2;
        return shown;
    }
    bool KeyButtonsEnabled() const {
        for (const Button* b : box().keyBtns)
            if (b->isEnabled()) return true;
        return false;
    }
    // The box has opened and its popup slid in.
    void WaitForTheReward() {
        StepSeconds(4.05);
        Settle();
    }
};

TEST_F(BoxViewTest, AKeyDroppedOnTheCageOpensTheBoxStepByStepAndTheRewardComesAtTheReveal) {
    UIManager& ui = OpenWithKeys({0, 2, 0, 0});
    const int gold = dm().MyGold(), jewels = dm().MyJewel(), pieces = Pieces(kBronzeCat);
    ASSERT_TRUE(box().BoxDesTxt->gameObject().activeInHierarchy()) << "the hint shows";

    DropOnCage(1);
    EXPECT_EQ(Keys(1), 1) << "the key is spent at the drop";
    EXPECT_EQ(Slot(1).keyCountTxt->text, "x1");
    EXPECT_TRUE(ui.isBoxGetAnim);
    EXPECT_TRUE(box().isBoxGetAnim);
    EXPECT_FALSE(box().gameObject().activeSelf()) << "the view's hint and drop spot wait";
    EXPECT_EQ(LockKey(), 1) << "the bronze key in the lock";
    EXPECT_TRUE(Triggered(box().cageAnjim, "Open"));
    EXPECT_FALSE(KeyButtonsEnabled());
    EXPECT_EQ(box().curKeyType, KeyGrade::Bronze);
    EXPECT_EQ(ui.boxReward->curKeyType, KeyGrade::Bronze);
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.curOpenPopup, nullptr) << "the back key waits for the box";

    // The steps, by the time since the drop (a frame either side of each).
    struct Stage {
        double at;
        const char* what;
        std::function<void()> check;
    };
    const double f = 2 * kFrameSeconds;
    double now = 3 * kFrameSeconds; // the drag's release and the Escape key
    const std::vector<Stage> stages{
        {2 - f, "before the reveal",
         [&] {
             EXPECT_FALSE(ui.boxReward->curBoxData);
             EXPECT_TRUE(box().CageOBJ->activeSelf());
             EXPECT_EQ(Pieces(kBronzeCat), pieces);
             EXPECT_EQ(dm().MyGold(), gold);
         }},
        {2 + f, "the reveal",
         [&] {
             ASSERT_TRUE(ui.boxReward->curBoxData);
             EXPECT_EQ(ui.boxReward->curBoxData->rCatId, kBronzeCat);
             EXPECT_EQ(Pieces(kBronzeCat), pieces + 3) << "the reward at the reveal";
             EXPECT_EQ(dm().MyGold(), gold + 120);
             EXPECT_EQ(ui.GameMoneysData[0]->text, engine->localization().FormatNumber(gold + 120))
                 << "and in the header";
             EXPECT_FALSE(box().CageOBJ->activeSelf());
             EXPECT_FALSE(box().CatAnim->gameObject().activeSelf());
             EXPECT_EQ(box().r_catNum, kBronzeCat);
             const Animator* cat = box().newCat.at(kBronzeCat);
             EXPECT_TRUE(cat->gameObject().activeSelf());
             EXPECT_TRUE(Triggered(cat, "Play"));
             EXPECT_TRUE(box().KeyPSs[0]->isPlaying()) << "the burst";
             EXPECT_FALSE(Triggered(box().cageAnjim, "Close"));
         }},
        {3 + f, "the glow",
         [&] {
             EXPECT_TRUE(Triggered(box().cageAnjim, "Close"));
             EXPECT_EQ(LockKey(), -1);
             EXPECT_TRUE(box().KeyPSs[1]->isPlaying());
             const Color normal = box().PSGlowColors.at(0); // cat 4 is a normal cat
             EXPECT_EQ(box().KeyPSs[1]->startColor, normal);
             EXPECT_EQ(box().KeyPSs[2]->startColor, normal);
             EXPECT_FALSE(PopupOpen());
             EXPECT_TRUE(ui.isBoxGetAnim);
         }},
        {4 + f, "the reward popup",
         [&] {
             EXPECT_TRUE(PopupOpen());
             EXPECT_FALSE(ui.isBoxGetAnim);
             EXPECT_FALSE(box().isBoxGetAnim);
             EXPECT_TRUE(box().gameObject().activeSelf());
             EXPECT_TRUE(box().CageOBJ->activeSelf());
             EXPECT_TRUE(box().CatAnim->gameObject().activeSelf());
             EXPECT_TRUE(Triggered(box().newCat.at(kBronzeCat), "Stop"));
         }},
        {4.2 + 2 * f, "the escaped cat gone",
         [&] {
             EXPECT_FALSE(box().newCat.at(kBronzeCat)->gameObject().activeSelf());
             EXPECT_EQ(box().r_catNum, 0);
         }},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.what);
        StepSeconds(s.at - now);
        now = s.at;
        s.check();
    }
    Settle();
    const std::array<const char*, 3> lines{"+120", "+0", "+3"};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(ui.boxReward->BoxRewards[i]->RewardCount->text, lines[i]);
    EXPECT_TRUE(ui.boxReward->BoxRewards[2]->NewTxt->activeSelf()) << "cat 4 was not owned";
    EXPECT_EQ(ui.boxReward->BoxRewards[2]->RewardImg->spriteName, "Sprite_Cat04");

    Tap(Named("BoxRewardOk"));
    Settle();
    EXPECT_EQ(dm().MyGold(), gold + 120);
    EXPECT_EQ(dm().MyJewel(), jewels);
    EXPECT_EQ(Pieces(kBronzeCat), pieces + 3);
    EXPECT_FALSE(ui.boxReward->curBoxData);
    EXPECT_TRUE(box().BoxDesTxt->gameObject().activeInHierarchy()) << "the hint is back";
    EXPECT_TRUE(Slot(1).keyBtn->isEnabled()) << "one bronze key left";
    EXPECT_FALSE(Slot(0).keyBtn->isEnabled());
}

TEST_F(BoxViewTest, TheRewardIsBookedOnceHoweverAndWheneverThePopupCloses) {
    struct Case {
        const char* name;
        double at; // seconds after the drop
        std::function<void()> close;
    };
    const std::vector<Case> cases{
        {"OK once it is in", 4.6, [this] { Tap(Named("BoxRewardOk")); }},
        {"Return as it slides in", 4.2, [this] { Key(KeyCode::Return); }},
        {"Escape while it slides in", 4.05, [this] { Key(KeyCode::Escape); }},
        {"OK and the backdrop in one frame", 4.6,
         [] {
             UIManager& ui = *UIManager::instance;
             ui.boxReward->ClosePupTPTS();
             ui.boxReward->ClosePupTPTS();
         }},
        {"closed during the reveal, before it came up", 2.5,
         [] { UIManager::instance->boxReward->ClosePupTPTS(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager& ui = OpenWithKeys({0, 0, 1, 0});
        const int gold = dm().MyGold(), jewels = dm().MyJewel(), pieces = Pieces(kSilverCat);
        DropOnCage(2);
        StepSeconds(c.at);
        c.close();
        StepSeconds(2); // past the end of the sequence, whatever is left of it
        EXPECT_FALSE(PopupOpen());
        EXPECT_FALSE(ui.isBoxGetAnim);
        EXPECT_EQ(dm().MyGold(), gold + 50);
        EXPECT_EQ(dm().MyJewel(), jewels + 7);
        EXPECT_EQ(Pieces(kSilverCat), pieces + 2);
        EXPECT_FALSE(ui.boxReward->BoxRewards[2]->NewTxt->activeSelf()) << "cat 0 is owned";
        EXPECT_TRUE(box().BoxDesTxt->gameObject().activeInHierarchy());
        // Nothing more comes of closing it again.
        Key(KeyCode::Escape);
        ui.boxReward->ClosePupTPTS();
        StepFrames(2);
        EXPECT_EQ(dm().MyGold(), gold + 50);
        EXPECT_EQ(dm().MyJewel(), jewels + 7);
        EXPECT_EQ(Keys(2), 0);
    }
}

TEST_F(BoxViewTest, ANewBoxWaitsUntilTheLastRewardIsClosed) {
    UIManager& ui = OpenWithKeys({0, 2, 0, 0});
    DropOnCage(1);
    EXPECT_FALSE(Slot(1).UseOnBox()) << "a box is opening";
    WaitForTheReward();
    ASSERT_TRUE(PopupOpen());
    const int gold = dm().MyGold();
    EXPECT_FALSE(Slot(1).UseOnBox()) << "the first box's reward is still shown";
    EXPECT_EQ(Keys(1), 1);
    Tap(Named("BoxRewardOk"));
    Settle();
    EXPECT_EQ(dm().MyGold(), gold) << "the close pays nothing";
    EXPECT_TRUE(Slot(1).UseOnBox());
    EXPECT_EQ(Keys(1), 0);
    EXPECT_TRUE(ui.isBoxGetAnim);
}

TEST_F(BoxViewTest, AKeyLetGoAnywhereButOnTheCageGoesBackToItsSlot) {
    UIManager& ui = OpenWithKeys({1, 1, 1, 1});
    const Sprite& held = *Slot(3).MouseImg;
    // While the key is dragged its icon follows the finger, over the view.
    {
        UIDriver driver(*engine);
        const Vector2 from = driver.VirtualPoint(SlotObject(3));
        driver.Press(SlotObject(3));
        EXPECT_TRUE(held.gameObject().activeSelf());
        driver.MoveBy({-60, 200}, 4);
        const Vector3 at = held.transform().position();
        EXPECT_NEAR(at.x, from.x - 60, 2);
        EXPECT_NEAR(at.y, from.y + 200, 2);
        driver.MoveBy({60, -200}, 4); // back onto its own slot
        driver.Release();
    }
    struct Drop {
        const char* name;
        std::function<void()> drop;
    };
    const std::vector<Drop> drops{
        {"on its own slot", [this] { DragKey(3, SlotObject(3)); }},
        {"on another slot", [this] { DragKey(3, SlotObject(0)); }},
        {"on the view's title", [this] { DragKey(3, Named("Title")); }},
        {"on the key notes' button", [this] { DragKey(3, Named("KeyInfoButton")); }},
        {"a tap on the slot", [this] { Tap(SlotObject(3)); }},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.name);
        d.drop();
        Settle();
        EXPECT_EQ(Keys(3), 1);
        EXPECT_EQ(Slot(3).keyCountTxt->text, "x1");
        EXPECT_FALSE(ui.isBoxGetAnim);
        EXPECT_EQ(ui.curOpenPopup, nullptr) << "the drag never counts as a tap";
        EXPECT_FALSE(held.gameObject().activeSelf());
        EXPECT_EQ(held.transform().localPosition, held_key::kParked);
        EXPECT_EQ(Slot(3).PrePos, (Vector2{0, 0}));
    }
    // A slot without keys takes no drag at all.
    HoldKeys({1, 1, 1, 0});
    OpenKeys();
    UIDriver driver(*engine);
    driver.Press(SlotObject(3));
    EXPECT_FALSE(held.gameObject().activeSelf());
    driver.MoveBy(driver.VirtualPoint(Named("CageDrop")) - driver.VirtualPoint(SlotObject(3)));
    driver.Release();
    EXPECT_FALSE(ui.isBoxGetAnim);
    EXPECT_EQ(Keys(3), 0);
}

TEST_F(BoxViewTest, TheMouseDragsAKeyOntoTheCageAsAFingerDoes) {
    UIManager& ui = OpenWithKeys({0, 0, 0, 1});
    UIDriver driver(*engine);
    const Vector2 from = driver.ScreenPoint(driver.VirtualPoint(SlotObject(3)));
    const Vector2 to = driver.ScreenPoint(driver.VirtualPoint(Named("CageDrop")));
    engine->input.QueueMouseButton(true, from);
    StepFrames(1);
    EXPECT_TRUE(Slot(3).MouseImg->gameObject().activeSelf());
    for (int i = 1; i <= 5; ++i) {
        engine->input.QueueMouseMove(from + (to - from) * (static_cast<float>(i) / 5));
        StepFrames(1);
    }
    engine->input.QueueMouseButton(false, to);
    StepFrames(1);
    EXPECT_EQ(Keys(3), 0);
    EXPECT_TRUE(ui.isBoxGetAnim);
    EXPECT_EQ(LockKey(), 3);
    EXPECT_FALSE(Slot(3).MouseImg->gameObject().activeSelf());
}

TEST_F(BoxViewTest, ReturnOnAFocusedKeySlotOpensTheBoxWithItsKey) {
    UIManager& ui = OpenWithKeys({0, 0, 0, 1});
    // The arrows walk the view's buttons: the key notes, then down onto the one slot with a key.
    const UIInputSystem& input = *UIInputSystem::Of(*engine);
    const std::array<std::pair<KeyCode, const char*>, 3> walk{
        {{KeyCode::DownArrow, "KeyInfoButton"},
         {KeyCode::RightArrow, "RescueInfoButton"},
         {KeyCode::DownArrow, "KeySlot_3"}}};
    for (const auto& [key, focused] : walk) {
        Key(key);
        ASSERT_NE(input.focused(), nullptr);
        EXPECT_EQ(input.focused()->name, focused);
    }
    const int gold = dm().MyGold();
    Key(KeyCode::Return);
    EXPECT_EQ(Keys(3), 0);
    EXPECT_TRUE(ui.isBoxGetAnim);
    EXPECT_EQ(LockKey(), 3);
    WaitForTheReward();
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(dm().MyGold(), gold + 300);
    Key(KeyCode::Return); // the popup's OK
    Settle();
    EXPECT_EQ(dm().MyGold(), gold + 300);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(BoxViewTest, TheLastFreeKeyStartsTheChargeAndItsCountdownGoesOnAfterARelaunch) {
    // A morning, so that four hours stay within the day (a new day gives a free key of its own).
    clock.wallSeconds = 1'700'000'000 - 12 * 3600;
    Relaunch();
    engine->AddSystem(scripted);
    RegisterScenes(*engine);
    UIManager& ui = OpenWithKeys({2, 0, 0, 0});
    const Label& timer = *Slot(0).keyTimer;

    DropOnCage(0);
    EXPECT_TRUE(dm().FreeKeyChargeTime().empty()) << "one free key is left";
    EXPECT_FALSE(timer.gameObject().activeSelf());
    WaitForTheReward();
    Tap(Named("BoxRewardOk"));
    Settle();
    DropOnCage(0);
    EXPECT_FALSE(dm().FreeKeyChargeTime().empty()) << "the last one starts the charge";
    EXPECT_TRUE(timer.gameObject().activeSelf());
    EXPECT_EQ(timer.text, "4h 0m");
    EXPECT_FALSE(ui.isBoxGetAnim && Slot(0).keyBtn->isEnabled());
    WaitForTheReward();
    Tap(Named("BoxRewardOk"));
    Settle();

    // The game is closed for an hour and a half, then started again.
    clock.Advance(1.5 * 3600);
    Relaunch();
    engine->AddSystem(scripted);
    RegisterScenes(*engine);
    OpenLobby();
    OpenKeys();
    const Label& again = *Slot(0).keyTimer;
    EXPECT_TRUE(again.gameObject().activeSelf());
    EXPECT_EQ(again.text, dm().dayCheck->FreeKeyChargeTime());
    EXPECT_TRUE(again.text.starts_with("2h ")) << again.text;
    EXPECT_EQ(Keys(0), 0);
    EXPECT_FALSE(Slot(0).keyBtn->isEnabled());

    // The rest of the four hours with the view open: the key comes at the next look.
    clock.Advance(2.5 * 3600);
    OpenKeys();
    EXPECT_EQ(Keys(0), 1);
    EXPECT_EQ(Slot(0).keyCountTxt->text, "x1");
    EXPECT_FALSE(Slot(0).keyTimer->gameObject().activeSelf());
    DropOnCage(0);
    EXPECT_TRUE(UIManager::instance->isBoxGetAnim) << "and it opens a box";
}

} // namespace
} // namespace pawvane::testing

// The layout of the run's HUD, its popups and the lobby's screens in all five languages,
// measured with the window's real fonts: widgets that are meant to stand apart do not overlap,
// texts that belong in a box (a caption in its button, the speed in its dial) stay inside it, and
// no label's text runs out of its own box.
//
// Rectangles are what is drawn: a sprite's rectangle, a label's printed text (not its box, which
// is often wider than the text), the union of them for a group of widgets.
#include "lobby/box_reward_pup_control.h"
#include "lobby/cat_info_pup_control.h"
#include "lobby/cat_list_pup_control.h"
#include "lobby/common_pup_control.h"
#include "lobby/credit_pup_coontrol.h"
#include "lobby/mission_pup_control.h"
#include "lobby/rank_item_slot.h"
#include "lobby/rank_list_pup_control.h"
#include "lobby/tutorial_control.h"
#include "lobby/ui_manager.h"
#include "object_path.h"
#include "platform/localization.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/widget.h"
#include "render_fixture.h"
#include "run/counting_bundle_set.h"
#include "run/result_manager.h"
#include "run_fixture.h"
#include "sample_ranking.h"
#include "ui_driver.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// Checks screen layouts by reducing each widget, label or group to a rectangle and comparing the
// rectangles. TextRect and Drawn produce them, Add collects them under a name, ExpectApart
// compares the pairs of a list, and ExpectInside and ExpectNoLabelOverflows check containment. A
// test first brings a screen to the state it wants, steps time until slides and pops have ended,
// and then runs its checks through InEveryLanguage. Rectangles that depend on text are measured
// again in each language pass, because a new text changes their width.
std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.xMin << ".." << r.xMax << " x " << r.yMin << ".." << r.yMax << "]";
    return s.str();
}

// An empty first argument yields the second unchanged, so a loop can start from nothing. Starting
// from a zero rectangle instead would stretch each union to the origin. Example: 0..10 joined with
// 5..20 along x gives 0..20.
Rect Union(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    return {std::min(a->xMin, b.xMin), std::min(a->yMin, b.yMin), std::max(a->xMax, b.xMax),
            std::max(a->yMax, b.yMax)};
}

// The printed text of a label, placed in its box as the renderer places it.
Rect TextRect(const Label& l) {
    const Rect box = l.worldRect();
    // Measure works in the label's own units, while the box is in world units. A label 200 wide
    // whose box is 100 wide in the world gives 0.5, so a text measured at 120 x 20 becomes 60 x
    // 10. A label with no width takes 1, which avoids a division by zero.
    const float scale = l.width > 0 ? box.width() / l.width : 1.0f;
    const Vector2 size = Label::Measure(l.printedText(), l.printedFontSize(), l.spacingY) * scale;
    // For a box of 0..100 and a text 60 wide, the text starts at 0, 40 or 20 for left, right and
    // centre. A text wider than its box is not clipped: 120 wide and centred it runs from -10 to
    // 110, so the overflow shows up in the checks.
    const float x = l.alignment == TextAlignment::Left    ? box.xMin
                    : l.alignment == TextAlignment::Right ? box.xMax - size.x
                                                          : box.center().x - size.x / 2;
    const float y = box.center().y - size.y / 2;
    return {x, y, x + size.x, y + size.y};
}

// What an object and its children draw.
std::optional<Rect> Drawn(const GameObject& o) {
    std::vector<Widget*> widgets;
    o.GetComponentsInChildren(widgets, true);
    // Stays empty when the object has no widgets or only labels without text. Add and ExpectInside
    // turn that into a failure, and other callers must test it or know that something is drawn.
    std::optional<Rect> all;
    for (const Widget* w : widgets) {
        const auto* l = dynamic_cast<const Label*>(w);
        // An empty label would still give a rectangle with a position, which would stretch the
        // union towards a place where nothing is printed.
        if (l && l->text.empty()) continue;
        all = Union(all, l ? TextRect(*l) : w->worldRect());
    }
    return all;
}

class HudLayoutTest : public Rendered<RunFixture> {
protected:
    // Runs `check` once in each language, the screen localized again each time.
    template <class F> void InEveryLanguage(F&& check) {
        // The screen is not rebuilt between languages, so `check` runs on the same objects again
        // and again and must leave them as it found them. The last language stays set when the
        // loop ends.
        for (std::string_view language : Localization::kLanguages) {
            SCOPED_TRACE(std::string(language));
            engine->localization().SetLanguage(language);
            // One frame passes so that the texts on screen can take up the new language before
            // they are measured.
            StepFrames(1);
            check();
        }
    }

    // The object at a path of names under `from` ("SkillArea/SkillButton/Hint").
    static GameObject& At(const GameObject& from, std::string_view path) {
        return ObjectAt(from, path);
    }

    // A rectangle with the name that failure messages print. The rectangle is a snapshot: once the
    // language or a position changes it is stale, which is why the lists are built inside the
    // language loop.
    struct Item {
        std::string name;
        Rect rect;
    };
    void Add(std::vector<Item>& items, const GameObject& root, std::string_view path) {
        const std::optional<Rect> r = Drawn(At(root, path));
        // A failed ASSERT leaves only Add, not the test that called it. The failure is recorded,
        // the item is left out of the list, and the caller goes on with the rest.
        ASSERT_TRUE(r) << path << " draws nothing";
        items.push_back({std::string(path), *r});
    }
    // Starting j after i compares each pair once and no item with itself, so four items make six
    // checks. Two things that are meant to lie on each other, such as a caption and its button,
    // must therefore not go into the same list.
    static void ExpectApart(const std::vector<Item>& items) {
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(items[i].rect.Overlaps(items[j].rect))
                    << items[i].name << " " << Describe(items[i].rect) << " overlaps "
                    << items[j].name << " " << Describe(items[j].rect);
    }
    static void ExpectInside(const GameObject& root, std::string_view inner,
                             std::string_view outer) {
        const std::optional<Rect> a = Drawn(At(root, inner));
        // The outer side is the object's own widget and not what Drawn gives. Drawn takes in the
        // children, so a caption running out of its button would widen the button's rectangle with
        // it and the check could not fail. The outer object must have a Widget of its own.
        const Rect b = At(root, outer).GetComponent<Widget>()->worldRect();
        ASSERT_TRUE(a) << inner;
        // Touching edges count as inside, and there is no tolerance beyond that.
        EXPECT_TRUE(a->xMin >= b.xMin && a->xMax <= b.xMax && a->yMin >= b.yMin &&
                    a->yMax <= b.yMax)
            << inner << " " << Describe(*a) << " runs out of " << outer << " " << Describe(b);
    }
    // Every label of the tree keeps its printed text inside its own box.
    static void ExpectNoLabelOverflows(const GameObject& root) {
        std::vector<Label*> labels;
        root.GetComponentsInChildren(labels, true);
        for (const Label* l : labels) {
            if (l->text.empty()) continue;
            // Size and box are both in the label's own units here, so no world scale is needed,
            // unlike in TextRect.
            const Vector2 size =
                Label::Measure(l->printedText(), l->printedFontSize(), l->spacingY);
            // One unit of slack absorbs rounding: a box 200 wide accepts a text of 201 but not one
            // of 201.5.
            EXPECT_TRUE(size.x <= l->width + 1 && size.y <= l->height + 1)
                << l->gameObject().name << " \"" << l->text << "\" needs " << size.x << " x "
                << size.y << " in a box of " << l->width << " x " << l->height;
        }
    }

    // The box reward popup: its title, lines and OK apart, each line's texts inside it.
    void ExpectRewardFits(const GameObject& reward) {
        // Each line goes in as everything it draws, caption and count included. A caption that
        // spills out therefore also counts against the neighbouring lines, besides failing its own
        // check below.
        std::vector<Item> lines;
        for (const char* path : {"Title", "GoldLine", "JewelLine", "CatLine", "BoxRewardOk"})
            Add(lines, reward, path);
        ExpectApart(lines);
        for (const char* line : {"GoldLine", "JewelLine", "CatLine"}) {
            ExpectInside(reward, std::string(line) + "/Caption", line);
            ExpectInside(reward, std::string(line) + "/Count", line);
        }
        ExpectInside(reward, "BoxRewardOk/Caption", "BoxRewardOk");
        ExpectNoLabelOverflows(reward);
    }

    // Starts a run and fills its HUD. With `tutorial` set, the game boots with the tutorial not
    // yet done and starts 1000 in place of the empty map. The ASSERT inside leaves only this
    // helper, so the calling test continues after a failed start.
    void RunWithBusyHud(bool tutorial = false) {
        Boot(/*tutorialDone=*/!tutorial);
        SetRelay({0});
        ASSERT_TRUE(StartRun(tutorial ? 1000 : kEmptyMap));
        // Long values and everything the playing HUD can show at once.
        hud().SetLabel(HUDEnum::Score, "12,345,678", true);
        hud().SetLabel(HUDEnum::Gold, "1,234,567", true);
        hud().SetLabel(HUDEnum::AvoidCnt, "999", true);
        hud().SetLabel(HUDEnum::MaxSpeed, "89", true);
        hud().SetSkillBtn(true);
        // The low health warning and the earned keys are switched on by hand, since nothing in
        // this short run would bring them up together.
        hud().healthLow->SetActive(true);
        for (GameObject* key : hud().getKeyAction)
            key->SetActive(true);
        // The loop only counts: it makes one call for each notice bundle. PlayingItems later
        // measures every bundle and relies on each of them drawing something.
        for (const CountingBundleSet* n : hud().countBundle) {
            (void)n;
            hud().CountBundleShow(HUDEnum::Gold, "123,456");
        }
        StepSeconds(0.6); // the key icons' pop is over: they stand at their own size
    }
    GameObject& Hud() const { return hud().gameObject(); }

    // The playing HUD's widgets that are always meant to stand apart.
    std::vector<Item> PlayingItems() {
        // Leaves out PauseButton, SkillArea and TrapControls, because these take turns on the
        // screen. Each test adds the ones that show in the state it is checking.
        std::vector<Item> items;
        for (const char* path :
             {"ScoreCaption", "ScoreLabel", "GoldIcon", "GoldLabel", "ComboCaption", "ComboLabel",
              "HealthBar", "SkillBar", "KeyBar", "NextKey", "Speedometer", "HealthLow/Warning"})
            Add(items, Hud(), path);
        // The earned keys are joined into one rectangle, so they are held apart from the rest of
        // the HUD but not from each other. The dereference needs each key to draw something, which
        // RunWithBusyHud arranges by activating them.
        std::optional<Rect> keys;
        for (const GameObject* key : hud().getKeyAction)
            keys = Union(keys, *Drawn(*key));
        items.push_back({"KeyEarned icons", *keys});
        // The notices over the whole of their rise.
        std::optional<Rect> notices;
        for (CountingBundleSet* n : hud().countBundle) {
            auto* rise = n->gameObject().GetComponent<TweenPosition>();
            Transform& t = n->transform();
            const Vector3 now = t.localPosition;
            // The notice is placed at both ends of its tween and measured there. On a straight
            // path the union of the two ends covers the whole way: a text 20 high that rises from
            // 0 to 60 takes up 0..80. This finds an overlap that a single moment of the animation
            // could miss.
            for (const Vector3 at : {rise->from, rise->to}) {
                t.localPosition = at;
                notices = Union(notices, *Drawn(n->gameObject()));
            }
            // The notice goes back to where it was, because the next language pass measures the
            // same live objects.
            t.localPosition = now;
        }
        // All notices share one item, so they may overlap one another without a failure. Only
        // contact with other widgets counts.
        items.push_back({"Notices", *notices});
        return items;
    }
};

// In the usual layout, and mirrored for the left hand with the biggest buttons.
struct HudReach {
    int buttonSize;
    bool leftHanded;
};

// Runs each of its tests once per HudReach, on top of everything HudLayoutTest provides.
class HudReachLayoutTest : public HudLayoutTest, public ::testing::WithParamInterface<HudReach> {
protected:
    void SetUp() override {
        // The base comes first because the settings are reached through the engine. Both are set
        // before the test body starts its run, so the HUD is laid out with them from the
        // beginning.
        HudLayoutTest::SetUp();
        engine->settings().Set(Setting::ButtonSize, GetParam().buttonSize);
        engine->settings().Set(Setting::LeftHanded, GetParam().leftHanded ? 1 : 0);
    }
};

TEST_P(HudReachLayoutTest, ThePlayingHudKeepsItsWidgetsApart) {
    RunWithBusyHud();
    InEveryLanguage([this] {
        std::vector<Item> items = PlayingItems();
        Add(items, Hud(), "PauseButton");
        Add(items, Hud(), "SkillArea");
        ExpectApart(items);
        ExpectInside(Hud(), "Speedometer/SpeedLabel", "Speedometer");
        ExpectInside(Hud(), "Speedometer/Unit", "Speedometer");
        ExpectNoLabelOverflows(Hud());
    });

    hud().SetTraps(true); // the struggle controls take the pause and skill buttons' turn
    InEveryLanguage([this] {
        // The list is built anew without PauseButton and SkillArea. In this state TrapControls
        // stands in for them, and keeping all three would compare widgets that are not shown
        // together.
        std::vector<Item> items = PlayingItems();
        Add(items, Hud(), "TrapControls");
        ExpectApart(items);
    });
}

TEST_F(HudLayoutTest, ThePauseKeepsItsTextsOnItsBoard) {
    RunWithBusyHud();
    hud().ShowPause();
    // Half a second lets the popup finish appearing. Measured earlier, its parts could still be on
    // the move.
    StepSeconds(0.5);
    InEveryLanguage([this] {
        // Each button is measured with its caption, so a long caption has to stay on the board
        // too. The two checks below are stricter and hold it to its own button.
        for (const char* path :
             {"PausePopup/Title", "PausePopup/ResumeButton", "PausePopup/GiveUpButton"})
            ExpectInside(Hud(), path, "PausePopup/Board");
        ExpectInside(Hud(), "PausePopup/ResumeButton/Caption", "PausePopup/ResumeButton");
        ExpectInside(Hud(), "PausePopup/GiveUpButton/Caption", "PausePopup/GiveUpButton");
    });
}

// The result of a record run with every number long and every key earned: each text labelled,
// on the board, apart from the others and inside its own box.
TEST_F(HudLayoutTest, TheResultLabelsItsNumbersAndKeepsThemApartOnItsBoard) {
    RunWithBusyHud();
    dm().BestScore(12345677);
    // One point above the stored best of 12345677, which is enough to make this a record. The best
    // value on the result must then read 12,345,678, the new score and not the old one.
    gc().UpScore(12345678);
    gc().keyScoreCnt = 3;
    hud().ShowPause();
    StepSeconds(0.5);
    hud().GiveUp();
    StepSeconds(1);
    // These two guard the checks below: without a record the NewRecord text would not belong to
    // this screen, and the layout would be judged in the wrong state.
    ASSERT_TRUE(hud().resultManager_->newRecord->activeSelf());
    ASSERT_EQ(hud().resultManager_->bestLabel->text, "12,345,678");
    InEveryLanguage([this] {
        std::vector<Item> items;
        for (const char* path :
             {"ResultPanel/Title", "ResultPanel/NewRecord", "ResultPanel/ScoreCaption",
              "ResultPanel/ResultScore", "ResultPanel/BestCaption", "ResultPanel/BestValue",
              "ResultPanel/GoldCaption", "ResultPanel/ResultGold", "ResultPanel/BonusCaption",
              "ResultPanel/GoldBonusValue", "ResultPanel/KeysCaption", "ResultPanel/KeyRow",
              "ResultPanel/LobbyButton"}) {
            // The board is only the outer side here and never joins `items`, since everything in
            // that list lies on top of it.
            ExpectInside(Hud(), path, "ResultPanel/Board");
            Add(items, Hud(), path);
        }
        ExpectApart(items);
        ExpectInside(Hud(), "ResultPanel/LobbyButton/Caption", "ResultPanel/LobbyButton");
        ExpectNoLabelOverflows(At(Hud(), "ResultPanel"));
    });
}

TEST_P(HudReachLayoutTest, TheTutorialsSkipButtonCoversNoneOfTheHud) {
    RunWithBusyHud(/*tutorial=*/true);
    // The skip button and its caption are looked up from the overlay, the rest from the HUD. World
    // rectangles make the two comparable although they come from different roots.
    GameObject& overlay = At(Hud(), "TutorialOverlay");
    InEveryLanguage([&] {
        std::vector<Item> items = PlayingItems();
        Add(items, Hud(), "PauseButton");
        Add(items, overlay, "SkipButton");
        ExpectApart(items);
        ExpectInside(overlay, "SkipButton/Caption", "SkipButton");
        ExpectNoLabelOverflows(overlay);
    });
}

// The two tests of HudReachLayoutTest each run with both values, which makes four runs. Tests
// written on HudLayoutTest itself are not affected and run once.
INSTANTIATE_TEST_SUITE_P(Layouts, HudReachLayoutTest,
                         ::testing::Values(HudReach{100, false}, HudReach{140, true}));

TEST_F(HudLayoutTest, TheLobbysHeaderTabsAndRelayStandApartInEveryLanguage) {
    Boot();
    dm().MyGold(1234567);
    dm().MyJewel(98765);
    dm().MyName("Wwwwwwwwwwwww"); // the longest name the nickname dialog takes
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12); // the lobby fills its screens 0.1 s after it opens
    GameObject& lobby = Named("Lobby");
    InEveryLanguage([&] {
        std::vector<Item> header;
        for (const char* path :
             {"Header/LevelBadge", "Header/NameLabel", "Header/ExpBar", "Header/GoldIcon",
              "Header/GoldLabel", "Header/JewelIcon", "Header/JewelLabel"})
            Add(header, lobby, path);
        ExpectApart(header);
        std::vector<Item> tabs;
        for (const char* tab : {"Tabs/HomeTab", "Tabs/CatsTab", "Tabs/KeysTab"}) {
            ExpectInside(lobby, std::string(tab) + "/Caption", tab);
            // A tab is compared by its own background. Its caption was already held inside it one
            // line up, so the two checks together cover the text as well.
            tabs.push_back({tab, At(lobby, tab).GetComponent<Widget>()->worldRect()});
        }
        ExpectApart(tabs);
        std::vector<Item> home;
        for (const char* path : {"Views/HomeView/RelayBar", "Views/HomeView/CatTurnArea",
                                 "Views/HomeView/Map", "Views/HomeView/StartButton"})
            Add(home, lobby, path);
        ExpectApart(home);
        ExpectNoLabelOverflows(lobby);
    });
}

TEST_F(HudLayoutTest, TheLobbyTutorialsStepsAndTheBoxRewardFitInEveryLanguage) {
    Boot(false, /*lobbyTutorialDone=*/false);
    // Gives one key of grade 0, which the tutorial's first step needs: tapping TutoKey below
    // spends it on the box.
    dm().setUserStateListData(DataListType::haveKeyList, 0, 1);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(40); // the lobby fills its screens, the tutorial's panel slides in
    UIManager& ui = *UIManager::instance;
    GameObject& tuto = ui.LobbyTuto->gameObject();
    // Checks one step of the tutorial. Paths in `controls` start from the tutorial's root and not
    // from the step, because TutoSkipButton lies outside the steps and is shared by them. The
    // overflow check covers only the labels of the named step.
    auto step = [&](const char* name, std::vector<const char*> controls) {
        InEveryLanguage([&] {
            std::vector<Item> items;
            Add(items, tuto, std::string(name) + "/Text");
            for (const char* c : controls)
                Add(items, tuto, c);
            ExpectApart(items);
            ExpectNoLabelOverflows(At(tuto, name));
        });
    };
    step("TutoKeyStep", {"TutoKeyStep/TutoKey", "TutoKeyStep/Cage"});

    Tap(Named("TutoKey"));
    // Turns 4.6 seconds into whole frames, dropping any fraction. The box view test waits equally
    // long for the same popup, in two parts of 1 and 3.6 seconds.
    StepFrames(static_cast<int>(4.6 / kFrameSeconds)); // the box opens, its reward slides in
    InEveryLanguage([&] { ExpectRewardFits(ui.boxReward->gameObject()); });
    // The reward has to be closed before the relay step can be checked, so the order of these taps
    // follows the tutorial's own.
    Tap(Named("BoxRewardOk"));
    StepFrames(30);
    step("TutoRelayStep", {"TutoRelayStep/TutoRelaySlot", "TutoSkipButton"});
    ExpectInside(tuto, "TutoSkipButton/Caption", "TutoSkipButton");

    ui.LobbyTuto->NextStepTuto(); // the start step, as placing the cat brings it
    // The tutorial is moved on by a direct call and no cat was really placed, so the picture that
    // TutoCat draws is set by hand as well.
    ui.LobbyTuto->SetCatImg();
    StepFrames(2);
    step("TutoStartStep",
         {"TutoStartStep/TutoCat", "TutoStartStep/TutoStartButton", "TutoSkipButton"});
    InEveryLanguage([&] {
        ExpectInside(tuto, "TutoStartStep/TutoStartButton/Caption",
                     "TutoStartStep/TutoStartButton");
    });
}

TEST_F(HudLayoutTest, TheCommonDialogsTextsFitItsBoardInEveryLanguage) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    UIManager& ui = *UIManager::instance;
    GameObject& pup = ui.commonPup->gameObject();
    // One popup object serves all the types, each call filling it again without a close in
    // between. The trace prints the type's number, which tells the cases apart in a failure.
    for (CommonPupType type :
         {CommonPupType::gamequit, CommonPupType::charge_2, CommonPupType::buykey_silver_1,
          CommonPupType::buykey_gold_2, CommonPupType::goldnotenough, CommonPupType::buygold_1,
          CommonPupType::adsview_1, CommonPupType::adsview_2, CommonPupType::jewelnotenough}) {
        SCOPED_TRACE(static_cast<int>(type));
        ui.CallCommonPup(type);
        StepFrames(30);
        InEveryLanguage([&] {
            ExpectInside(pup, "Contents", "Board");
            std::vector<Item> parts;
            Add(parts, pup, "Contents");
            // Which buttons show depends on the type, so the ones switched off are passed over.
            // They would otherwise be compared at places where nothing is seen.
            for (const char* b : {"YesButton", "NoButton", "OkButton"})
                if (At(pup, b).activeSelf()) {
                    ExpectInside(pup, std::string(b) + "/Caption", b);
                    Add(parts, pup, b);
                }
            ExpectApart(parts);
            ExpectNoLabelOverflows(pup);
        });
    }
}

TEST_F(HudLayoutTest, TheCatListAndCatCardFitInEveryLanguage) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    UIManager& ui = *UIManager::instance;
    ui.CallCatList(1);
    // The card is opened over the list, and both are then measured in the same pass. Only the
    // card's parts are compared for overlap, since the card is meant to cover what lies behind it.
    ui.CallCatInfoPup(CatInfoState::Select, 1);
    StepFrames(30);
    GameObject& card = ui.CatInfoPup->gameObject();
    InEveryLanguage([&] {
        ExpectNoLabelOverflows(Named("CatStorageView"));
        ExpectNoLabelOverflows(ui.CatList->gameObject());
        ExpectNoLabelOverflows(card);
        std::vector<Item> parts;
        for (const char* path : {"Card", "CatName", "Health", "HealthValue", "Speed", "SpeedValue",
                                 "Exp", "ExpValue", "EquipButton", "CatInfoClose"})
            Add(parts, card, path);
        ExpectApart(parts);
        ExpectInside(card, "EquipButton/Caption", "EquipButton");
    });
}

TEST_F(HudLayoutTest, TheMissionScreensFitInEveryLanguage) {
    Boot();
    // Rows of every look: under way, complete with the claim button, claimed.
    for (int id : {1, 4})
        dm().setUserStateListData(DataListType::missionState, id, 2);
    // The states are set before the lobby opens, so the mission lists are filled with them from
    // the start.
    dm().setUserStateListData(DataListType::missionState, 18, 3);
    dm().setUserStateListData(DataListType::dailyState, 0, 2);
    dm().setUserStateListData(DataListType::dailyState, 3, 3);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    UIManager& ui = *UIManager::instance;
    GameObject& home = Named("HomeView");
    InEveryLanguage([&] {
        std::vector<Item> parts;
        for (const char* path : {"MissionButton", "DailyMissionButton", "CatTurnArea", "RelayBar",
                                 "Map", "StartButton"})
            Add(parts, home, path);
        ExpectApart(parts);
        ExpectNoLabelOverflows(home);
    });
    for (MissionPupControl* pup : ui.myMissionViews) {
        SCOPED_TRACE(pup->gameObject().name);
        pup->CallPupTPTS();
        StepFrames(30);
        const GameObject& p = pup->gameObject();
        // Taken once, before the languages, because the view's clip does not depend on any text.
        const Rect view = At(p, "ListView").GetComponent<Panel>()->worldClipRect();
        InEveryLanguage([&] {
            ExpectNoLabelOverflows(p);
            // The list joins as its clip rectangle and not as the rows it draws. Rows scrolled out
            // of view still have rectangles, and those could reach over the title or the close
            // button although the clip hides them.
            std::vector<Item> frame{{"the list's view", view}};
            Add(frame, p, "Title");
            if (pup->curMType == MissionType::Daily) Add(frame, p, "ResetTime");
            Add(frame, p,
                pup->curMType == MissionType::Daily ? "DailyMissionClose" : "MissionClose");
            ExpectApart(frame);
            int rowsInView = 0;
            for (GameObject* row : pup->wrapper->rows()) {
                const Rect r = row->GetComponent<Widget>()->worldRect();
                // Rows that are hidden or cut by the clip are left out. With a view of 100..500, a
                // row at 80..160 is skipped and one at 100..180 is checked.
                if (!row->activeSelf() || r.yMin < view.yMin || r.yMax > view.yMax) continue;
                SCOPED_TRACE(row->name);
                ++rowsInView;
                // A row carries two titles, one for each look. Only the shown one is measured, and
                // the claim button is checked only with the complete look.
                const bool complete = At(*row, "Complete").activeSelf();
                std::vector<Item> items;
                for (const char* path :
                     {"RewardIcon", "RewardCount", "Progress", "ExpCaption", "Exp"})
                    Add(items, *row, path);
                Add(items, *row, complete ? "Complete/Title" : "InProgress/Title");
                if (complete) {
                    Add(items, *row, "Complete/ClaimButton");
                    ExpectInside(*row, "Complete/ClaimButton/Caption", "Complete/ClaimButton");
                }
                ExpectApart(items);
            }
            // Keeps the loop above from passing on nothing: if every row were skipped, no check
            // inside it would have run.
            EXPECT_GE(rowsInView, 4) << "the view shows a screenful of rows";
        });
        // Each popup is closed and given time to leave before the next one opens.
        pup->ClosePupTPTS();
        StepFrames(30);
    }
}

TEST_F(HudLayoutTest, TheLobbysPadlockStandsBesideTheStartCaption) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12); // the lobby fills its screens 0.1 s after it opens
    GameObject& lobby = Named("HomeView");
    for (int map = 0; map < 4; ++map) { // the Forest is open, the others not reached yet
        SCOPED_TRACE("map " + std::to_string(map + 1));
        InEveryLanguage([&] {
            std::vector<Item> start;
            Add(start, lobby, "StartButton/Caption");
            // The first map has no padlock to compare, so its list holds the caption alone and the
            // overlap check passes trivially.
            if (map > 0) Add(start, lobby, "StartButton/LockCover/Lock");
            ExpectApart(start);
            ExpectInside(lobby, "StartButton/Caption", "StartButton");
            std::vector<Item> texts;
            for (const char* path : {"Map/MapNumber", "Map/MapName", "Map/LockText"}) {
                // Which texts show changes with the map, so only the active ones are measured.
                if (!At(lobby, path).activeSelf()) continue;
                ExpectInside(lobby, path, "Map/Board");
                Add(texts, lobby, path);
            }
            ExpectApart(texts);
            ExpectNoLabelOverflows(lobby);
        });
        // Three taps lead through four maps. The last round stops here, as no further map would be
        // checked.
        if (map < 3) Tap(Named("NextMap"));
    }
}

TEST_F(HudLayoutTest, TheKeySlotsStandApartAndKeepTheirCountsInEveryLanguage) {
    Boot();
    // Three digits make the widest counts used here. Grade 0 is left out because its slot has to
    // be empty for the charge timer to show.
    for (int grade = 1; grade < 4; ++grade)
        dm().setUserStateListData(DataListType::haveKeyList, grade, 999);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    // The lobby's day check may have given a free key; none is left.
    dm().setUserStateListData(DataListType::haveKeyList, 0,
                              -dm().getUserStateListData(DataListType::haveKeyList, 0));
    dm().FreeKeyChargeTime("");
    Tap(Named("KeysTab")); // no free key: the charge starts and its timer shows
    StepFrames(30);
    GameObject& lobby = Named("Lobby");
    // Without a running timer the timer check below would measure something the player does not
    // see.
    ASSERT_TRUE(At(lobby, "Views/KeyBoxView/KeySlots/KeySlot_0/Timer").activeSelf());
    InEveryLanguage([&] {
        std::vector<Item> slots;
        for (int grade = 0; grade < 4; ++grade) {
            const std::string slot = "Views/KeyBoxView/KeySlots/KeySlot_" + std::to_string(grade);
            ExpectInside(lobby, slot + "/Count", slot);
            ExpectInside(lobby, slot + "/Key", slot);
            // The slots are compared by their own backgrounds, while the count and the key are
            // held inside them separately just above.
            slots.push_back({slot, At(lobby, slot).GetComponent<Widget>()->worldRect()});
        }
        ExpectApart(slots);
        ExpectInside(lobby, "Views/KeyBoxView/KeySlots/KeySlot_0/Timer",
                     "Views/KeyBoxView/KeySlots/KeySlot_0");
        ExpectInside(lobby, "Views/KeyBoxView/Title/Caption", "Views/KeyBoxView/Title/Board");
        std::vector<Item> view;
        for (const char* path : {"Views/KeyBoxView/Title", "Views/KeyBoxView/KeySlots", "Tabs"})
            Add(view, lobby, path);
        ExpectApart(view);
        ExpectNoLabelOverflows(At(lobby, "Views/KeyBoxView"));
    });
}

// The keys-and-boxes view closed (its hint between the cage and the key notes), while a box opens
// (the key icon parked, the hint gone) and with the box's reward popup, in each language.
TEST_F(HudLayoutTest, TheBoxViewFitsClosedOpeningAndWithItsRewardInEveryLanguage) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    dm().setUserStateListData(DataListType::haveKeyList, 3, 1);
    Tap(Named("KeysTab"));
    StepFrames(30);
    GameObject& lobby = Named("Lobby");
    // The parts that both the closed and the opening state are checked with. BoxDes is added only
    // in the closed state, since the hint goes away when the box opens.
    const std::vector<const char*> parts{
        "Views/KeyBoxView/Title", "Views/KeyBoxView/BoxView/CageDrop",
        "Views/KeyBoxView/KeyInfoButton", "Views/KeyBoxView/RescueInfoButton",
        "Views/KeyBoxView/KeySlots"};
    InEveryLanguage([&] {
        std::vector<Item> view;
        for (const char* path : parts)
            Add(view, lobby, path);
        Add(view, lobby, "Views/KeyBoxView/BoxView/BoxDes");
        ExpectApart(view);
        ExpectNoLabelOverflows(At(lobby, "Views/KeyBoxView"));
    });

    UIDriver driver(*engine);
    const GameObject& slot = At(lobby, "Views/KeyBoxView/KeySlots/KeySlot_3");
    driver.Press(slot);
    // The distance of the drag is the target's point minus the start's: from (100, 50) to (300,
    // 400) it is (200, 350). Press has to come before and Release after, so that the key is
    // dropped on the cage as a player would do it.
    driver.MoveBy(driver.VirtualPoint(Named("CageDrop")) - driver.VirtualPoint(slot), 5);
    driver.Release();
    StepSeconds(1);
    // Proves that the drop was accepted. Otherwise the next pass would only check the closed view
    // a second time.
    ASSERT_FALSE(At(lobby, "Views/KeyBoxView/BoxView").activeSelf()) << "the box is opening";
    InEveryLanguage([&] {
        std::vector<Item> view;
        // CageDrop lies under BoxView, which is switched off by now. Its own flag may still be on,
        // so the test asks for activeInHierarchy, which looks at the parents too.
        for (const char* path : parts)
            if (At(lobby, path).activeInHierarchy()) Add(view, lobby, path);
        ExpectApart(view);
        ExpectNoLabelOverflows(At(lobby, "Views/KeyBoxView"));
    });

    StepSeconds(3.6); // the reward popup has slid in
    UIManager& ui = *UIManager::instance;
    // Makes sure the reward is the popup on top before its layout is judged. The cast brings both
    // pointers to the base type for the comparison.
    ASSERT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.boxReward));
    InEveryLanguage([&] { ExpectRewardFits(ui.boxReward->gameObject()); });
}

// The profile and options popups with long values (a long name, large numbers, two levels to
// reach), each slid in whole: every part on its board and apart from the others, every caption
// inside its button, no label running out of its box, in each language.
TEST_F(HudLayoutTest, TheProfilePopupsFitInEveryLanguage) {
    Boot();
    dm().MyName("Wwwwwwwwwwwww");
    dm().MyGold(1234567);
    dm().MyLevel(11);
    // The level stays at 11 while the experience stands five points past the figure of level 12.
    // That leaves two levels to gain at once, which the level-up popup then has to show.
    dm().CurLevelExp(dm().getCurLevelData(12)->NextLevelEXP + 5);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    UIManager& ui = *UIManager::instance;
    // One popup with what is checked on it. An empty `buttons` list means that it has no captions
    // to hold inside a button.
    struct Popup {
        const char* name;
        std::vector<const char*> parts;   // apart from each other, on the board
        std::vector<const char*> buttons; // their captions inside them
    };
    const Popup popups[] = {
        {"UserInfoPup",
         {"Title", "Cookie", "Name", "NameValue", "Level", "LevelValue", "Exp", "ExpBar",
          "CookieScore", "CookieScoreValue", "GoldBonus", "GoldBonusValue", "DamageDown",
          "DamageDownValue", "CloseButton"},
         {"CloseButton"}},
        {"LevelUpPup",
         {"Title", "Burst", "NowCaption", "NextCaption", "NowCookie", "NextCookie", "Now1", "Now2",
          "Now3", "Next1", "Next2", "Next3", "RowIcon1", "RowIcon2", "RowIcon3", "RewardCaption",
          "RewardGold", "Reward", "TapClose"},
         {}},
        {"OptionPup",
         {"Title", "MusicIcon", "Music", "MusicSwitch", "EffectsIcon", "Effects", "EffectsSwitch",
          "LanguageButtonIcon", "LanguageButton", "CreditsButtonIcon", "CreditsButton",
          "CommunityButtonIcon", "CommunityButton", "SettingsButtonIcon", "SettingsButton",
          "CloseButton"},
         {"LanguageButton", "CreditsButton", "CommunityButton", "SettingsButton", "CloseButton"}},
        {"LanguagePup",
         {"Title", "Korean", "English", "Japanese", "Chinese", "Russian", "CloseButton"},
         {"Korean", "English", "Japanese", "Chinese", "Russian", "CloseButton"}},
        {"CreditPup", {"Title", "Roll/CreditText", "CloseButton"}, {"CloseButton"}},
        {"RateAppPup",
         {"Title", "Text", "RateYesButton", "RateLaterButton"},
         {"RateYesButton", "RateLaterButton"}},
        {"KeyInfoPup", {"Title", "Text", "CloseButton"}, {"CloseButton"}},
        {"RescueInfoPup", {"Title", "Text", "CloseButton"}, {"CloseButton"}},
    };
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.name);
        GameObject& o = Named(p.name);
        auto& pup = *o.GetComponent<PopupBase>();
        // There are three ways in: the level-up popup opens as a result of the pending experience,
        // the credits with CallPup, and the others with CallPupTPTS. The comparison goes through
        // string_view because `name` is a char pointer, and == on two pointers would compare
        // addresses and not texts.
        if (p.name == std::string_view("LevelUpPup"))
            ui.setUserExpData();
        else if (p.name == std::string_view("CreditPup"))
            pup.CallPup();
        else
            pup.CallPupTPTS();
        // The credits need seven seconds for the roll to end, because the text is only at its
        // final place then. The other popups have slid in after half a second.
        StepSeconds(p.name == std::string_view("CreditPup") ? 7 : 0.5); // the roll ends
        InEveryLanguage([&] {
            std::vector<Item> parts;
            for (const char* path : p.parts) {
                ExpectInside(o, path, "Board");
                Add(parts, o, path);
            }
            // The level shows on the burst, the experience on its bar.
            if (p.name == std::string_view("LevelUpPup")) {
                // These texts lie on the burst on purpose, so they are held inside it and kept out
                // of `parts`, where they would count as overlaps.
                ExpectInside(o, "NewLevel", "Burst");
                ExpectInside(o, "LevelCaption", "Burst");
            }
            if (p.name == std::string_view("UserInfoPup"))
                ExpectInside(o, "ExpBar/ExpValue", "ExpBar");
            ExpectApart(parts);
            for (const char* b : p.buttons) {
                const std::string caption = std::string(b) + "/Caption";
                ExpectInside(o, caption, b);
            }
            ExpectNoLabelOverflows(o);
        });
        // Closing mirrors the way the popup was opened, CallPup with ClosePup and CallPupTPTS with
        // ClosePupTPTS.
        if (p.name == std::string_view("CreditPup"))
            pup.ClosePup();
        else
            pup.ClosePupTPTS();
        StepSeconds(0.5);
    }
}

// The settings popup's pages at every text size: each row's caption apart from its button, each
// button's choice inside it, and no label of the popup running out of its box, in each language.
TEST_F(HudLayoutTest, TheSettingsPagesFitAtEveryTextSizeInEveryLanguage) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    GameObject& o = Named("SettingsPup");
    o.GetComponent<PopupBase>()->CallPupTPTS();
    StepSeconds(0.5);
    // A tab and the names of the rows on its page. Object paths are built from these names below,
    // so they have to match the names in the scene.
    struct Page {
        const char* tab;
        std::vector<const char*> rows;
    };
    const Page pages[] = {
        {"GraphicsTab", {"Quality", "FrameRate", "Fullscreen"}},
        {"AccessTab",
         {"ColorBlind", "ReducedMotion", "TextSize", "HighContrast", "SwipeDistance", "DeadZone",
          "ButtonSize", "LeftHanded"}},
        {"HelpTab", {"Touch", "TouchText", "Mouse", "MouseText", "Keyboard", "KeyboardText"}},
    };
    for (const int size : PlayerSettings::Choices(Setting::TextSize)) {
        SCOPED_TRACE("text " + std::to_string(size) + " %");
        // Changed while the popup is open, so the test also covers labels that have to take a new
        // size after they were built.
        engine->settings().Set(Setting::TextSize, size);
        for (const Page& page : pages) {
            SCOPED_TRACE(page.tab);
            Tap(At(o, page.tab));
            // The page's name comes from its tab: GraphicsTab gives "GraphicsTabPage/", the row
            // Quality is then "GraphicsTabPage/Quality" and its button
            // "GraphicsTabPage/QualityButton".
            const std::string root = std::string(page.tab) + "Page/";
            InEveryLanguage([&] {
                std::vector<Item> parts;
                for (const char* tab : {"GraphicsTab", "AccessTab", "HelpTab"}) {
                    Add(parts, o, tab);
                    ExpectInside(o, std::string(tab) + "/Caption", tab);
                }
                for (const char* row : page.rows) {
                    const std::string path = root + row;
                    ExpectInside(o, path, "Board");
                    Add(parts, o, path);
                    const std::string button = path + "Button";
                    // The help page is made of captions and texts alone, so there are no buttons
                    // to look up.
                    if (page.tab == std::string_view("HelpTab")) continue;
                    ExpectInside(o, button + "/Caption", button);
                    Add(parts, o, button);
                }
                Add(parts, o, "CloseButton");
                ExpectApart(parts);
                ExpectNoLabelOverflows(o);
            });
        }
    }
}

// The ranking popup over a board of long names, eight-digit scores and four-digit ranks: its
// title, list, fixed slot and buttons on the board and apart; in every row in view and in the
// fixed slot the rank, the name, the score and each cat cell apart; no label out of its box.
TEST_F(HudLayoutTest, TheRankingPopupFitsInEveryLanguage) {
    Boot();
    dm().MyUserId("ranking-me");
    // Answers requests for the ranking with sample pages. The id passed on is the one set for the
    // player above, so the player's own entry is part of the board. It is in place before the
    // lobby opens and the popup asks for its first page.
    scripted.ranking = [](int offset, int count) {
        return SampleRankingPage(offset, count, "ranking-me");
    };
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    Tap(Named("RankingButton"));
    StepSeconds(0.6);
    GameObject& o = Named("RankPup");
    RankListPupControl& pup = *o.GetComponent<RankListPupControl>();
    // The list must be built before it can be scrolled, and the checks need its rows.
    ASSERT_TRUE(pup.built());
    // Far enough down for ranks of four digits to show in the list.
    pup.wrapper->SetScrollProgress(0.5f);
    StepSeconds(0.3);
    InEveryLanguage([&] {
        // The list is what its clip shows.
        const Rect list = At(o, "ListView").GetComponent<Panel>()->worldClipRect();
        std::vector<Item> parts{{"ListView", list}};
        for (const char* path : {"Title", "MySlot", "MyRankButton", "RankClose"}) {
            ExpectInside(o, path, "Board");
            Add(parts, o, path);
        }
        ExpectApart(parts);
        for (const char* b : {"MyRankButton", "RankClose"})
            ExpectInside(o, std::string(b) + "/Caption", b);
        // The fixed slot has the same cells as a row, so it goes through the same loop. Rows cut
        // by the clip may stay in, because cells are compared only within their own row.
        std::vector<GameObject*> rows{&At(o, "MySlot")};
        for (GameObject* row : pup.wrapper->rows())
            if (row->activeInHierarchy()) rows.push_back(row);
        for (GameObject* row : rows) {
            SCOPED_TRACE(row->name);
            std::vector<Item> cells;
            // Medals and cat cells do not show on every row. Cells that are off or draw nothing
            // are skipped here, since Add would report them as failures.
            for (const char* path : {"Medal", "Rank", "NickName", "Score", "CatCell0", "CatCell1",
                                     "CatCell2", "CatCell3"})
                if (At(*row, path).activeSelf() && Drawn(At(*row, path))) Add(cells, *row, path);
            ExpectApart(cells);
        }
        ExpectNoLabelOverflows(o);
    });
}

TEST_F(HudLayoutTest, TheProfileEntriesStandClearOfTheHomeViewAndTheKeyBoxView) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    GameObject& lobby = Named("Lobby");
    InEveryLanguage([&] {
        std::vector<Item> home;
        for (const char* path :
             {"Views/HomeView/OptionsButton", "Views/HomeView/RelayBar",
              "Views/HomeView/CatTurnArea", "Header/GoldIcon", "Header/GoldLabel",
              "Header/JewelIcon", "Header/JewelLabel", "Header/ExpBar"})
            Add(home, lobby, path);
        ExpectApart(home);
        // The key box view is measured without being opened first. Its parts form a list of their
        // own, as the two views are not shown together and may share the same space.
        std::vector<Item> keys;
        for (const char* path :
             {"Views/KeyBoxView/KeyInfoButton", "Views/KeyBoxView/RescueInfoButton",
              "Views/KeyBoxView/Title", "Views/KeyBoxView/KeySlots"}) {
            Add(keys, lobby, path);
            // Only the two info buttons have a caption of this kind. The path's ending picks them
            // out, so Title and KeySlots are passed over.
            if (std::string_view(path).ends_with("Button"))
                ExpectInside(lobby, std::string(path) + "/Caption", path);
        }
        ExpectApart(keys);
        ExpectNoLabelOverflows(lobby);
    });
}

// The shop (its offers, the package of four items) and the game-start popup: each text inside
// its own button, slot or board, and the parts of each apart (a package item's picture, name and
// amount too), in every language.
TEST_F(HudLayoutTest, TheShopAndTheGameStartPopupFitInEveryLanguage) {
    Boot();
    // Set up for the end of the test, where two taps on NextMap lead to the third map and
    // StartButton has to open its popup there.
    dm().setUserStateListData(DataListType::mapState, 2, 1);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    dm().curPackageItemID(4);
    Tap(Named("ShopTab"));
    StepSeconds(0.5);
    GameObject& lobby = Named("Lobby");
    GameObject& shop = Named("ShopView");
    const char* offers[] = {"BronzeKeyOffer", "SilverKeyOffer", "GoldKeyOffer",
                            "GoldOffer",      "BigGoldOffer",   "VideoOffer"};
    InEveryLanguage([&] {
        std::vector<Item> parts;
        Add(parts, shop, "Title");
        // The package counts as its board alone here, to be compared with the title and the
        // offers. What lies on the board is compared in a list of its own further down.
        Add(parts, shop, "Package/Board");
        for (const char* offer : offers) {
            const std::string at = std::string("Offers/") + offer;
            Add(parts, shop, at);
            // Offers differ in the pieces they have, so each one is looked up first. Find takes
            // the name without the slash, and `inner + 1` skips it: "/Icon" becomes "Icon". The
            // full form is then joined to the offer's path.
            for (const char* inner : {"/Icon", "/Amount", "/PriceIcon", "/Price", "/Caption"})
                if (At(shop, at).transform().Find(inner + 1)) ExpectInside(shop, at + inner, at);
        }
        ExpectApart(parts);

        std::vector<Item> package;
        for (const char* path : {"Package/Caption", "Package/Value", "Package/Title",
                                 "Package/ResetTime", "Package/PackageButton"})
            Add(package, shop, path);
        for (int k = 0; k < 4; ++k) {
            const std::string slot = "Package/ItemSlot_" + std::to_string(k);
            // The outline stands for the whole slot in the comparison with other slots and texts.
            // The slot's contents are held inside its background instead.
            Add(package, shop, slot + "/Outline");
            std::vector<Item> lines;
            for (const char* inner : {"/Goods", "/Name", "/Count"}) {
                ExpectInside(shop, slot + inner, slot + "/Bg");
                Add(lines, shop, slot + inner);
            }
            ExpectApart(lines); // the name never crowds the picture
        }
        ExpectApart(package);
        ExpectNoLabelOverflows(shop);

        // The shop tab stands clear of the rest of the home view.
        for (const char* path : {"Views/HomeView/RelayBar", "Views/HomeView/CatTurnArea",
                                 "Views/HomeView/Map", "Views/HomeView/OptionsButton"}) {
            // A list of two for each neighbour, so only the shop tab's distance is judged here and
            // not the neighbours' distances from each other.
            std::vector<Item> pair;
            Add(pair, lobby, "Views/HomeView/ShopTab");
            Add(pair, lobby, path);
            ExpectApart(pair);
        }
        ExpectInside(lobby, "Views/HomeView/ShopTab/Caption", "Views/HomeView/ShopTab");
    });

    // The start popup belongs to the home view, so the test leaves the shop before it picks a map.
    Tap(Named("HomeTab"));
    StepSeconds(0.5);
    Tap(Named("NextMap"));
    Tap(Named("NextMap"));
    Tap(Named("StartButton"));
    StepSeconds(0.5);
    GameObject& pup = Named("GameStartPup");
    InEveryLanguage([&] {
        std::vector<Item> parts;
        for (const char* path : {"Title", "Description", "BonusCaption", "Bonus", "GoldButton",
                                 "VideoButton", "CloseButton"}) {
            Add(parts, pup, path);
            ExpectInside(pup, path, "Board");
        }
        for (const char* b : {"GoldButton", "VideoButton", "CloseButton"})
            ExpectInside(pup, std::string(b) + "/Caption", b);
        ExpectApart(parts);
        ExpectNoLabelOverflows(pup);
    });
}

// The game with our house ads from its start, so that the window draws one engine only.
class RewardedVideoLayoutTest : public HudLayoutTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the relaunch is over by the time
    // the rest of the setup and the test body run.
    RewardedVideoLayoutTest() { RelaunchWithAClip(); }
};

// The rewarded video's screen over the lobby while a clip plays, in every language.
TEST_F(RewardedVideoLayoutTest, TheRewardedVideoScreenFitsInEveryLanguage) {
    OpenLobbyWithAClip();
    StepFrames(2);
    GameObject& screen = Named("RewardedVideoPanel");
    InEveryLanguage([&] {
        std::vector<Item> parts;
        for (const char* path : {"RewardedVideoTitle", "RewardedVideoCat"}) {
            Add(parts, screen, path);
            ExpectInside(screen, path, "RewardedVideoClip");
        }
        Add(parts, screen, "RewardedVideoClip");
        // The title and the cat lie on the clip, so they are compared only with each other.
        // Including the clip would report the overlap that ExpectInside has just required.
        ExpectApart({parts[0], parts[1]});
        std::vector<Item> below;
        // A second list for what stands around the clip and must not cover it: the countdown and
        // the close button.
        Add(below, screen, "RewardedVideoClip");
        Add(below, screen, "RewardedVideoCountdown");
        Add(below, screen, "RewardedVideoClose");
        ExpectApart(below);
        ExpectInside(screen, "RewardedVideoClose/Caption", "RewardedVideoClose");
        ExpectNoLabelOverflows(screen);
    });
}

} // namespace
} // namespace pawvane::testing

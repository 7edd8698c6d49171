// The game's own scenes in a real window: a run on each map by day and by night with its HUD,
// a paused run and the result panel, checked loosely by colour and by the text on them; and
// every picture the scenes name is in the sprite atlas.
//
// They play a new player's profile (its own first cat, nothing bought), and what they draw is
// what the README shows (ShowInReadme; scripts/docs-pictures.sh).
#include "lobby/cat_info_pup_control.h"
#include "lobby/cat_list_pup_control.h"
#include "lobby/common_pup_control.h"
#include "lobby/ui_manager.h"
#include "lobby/user_level_up_pup_control.h"
#include "object_path.h"
#include "online/preloader_manger.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/ui/label.h"
#include "render_fixture.h"
#include "run_fixture.h"
#include "sample_ranking.h"
#include "track/map_manager.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// Window pixels (360 x 640) of a point of the 720 x 1280 virtual screen, centre origin, y up.
struct At {
    int x, y;
};
constexpr At OnWindow(int virtualX, int virtualY) {
    return {180 + virtualX / 2, 320 - virtualY / 2};
}

int Brightness(render::Rgba8 c) {
    return c.r + c.g + c.b;
}

// Pixels near white: the texts, which are white with a dark outline.
double TextShare(const render::Image& image, At centre, int halfW, int halfH) {
    return FractionNear(image, centre.x - halfW, centre.y - halfH, centre.x + halfW,
                        centre.y + halfH, {255, 255, 255, 255}, 40);
}

// What the renderer warns of while a test draws: a named picture missing from the atlas.
std::vector<std::string>& MissingSprites() {
    static std::vector<std::string> missing;
    return missing;
}

void CatchMissingSprites(LogLevel level, std::string_view message) {
    if (level >= LogLevel::Warning && (message.find("no sprite") != std::string_view::npos ||
                                       message.find("no picture") != std::string_view::npos))
        MissingSprites().emplace_back(message);
}

class GameRenderTest : public Rendered<RunFixture> {
protected:
    void SetUp() override {
        Rendered<RunFixture>::SetUp();
        MissingSprites().clear();
        previousSink_ = SetLogSink(CatchMissingSprites);
    }
    void TearDown() override {
        SetLogSink(previousSink_);
        EXPECT_TRUE(MissingSprites().empty()) << MissingSprites().front();
        Rendered<RunFixture>::TearDown();
    }

    // A run of a new player's relay (the first cat alone) on the map.
    void Run(int mapNumber) {
        Boot();
        ASSERT_TRUE(StartRun(mapNumber));
    }

private:
    LogSink previousSink_ = nullptr;
};

class MapRenderTest : public GameRenderTest, public ::testing::WithParamInterface<int> {};

// The README shows each map once, by day or by night.
struct ReadmeRun {
    int map;
    const char* picture;
    bool night;
};
constexpr ReadmeRun kReadmeRuns[] = {{1000, "run-forest-day", false},
                                     {2000, "run-block-night", true},
                                     {3000, "run-cloud-day", false},
                                     {4000, "run-spring-night", true}};

void ShowRunInReadme(int map, bool night, const render::Image& image) {
    for (const ReadmeRun& r : kReadmeRuns)
        if (r.map == map && r.night == night) KeepForReadme(image, r.picture);
}

TEST_P(MapRenderTest, DayRunWithItsHudThenNight) {
    Run(GetParam());
    const render::Image day = RenderFrames(120); // the start gate has passed overhead
    Keep(day, "_day");
    ShowRunInReadme(GetParam(), false, day);
    EXPECT_LE(renderer->lastFrame().drawCalls, 100);
    // The sky between the HUD and the horizon: light by day.
    const render::Rgba8 sky = MeanColor(day, 0, 140, 360, 150);
    EXPECT_GT(Brightness(sky), 450) << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
    // The ground at the bottom corner is not sky.
    const render::Rgba8 ground = MeanColor(day, 10, 600, 60, 630);
    EXPECT_GT(std::abs(Brightness(ground) - Brightness(sky)), 40);
    // The HUD: the blue pause button, the score caption's white text.
    const At pause = OnWindow(300, 590);
    const render::Rgba8 button =
        MeanColor(day, pause.x - 8, pause.y - 18, pause.x + 8, pause.y - 12);
    EXPECT_GT(button.b, button.r + 60);
    EXPECT_GT(TextShare(day, OnWindow(0, 622), 30, 6), 0.01) << "the score caption";

    this->map().SetSkyMaterial(true);
    const render::Image night = RenderFrames(120);
    Keep(night, "_night");
    ShowRunInReadme(GetParam(), true, night);
    const render::Rgba8 nightSky = MeanColor(night, 0, 140, 360, 150);
    EXPECT_LT(Brightness(nightSky), Brightness(sky) / 2);
    EXPECT_GT(nightSky.b, nightSky.r) << "a blue night";
    EXPECT_LT(Brightness(MeanColor(night, 10, 600, 60, 630)), Brightness(ground)) << "dark ground";
}

INSTANTIATE_TEST_SUITE_P(Maps, MapRenderTest, ::testing::Values(1000, 2000, 3000, 4000));

// A run under the colour-blind palette, as the README shows it: the coins drawn in the palette's
// yellow and the health bar in its vermillion, where the usual run has neither.
TEST_F(GameRenderTest, ColorBlindRunDrawsThePalettesColours) {
    const render::Rgba8 yellow{240, 228, 66, 255};
    auto shares = [&](bool colorBlind) {
        Boot();
        engine->settings().Set(Setting::ColorBlind, colorBlind ? 1 : 0);
        EXPECT_TRUE(StartRun(1000));
        const render::Image run = RenderFrames(150);
        Keep(run, colorBlind ? "_palette" : "_usual");
        if (colorBlind) ShowInReadme(run, "run-color-blind");
        const At bar = OnWindow(-200, 515);
        return std::pair{FractionNear(run, 0, 160, run.width(), run.height(), yellow, 30),
                         MeanColor(run, bar.x - 4, bar.y - 2, bar.x + 4, bar.y + 2)};
    };
    const auto [usualShare, usualBar] = shares(false);
    const auto [paletteShare, paletteBar] = shares(true);
    EXPECT_GT(paletteShare, 3 * usualShare) << paletteShare << " against " << usualShare;
    EXPECT_GT(usualBar.b, usualBar.g) << "the usual health bar: a pinkish red";
    EXPECT_GT(paletteBar.g, paletteBar.b + 50) << "the palette's: vermillion";
}

// The left-handed layout with the biggest buttons, as the README shows it: the blue pause button
// drawn on the left and the gold's coin on the right, where the usual layout has them the other
// way round, and the skill button grown.
TEST_F(GameRenderTest, LeftHandedRunDrawsThePauseOnTheLeft) {
    Boot();
    engine->settings().Set(Setting::LeftHanded, 1);
    engine->settings().Set(Setting::ButtonSize, 140);
    ASSERT_TRUE(StartRun(1000));
    hud().SetSkillBtn(true);
    const render::Image run = RenderFrames(120);
    Keep(run, "_left_handed");
    ShowInReadme(run, "run-left-handed");
    const At left = OnWindow(-300, 590), right = OnWindow(320, 590);
    const render::Rgba8 pause = MeanColor(run, left.x - 8, left.y - 18, left.x + 8, left.y - 12);
    EXPECT_GT(pause.b, pause.r + 60) << "the blue pause on the left";
    const render::Rgba8 gold = MeanColor(run, right.x - 3, right.y - 3, right.x + 3, right.y + 3);
    EXPECT_GT(gold.r, gold.b + 60) << "the gold coin on the right";
    EXPECT_TRUE(MissingSprites().empty()) << MissingSprites().front();
}

TEST_F(GameRenderTest, PausedRunShowsItsBoardAndButtons) {
    Run(1000);
    const render::Image running = RenderFrames(10);
    Tap(Named("PauseButton"));
    const render::Image paused = RenderFrames(40);
    Keep(paused, "_paused");
    ShowInReadme(paused, "paused");
    // The board in the middle: deep blue, and the road behind it is shaded.
    const render::Rgba8 board = MeanColor(paused, 80, 250, 100, 280);
    EXPECT_GT(board.b, board.r + 40);
    EXPECT_LT(Brightness(MeanColor(paused, 10, 600, 60, 630)),
              Brightness(MeanColor(running, 10, 600, 60, 630)));
    EXPECT_GT(TextShare(paused, OnWindow(0, 170), 60, 14), 0.05) << "the title";
    const At resume = OnWindow(0, 20);
    const render::Rgba8 face =
        MeanColor(paused, resume.x - 50, resume.y - 16, resume.x - 40, resume.y - 10);
    EXPECT_GT(face.r, face.b + 60) << "a warm button";
}

TEST_F(GameRenderTest, ResultPanelShowsTheScoreAndTheWayBack) {
    Run(1000);
    RenderFrames(10);
    Tap(Named("PauseButton"));
    RenderFrames(30);
    Tap(Named("GiveUpButton"));
    const render::Image result = RenderFrames(90);
    Keep(result, "_result");
    ShowInReadme(result, "result");
    const render::Rgba8 board = MeanColor(result, 50, 200, 70, 230);
    EXPECT_GT(board.b, board.r + 40);
    EXPECT_GT(TextShare(result, OnWindow(0, 358), 60, 16), 0.05) << "the title";
    EXPECT_GT(TextShare(result, OnWindow(0, 175), 20, 20), 0.02) << "the score";
    const At lobby = OnWindow(0, -320);
    const render::Rgba8 face =
        MeanColor(result, lobby.x - 50, lobby.y - 16, lobby.x - 40, lobby.y - 10);
    EXPECT_GT(face.r, face.b + 60) << "the lobby button";
}

TEST_F(GameRenderTest, TutorialShowsItsInstructionOverTheRun) {
    Boot(/*tutorialDone=*/false);
    ASSERT_TRUE(StartRun(1000));
    ASSERT_TRUE(StepUntil([this] { return engine->time.timeScale == 0; }, 6));
    const render::Image tutorial = RenderFrames(5);
    Keep(tutorial);
    ShowInReadme(tutorial, "tutorial");
    EXPECT_GT(TextShare(tutorial, OnWindow(0, 200), 140, 40), 0.015) << "the instruction";
}

TEST_F(GameRenderTest, BootShowsTheLogoOnceTheStoryWasSeen) {
    prefs->SetBool("ViewRunStory", true); // the story was seen: the boot shows its logo
    engine->LoadScene(0);
    const render::Image boot = RenderFrames(3);
    Keep(boot, "_logo");
    ShowInReadme(boot, "boot");
    // The badge's dark rim and the title's light strokes in the logo's place.
    const render::Rgba8 rim{31, 51, 107, 255};
    EXPECT_GT(FractionNear(boot, 100, 120, 260, 330, rim, 30), 0.03);
    EXPECT_GT(FractionNear(boot, 60, 230, 300, 270, {255, 240, 190, 255}, 40), 0.05);
}

TEST_F(GameRenderTest, FirstBootTellsTheStory) {
    engine->LoadScene(0);
    StepFrames(1);
    PreloaderManger::instance->CallStory(); // where a first sign-in leads
    const render::Image story = RenderFrames(3);
    Keep(story, "_story");
    ShowInReadme(story, "story");
    EXPECT_GT(TextShare(story, {180, 320}, 160, 60), 0.02) << "the story's text";
}

TEST_F(GameRenderTest, LobbyShowsTheLeadCatTheMapAndTheStart) {
    Boot();
    dm().MyGold(12345);
    dm().SetNewScene(SceneEnum::Lobby);
    const render::Image lobby = RenderFrames(20);
    Keep(lobby);
    ShowInReadme(lobby, "lobby");
    EXPECT_GT(Brightness(MeanColor(lobby, 0, 80, 360, 90)), 450) << "the sky behind";
    EXPECT_GT(TextShare(lobby, OnWindow(225, 600), 40, 10), 0.005) << "the gold";
    EXPECT_GT(TextShare(lobby, OnWindow(0, -190), 80, 14), 0.02) << "the map's name";
    const At start = OnWindow(0, -400);
    const render::Rgba8 face =
        MeanColor(lobby, start.x - 70, start.y - 20, start.x - 60, start.y - 14);
    EXPECT_GT(face.r, face.b + 60) << "the start button";
}

TEST_F(GameRenderTest, LobbyAsksBeforeQuittingInEveryLanguage) {
    Boot();
    dm().MyName("Mittens");
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    UIManager::instance->CallCommonPup(CommonPupType::gamequit);
    for (std::string_view language : {"English", "Japanese", "Korean"}) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        const render::Image asked = RenderFrames(30);
        Keep(asked, "_" + std::string(language));
        if (language == "Japanese") ShowInReadme(asked, "lobby-quit-ja");
        EXPECT_GT(TextShare(asked, OnWindow(0, 60), 120, 30), 0.02) << "the question";
        EXPECT_LT(Brightness(MeanColor(asked, 0, 80, 360, 90)), 450) << "the backdrop dims";
    }
    EXPECT_TRUE(MissingSprites().empty()) << MissingSprites().front();
}

TEST_F(GameRenderTest, LobbyTutorialFromTheKeyToTheStart) {
    Boot(false, /*lobbyTutorialDone=*/false);
    dm().setUserStateListData(DataListType::haveKeyList, 0, 1);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(40);
    const render::Image key = RenderFrames(2);
    Keep(key, "_key");
    ShowInReadme(key, "lobby-tutorial-key");
    EXPECT_GT(TextShare(key, OnWindow(0, 280), 200, 40), 0.005) << "the instruction";
    EXPECT_LT(Brightness(MeanColor(key, 0, 500, 360, 510)), 450) << "the cover dims the lobby";

    Tap(Named("TutoKey"));
    StepFrames(static_cast<int>(4.6 / kFrameSeconds));
    const render::Image reward = RenderFrames(2);
    Keep(reward, "_reward");
    ShowInReadme(reward, "lobby-box-reward");
    EXPECT_GT(TextShare(reward, OnWindow(0, 250), 150, 24), 0.02) << "the title";

    Tap(Named("BoxRewardOk"));
    StepFrames(30);
    Tap(Named("TutoRelaySlot"));
    StepFrames(30);
    Tap(Named("CatCard_1"));
    StepFrames(30);
    Tap(Named("EquipButton"));
    StepFrames(30);
    for (std::string_view language : Localization::kLanguages) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        const render::Image start = RenderFrames(3);
        Keep(start, "_start_" + std::string(language));
        if (language == "English") ShowInReadme(start, "lobby-tutorial-start");
        EXPECT_GT(TextShare(start, OnWindow(0, 140), 200, 40), 0.005) << "the instruction";
    }
    EXPECT_TRUE(MissingSprites().empty()) << MissingSprites().front();
}

TEST_F(GameRenderTest, TheKeyboardFocusIsAFrameAroundItsButton) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    const render::Image before = RenderFrames(2);
    // Start, the next-map arrow, the ranking, the last relay slot, then along the bar to slot 1.
    for (KeyCode key : {KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::UpArrow,
                        KeyCode::LeftArrow, KeyCode::LeftArrow}) {
        engine->input.QueueKey(key, true);
        StepFrames(1);
        engine->input.QueueKey(key, false);
        StepFrames(1);
    }
    const render::Image focused = RenderFrames(2);
    Keep(focused);
    ShowInReadme(focused, "lobby-focus");
    // Slot 1 is 130 wide at (-82, 345); the frame's top bar is the 8 above it.
    const At bar = OnWindow(-82, 345 + 65 + 4);
    const render::Rgba8 frame = MeanColor(focused, bar.x - 10, bar.y - 1, bar.x + 10, bar.y + 1);
    EXPECT_GT(frame.r, 200);
    EXPECT_GT(frame.g, 200);
    EXPECT_LT(frame.b, 150) << "yellow";
    const render::Rgba8 unfocused = MeanColor(before, bar.x - 1, bar.y - 10, bar.x + 1, bar.y + 10);
    EXPECT_GT(unfocused.b, 150) << "the sky there before";
}

TEST_F(GameRenderTest, LobbyCatListAndCatCard) {
    Boot();
    dm().setUserStateListData(DataListType::catState, 3, 2);
    dm().setUserStateListData(DataListType::catState, 7, 2);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    for (std::string_view language : {"English", "Chinese"}) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        Tap(Named("CatsTab"));
        const render::Image storage = RenderFrames(30);
        Keep(storage, "_storage_" + std::string(language));
        if (language == "English") ShowInReadme(storage, "lobby-cats");
        Tap(Named("HomeTab"));
        UIManager::instance->CallCatList(1);
        const render::Image list = RenderFrames(30);
        Keep(list, "_list_" + std::string(language));
        if (language == "English") ShowInReadme(list, "lobby-cat-list");
        UIManager::instance->CallCatInfoPup(CatInfoState::Select, 3);
        const render::Image card = RenderFrames(30);
        Keep(card, "_card_" + std::string(language));
        if (language == "English") ShowInReadme(card, "lobby-cat-card");
        EXPECT_GT(TextShare(card, OnWindow(0, 60), 40, 14), 0.02) << "the cat's name";
        UIManager::instance->CatInfoPup->ClosePupTPTS();
        UIManager::instance->CatList->ClosePupTPTS();
        StepFrames(30);
    }
    EXPECT_TRUE(MissingSprites().empty()) << MissingSprites().front();
}

// The ranking popup in each language: the top of the board with its medals and relays, and the
// player's own row in the fixed slot.
TEST_F(GameRenderTest, LobbyRankingPopup) {
    Boot();
    dm().MyUserId("ranking-me");
    scripted.ranking = [](int offset, int count) {
        return SampleRankingPage(offset, count, "ranking-me");
    };
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    Tap(Named("RankingButton"));
    for (std::string_view language : Localization::kLanguages) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        const render::Image shown = RenderFrames(30);
        Keep(shown, "_lobby-ranking_" + std::string(language));
        if (language == "English") ShowInReadme(shown, "lobby-ranking");
        // Two glyphs of a CJK title cover less than a word.
        EXPECT_GT(TextShare(shown, OnWindow(0, 480), 120, 14), 0.004) << "the title";
        // The first row's gold medal, left of its name.
        const At medal = OnWindow(-262, 70 + (740 - 124) / 2);
        const render::Rgba8 gold =
            MeanColor(shown, medal.x - 3, medal.y - 3, medal.x + 3, medal.y + 3);
        EXPECT_GT(gold.r, gold.b + 60) << "the first row's medal";
    }
}

TEST_F(GameRenderTest, LobbyMissionPopups) {
    Boot();
    // A few missions under way and, near the top of each list, one complete.
    auto set = [this](DataListType state, DataListType count, int id, int s, int n) {
        dm().setUserStateListData(state, id, s);
        dm().setUserStateListData(count, id, n);
    };
    using L = DataListType;
    set(L::missionState, L::missionCount, 0, 0, 420000);
    set(L::missionState, L::missionCount, 1, 0, 1000000);
    set(L::missionState, L::missionCount, 3, 0, 36500);
    set(L::dailyState, L::dailyCount, 1, 0, 3);
    set(L::dailyState, L::dailyCount, 2, 0, 1500);
    set(L::dailyState, L::dailyCount, 7, 3, 2);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    for (std::string_view language : {"English", "Russian"}) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        for (const char* entry : {"MissionButton", "DailyMissionButton"}) {
            Tap(Named(entry));
            const render::Image shown = RenderFrames(30);
            const std::string name = entry[0] == 'M' ? "lobby-missions" : "lobby-daily-missions";
            Keep(shown, "_" + name + "_" + std::string(language));
            if (language == "English") ShowInReadme(shown, name);
            EXPECT_GT(TextShare(shown, OnWindow(0, 460), 120, 14), 0.02) << "the title";
            // The top row's plate, between its reward and its text.
            const At plate = OnWindow(-208, 275);
            const render::Rgba8 c =
                MeanColor(shown, plate.x - 5, plate.y - 3, plate.x + 5, plate.y + 3);
            EXPECT_GT(c.b, c.r + 40) << "the first row";
            EXPECT_GT(Brightness(c), 200) << "the first row, over the board";
            Tap(Named(entry[0] == 'M' ? "MissionClose" : "DailyMissionClose"));
            StepFrames(30);
        }
    }

    // A claim: the experience burst swells gold over the list (the level far enough away that
    // no level-up popup covers it).
    dm().MyLevel(9 - dm().MyLevel()); // the setter adds
    dm().CurLevelExp(-dm().CurLevelExp());
    ASSERT_GT(dm().getCurLevelData(9)->NextLevelEXP, 200);
    Tap(Named("MissionButton"));
    StepFrames(30);
    Tap(*engine->Find("ClaimButton"));
    const render::Image claimed = RenderFrames(8);
    Keep(claimed, "_claim");
    const At middle = OnWindow(0, 0);
    const render::Rgba8 burst =
        MeanColor(claimed, middle.x - 10, middle.y - 10, middle.x + 10, middle.y + 10);
    EXPECT_GT(burst.r, burst.b + 60) << "the burst";
}

// The profile and options popups as the README shows them, in English, and the level-up popup in
// every language: each title readable on its board over the dimmed lobby.
TEST_F(GameRenderTest, LobbyProfileAndOptionsPopups) {
    Boot();
    dm().MyName("Mittens");
    dm().MyGold(12345);
    dm().MyLevel(11);
    dm().CurLevelExp(dm().getCurLevelData(12)->NextLevelEXP / 2);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    struct Shot {
        const char* popup;
        const char* picture;
        int titleY; // virtual pixels
    };
    const Shot shots[] = {
        {"UserInfoPup", "lobby-profile", 320},      {"OptionPup", "lobby-options", 420},
        {"LanguagePup", "lobby-language", 340},     {"CreditPup", "lobby-credits", 390},
        {"RateAppPup", "lobby-rate", 220},          {"KeyInfoPup", "lobby-key-info", 250},
        {"RescueInfoPup", "lobby-rescue-info", 250}};
    engine->localization().SetLanguage("English");
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.popup);
        PopupBase& pup = *Named(shot.popup).GetComponent<PopupBase>();
        const bool credits = shot.popup == std::string_view("CreditPup");
        if (credits) {
            pup.CallPup();
            StepSeconds(7); // to the end of the roll
        } else {
            pup.CallPupTPTS();
        }
        const render::Image image = RenderFrames(30);
        Keep(image, std::string("_") + shot.popup);
        ShowInReadme(image, shot.picture);
        EXPECT_GT(TextShare(image, OnWindow(0, shot.titleY), 60, 10), 0.02) << "the title";
        EXPECT_LT(Brightness(MeanColor(image, 0, 80, 20, 90)), 450) << "the lobby dims";
        if (credits)
            pup.ClosePup();
        else
            pup.ClosePupTPTS();
        StepFrames(30);
    }

    dm().CurLevelExp(dm().getCurLevelData(12)->NextLevelEXP);
    UIManager::instance->setUserExpData(); // the level-up popup
    for (std::string_view language : Localization::kLanguages) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        const render::Image image = RenderFrames(30);
        Keep(image, "_levelup_" + std::string(language));
        if (language == "English") ShowInReadme(image, "lobby-level-up");
        EXPECT_GT(TextShare(image, OnWindow(0, 335), 60, 10), 0.02) << "the title";
        EXPECT_GT(TextShare(image, OnWindow(0, 185), 20, 20), 0.05) << "the new level";
        EXPECT_EQ(UIManager::instance->LevelupPup->levelUpReward->text,
                  engine->localization().FormatNumber(dm().getCurLevelData(12)->LevelUpRewardGold))
            << "grouped as the language groups";
    }
    EXPECT_TRUE(MissingSprites().empty()) << MissingSprites().front();
}

// The settings popup's three pages as the README shows them: each title and tab readable on its
// board, the page's rows drawn where they stand.
TEST_F(GameRenderTest, LobbySettingsPages) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    engine->localization().SetLanguage("English");
    Named("OptionPup").GetComponent<PopupBase>()->CallPupTPTS();
    StepFrames(30);
    Named("SettingsPup").GetComponent<PopupBase>()->CallPupTPTS();
    StepFrames(30);
    struct Shot {
        const char* tab;
        const char* picture;
        int textX, textY; // virtual pixels: a text of the page's first row
    };
    const Shot shots[] = {{"GraphicsTab", "lobby-settings-graphics", -220, 270},
                          {"AccessTab", "lobby-settings-access", -220, 270},
                          {"HelpTab", "lobby-settings-help", 0, 165}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.tab);
        Tap(ObjectAt(Named("SettingsPup"), shot.tab));
        const render::Image image = RenderFrames(20);
        Keep(image, std::string("_") + shot.tab);
        ShowInReadme(image, shot.picture);
        EXPECT_GT(TextShare(image, OnWindow(0, 465), 60, 10), 0.02) << "the title";
        EXPECT_GT(TextShare(image, OnWindow(shot.textX, shot.textY), 60, 10), 0.005) << "a row";
    }
    EXPECT_TRUE(MissingSprites().empty()) << MissingSprites().front();
}

// The shop with the package of the day, and the game-start popup of Cloud, in every language:
// their pictures for the README, each readable over the lobby.
TEST_F(GameRenderTest, LobbyShopAndGameStartPopup) {
    Boot();
    dm().MyGold(2500);
    dm().MyJewel(120);
    dm().setUserStateListData(DataListType::mapState, 2, 1);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    dm().curPackageItemID(4); // the package of four items, after the lobby's day check
    // The README's name of each language's pictures: English plain, the others with a suffix.
    const auto suffix = [](std::string_view language) -> std::string {
        constexpr std::array<std::pair<std::string_view, const char*>, 5> kSuffixes{
            {{"English", ""},
             {"Korean", "-ko"},
             {"Japanese", "-ja"},
             {"Chinese", "-zh"},
             {"Russian", "-ru"}}};
        for (const auto& [name, s] : kSuffixes)
            if (name == language) return s;
        return "-" + std::string(language);
    };
    for (std::string_view language : Localization::kLanguages) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        Tap(Named("ShopTab"));
        const render::Image shop = RenderFrames(30);
        Keep(shop, "_shop_" + std::string(language));
        ShowInReadme(shop, "lobby-shop" + suffix(language));
        EXPECT_GT(TextShare(shop, OnWindow(0, 440), 60, 10), 0.02) << "the title";
        EXPECT_GT(TextShare(shop, OnWindow(0, -110), 120, 14), 0.01) << "the package's title";
        EXPECT_GT(TextShare(shop, OnWindow(-190, 244), 40, 10), 0.02) << "the bronze key's price";
    }
    Tap(Named("HomeTab"));
    StepSeconds(0.5); // the camera back at home
    Tap(Named("NextMap"));
    Tap(Named("NextMap"));
    Tap(Named("StartButton"));
    for (std::string_view language : Localization::kLanguages) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        const render::Image start = RenderFrames(30);
        Keep(start, "_game_start_" + std::string(language));
        ShowInReadme(start, "lobby-game-start" + suffix(language));
        EXPECT_GT(TextShare(start, OnWindow(0, 260), 80, 10), 0.02) << "the title";
        EXPECT_LT(Brightness(MeanColor(start, 0, 80, 20, 90)), 450) << "the lobby dims";
    }
    EXPECT_TRUE(MissingSprites().empty()) << MissingSprites().front();
}

// The game with our house ads from its start, so that the window draws one engine only.
class RewardedVideoRenderTest : public GameRenderTest {
protected:
    RewardedVideoRenderTest() { RelaunchWithAClip(); }
};

// A rewarded video's clip over the lobby, in each language; the English one for the README.
TEST_F(RewardedVideoRenderTest, RewardedVideoScreen) {
    OpenLobbyWithAClip();
    for (std::string_view language : Localization::kLanguages) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        const render::Image image = RenderFrames(20);
        Keep(image, "_" + std::string(language));
        if (language == "English") ShowInReadme(image, "lobby-rewarded-video");
        EXPECT_LT(Brightness(MeanColor(image, 0, 0, 360, 60)), 120) << "the lobby is covered";
        EXPECT_GT(TextShare(image, OnWindow(0, -270), 60, 10), 0.008) << "the countdown";
        EXPECT_GT(Brightness(MeanColor(image, 60, 390, 90, 400)), 500) << "the clip's card";
    }
}

} // namespace
} // namespace pawvane::testing

// The games service's achievements and leaderboard screens played through their widgets against
// a local server: progress and an unlock shown after reports (one of them the claim of a
// mission), the board's top and the player's own entry, the common dialog's notices offline,
// signed out and when the server is gone, and the whole way through by the keyboard alone.
#include "embedded_server.h"
#include "lobby/achievement_item_slot.h"
#include "lobby/achievement_pup_control.h"
#include "lobby/common_pup_control.h"
#include "lobby/leaderboard_pup_control.h"
#include "lobby/mission_item_slot.h"
#include "lobby/mission_pup_control.h"
#include "lobby/rank_item_slot.h"
#include "lobby_fixture.h"
#include "online/http_games_service.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/widget.h"
#include "scenes/scenes.h"
#include "scripted_games_service.h"
#include "shell/custom_ui_localize.h"
#include "temp_dir.h"
#include "ui_driver.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

constexpr const char* kMySecret =
    "0a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f9";
// The catalogue's achievement of mission 0 (its GoogleKey 7) and another one.
constexpr const char* kForest = "achievement_achieved_1000000_scores_in_the_forest";
constexpr const char* kTenCats = "achievement_collect_10_cats";
constexpr int kCatalogueSize = 10;

server::ServerSettings Settings() {
    server::ServerSettings settings;
    settings.authPerAddressPerMinute = 0;
    settings.authPerAccountPerMinute = 0;
    settings.scoreCheck.keepUnverified = true; // scores come bare, not from replayed runs
    return settings;
}

class GamesScreensTest : public LobbyFixture {
protected:
    GamesScreensTest()
        : server_(std::make_unique<server::EmbeddedServer>(serverDir_.path() / "server.db",
                                                           Settings())),
          me_(HttpClientOptions{server_->url()}, &device, {"player-me", "Me", kMySecret}) {
        games = &me_;
        Relaunch();
        engine->AddSystem(scripted);
        engine->AddSystem(me_);
        RegisterScenes(*engine);
    }

    void SignIn() {
        std::optional<GamesSignInReply> reply;
        me_.SignIn([&](const GamesSignInReply& r) { reply = r; });
        ASSERT_TRUE(Await([&] { return reply.has_value(); }));
        ASSERT_FALSE(reply->hasErrors) << reply->error;
    }
    // The lobby, signed in to the games service as "Me" unless asked not to.
    UIManager& Open(bool signedIn = true) {
        return OpenLobby([&] {
            if (signedIn) SignIn();
        });
    }

    // Moves the keyboard's focus onto `target` with the arrows, as a player aims for a button
    // on the screen: the arrow of the longer way each time (false when it never gets there).
    bool FocusOn(const GameObject& target) {
        const UIInputSystem& input = *UIInputSystem::Of(*engine);
        UIDriver where(*engine);
        const Vector2 goal = where.VirtualPoint(target);
        for (int press = 0; press < 16; ++press) {
            const GameObject* focused = input.focused();
            if (focused == &target) return true;
            const Vector2 d = focused ? goal - where.VirtualPoint(*focused) : Vector2{0, -1};
            const bool across = std::abs(d.x) > std::abs(d.y);
            Key(across ? (d.x > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow)
                       : (d.y > 0 ? KeyCode::UpArrow : KeyCode::DownArrow));
        }
        return input.focused() == &target;
    }

    // A report of the player's, straight to the service, as another device of the same player
    // would make it.
    void Report(const char* id, double percent) {
        bool done = false;
        me_.ReportAchievementProgress(id, percent, [&](const GamesReply& r) {
            EXPECT_FALSE(r.hasErrors) << r.error;
            done = true;
        });
        ASSERT_TRUE(Await([&] { return done; }));
    }
    // Another player's best score, from that player's own install.
    void OtherScore(const std::string& id, const std::string& name, int64_t score) {
        HttpGamesService other(HttpClientOptions{server_->url()}, &device,
                               {id, name, "f0e1d2c3b4a5968778695a4b3c2d1e0f" + id});
        bool done = false;
        other.SignIn([&](const GamesSignInReply& r) {
            ASSERT_FALSE(r.hasErrors) << r.error;
            other.ReportScore(score, "leaderboard_bestscore", [&](const GamesReply& s) {
                EXPECT_FALSE(s.hasErrors) << s.error;
                done = true;
            });
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            other.DeliverReplies();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done);
    }

    // Taps an entry and waits for its popup's answer.
    template <class P> P& OpenScreen(const char* entry, P* pup) {
        Tap(Named(entry));
        EXPECT_TRUE(Await([&] { return !pup->waiting(); }));
        Settle();
        EXPECT_EQ(UIManager::instance->curOpenPopup, pup);
        return *pup;
    }
    AchievementPupControl& Achievements() {
        return OpenScreen("AchievementsButton", UIManager::instance->AchievementPup);
    }
    LeaderboardPupControl& Leaderboard() {
        return OpenScreen("LeaderboardButton", UIManager::instance->LeaderboardPup);
    }
    void Close(const char* button) {
        Tap(Named(button));
        Settle();
        ASSERT_EQ(UIManager::instance->curOpenPopup, nullptr);
    }

    // The row that shows the achievement, brought into view by the next-page button.
    AchievementItemSlot& RowOf(AchievementPupControl& pup, std::string_view id) {
        for (int page = 0; page <= kCatalogueSize; ++page) {
            for (GameObject* row : pup.wrapper->rows()) {
                auto* slot = row->GetComponent<AchievementItemSlot>();
                if (row->activeSelf() && slot->curData.id == id && OnScreen(*row)) return *slot;
            }
            Tap(Named("AchievementPupNext"));
            StepFrames(2);
        }
        ADD_FAILURE() << "no row shows " << id;
        throw std::logic_error("no row");
    }
    // Whether the row stands wholly inside the list's view.
    static bool OnScreen(const GameObject& row) {
        const Rect view =
            row.transform().parent()->parent()->gameObject().GetComponent<Panel>()->worldClipRect();
        const Rect r = row.GetComponent<Widget>()->worldRect();
        return r.yMin >= view.yMin && r.yMax <= view.yMax;
    }

    void StopServer() { server_.reset(); }

    TempDir serverDir_;
    std::unique_ptr<server::EmbeddedServer> server_;
    HttpGamesService me_;
};

TEST_F(GamesScreensTest, ProgressRisesAndAnUnlockShowsAfterEachReport) {
    Open();
    {
        AchievementPupControl& pup = Achievements();
        ASSERT_EQ(pup.achievements.size(), static_cast<size_t>(kCatalogueSize));
        EXPECT_EQ(pup.wrapper->dataSize(), kCatalogueSize);
        EXPECT_EQ(pup.unlockedTxt->text, "0 / 10");
        EXPECT_FALSE(pup.loadingObj->activeSelf());
        AchievementItemSlot& first = RowOf(pup, "achievement_collect_5_cats");
        EXPECT_EQ(first.nameTxt->text, "Cat Collector");
        EXPECT_EQ(first.desTxt->text, "Collect 5 cats");
        // The texts follow a switch of the language while the screen shows.
        engine->localization().SetLanguage("Japanese");
        StepFrames(1);
        EXPECT_EQ(first.nameTxt->text, "ネココレクター");
        EXPECT_EQ(first.desTxt->text, "ネコを5匹集める");
        engine->localization().SetLanguage("English");
        StepFrames(1);
        Close("AchievementPupClose");
    }

    // Each step reports, then opens the screen again, as the player does.
    struct Step {
        const char* what;
        const char* id;
        double percent; // < 0: the mission of the achievement is claimed in its popup
        const char* shown;
        float bar;
        bool unlocked;
        const char* count;
    };
    const Step steps[] = {
        {"progress", kTenCats, 40, "40%", 0.4f, false, "0 / 10"},
        {"progress rising", kTenCats, 75.6, "75%", 0.75f, false, "0 / 10"},
        {"a lower report keeps the best", kTenCats, 30, "75%", 0.75f, false, "0 / 10"},
        {"nearly there is not done", kTenCats, 99.9, "99%", 0.99f, false, "0 / 10"},
        {"the claim of its mission unlocks", kForest, -1, "100%", 1, true, "1 / 10"},
        {"full progress unlocks", kTenCats, 100, "100%", 1, true, "2 / 10"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.percent >= 0) {
            Report(s.id, s.percent);
        } else {
            // Mission 0 (one million in the forest) complete, claimed from its row; the level
            // far enough from the next that no level-up popup comes over the list.
            dm().MyLevel(9 - dm().MyLevel()); // the setters add
            dm().CurLevelExp(-dm().CurLevelExp());
            dm().setUserStateListData(DataListType::missionState, 0, 2);
            dm().setUserStateListData(DataListType::missionCount, 0, 1000000);
            Tap(Named("MissionButton"));
            Settle();
            MissionPupControl& missions = *UIManager::instance->myMissionViews[0];
            MissionItemSlot* claim = nullptr;
            for (GameObject* row : missions.wrapper->rows())
                if (auto* slot = row->GetComponent<MissionItemSlot>();
                    row->activeSelf() && slot->curMissionData.mId == 0)
                    claim = slot;
            ASSERT_NE(claim, nullptr);
            Tap(claim->rewardBtn->gameObject());
            ASSERT_TRUE(Await([&] { return me_.outstanding() == 0; }));
            Close("MissionClose");
        }
        AchievementPupControl& pup = Achievements();
        AchievementItemSlot& row = RowOf(pup, s.id);
        EXPECT_EQ(row.percentTxt->text, s.shown);
        EXPECT_NEAR(row.progressBar->value(), s.bar, 1e-4f);
        EXPECT_EQ(row.stateImg->spriteName, s.unlocked ? "Btn_Achievements" : "Sprite_Lock");
        EXPECT_EQ(row.rowBG->color, s.unlocked ? row.unlockedColor : row.lockedColor);
        EXPECT_EQ(pup.unlockedTxt->text, s.count);
        Close("AchievementPupClose");
    }
    EXPECT_TRUE(dm().getGoogleAchieve(kForest)) << "the claim's local flag";
}

TEST_F(GamesScreensTest, TheBoardShowsItsTopAndThePlayersOwnEntry) {
    OtherScore("player-a", "Tom", 9000);
    OtherScore("player-b", "Ann", 5000);
    Open();
    {
        LeaderboardPupControl& pup = Leaderboard();
        ASSERT_EQ(pup.rows.size(), 2u);
        EXPECT_FALSE(pup.hasMine);
        EXPECT_FALSE(pup.mySlot->gameObject().activeSelf());
        EXPECT_TRUE(pup.noScoreObj->activeSelf()) << "no score yet: the note instead";
        Close("LeaderboardPupClose");
    }

    // The run's best score goes to the board as the end of a run posts it.
    GamesServiceLink::instance->reportLeaderBoard(7000);
    ASSERT_TRUE(Await([&] { return me_.outstanding() == 0; }));
    LeaderboardPupControl& pup = Leaderboard();
    ASSERT_EQ(pup.rows.size(), 3u);
    const char* names[] = {"Tom", "Me", "Ann"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pup.rows[static_cast<size_t>(i)].NickName, names[i]);
        EXPECT_EQ(pup.rows[static_cast<size_t>(i)].RankNum, i + 1);
    }
    EXPECT_TRUE(pup.hasMine);
    EXPECT_FALSE(pup.noScoreObj->activeSelf());
    const RankItemSlot& mine = *pup.mySlot;
    EXPECT_TRUE(mine.gameObject().activeSelf());
    EXPECT_EQ(mine.myNickName->text, "Me");
    EXPECT_EQ(mine.RanckScoreTxt->text, engine->localization().FormatNumber(7000));
    EXPECT_EQ(mine.RankNumImg->spriteName, "Sprite_Medal2");
    // In the list, the player's row is marked and the others are not.
    int marked = 0;
    for (GameObject* row : pup.wrapper->rows()) {
        const auto* slot = row->GetComponent<RankItemSlot>();
        if (!row->activeSelf()) continue;
        EXPECT_EQ(slot->myRankImg->gameObject().activeSelf(), slot->curRankData.NickName == "Me");
        marked += slot->myRankImg->gameObject().activeSelf();
        EXPECT_TRUE(slot->curRankData.catDataList.empty());
    }
    EXPECT_EQ(marked, 1);
}

TEST_F(GamesScreensTest, TheCommonDialogSaysWhyAScreenCannotOpen) {
    UIManager& ui = Open(false);
    struct Stage {
        const char* name;
        std::function<void()> prepare;
        CommonPupType notice;
        const char* key;
    };
    const Stage stages[] = {
        {"signed out", [] {}, CommonPupType::gamesnotsignedin, "gamesnotsignedin"},
        {"offline",
         [&] {
             SignIn();
             device.networkReachable = false;
         },
         CommonPupType::networkoffline, "networkoffline"},
        {"no server",
         [&] {
             device.networkReachable = true;
             StopServer();
         },
         CommonPupType::networkerror, "networkerror"},
    };
    for (const Stage& stage : stages) {
        stage.prepare();
        for (const char* entry : {"AchievementsButton", "LeaderboardButton"}) {
            SCOPED_TRACE(std::string(stage.name) + ", " + entry);
            ui.commonPup->curType = CommonPupType::none;
            Tap(Named(entry));
            ASSERT_TRUE(Await([&] { return ui.commonPup->curType == stage.notice; }));
            Settle();
            EXPECT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.commonPup))
                << "the screen is closed under the notice";
            EXPECT_EQ(ui.commonPup->ContentsTxt->key, stage.key);
            EXPECT_FALSE(ui.AchievementPup->waiting());
            EXPECT_FALSE(ui.LeaderboardPup->waiting());
            Tap(Named("OkButton"));
            Settle();
            EXPECT_EQ(ui.curOpenPopup, nullptr);
        }
    }
}

TEST_F(GamesScreensTest, BothScreensWorkFromTheKeyboardAlone) {
    OtherScore("player-a", "Tom", 9000);
    UIManager& ui = Open();
    struct Screen {
        const char* entry;
        const char* name;
        GamesScreenPup* pup;
        std::function<int()> rows;
    };
    // Enough rows on the board to need a second page.
    for (int i = 0; i < 8; ++i)
        OtherScore("player-" + std::to_string(i), "Cat " + std::to_string(i), 100 * (i + 1));
    const Screen screens[] = {
        {"AchievementsButton", "AchievementPup", ui.AchievementPup,
         [&] { return static_cast<int>(ui.AchievementPup->achievements.size()); }},
        {"LeaderboardButton", "LeaderboardPup", ui.LeaderboardPup,
         [&] { return static_cast<int>(ui.LeaderboardPup->rows.size()); }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.entry);
        ASSERT_TRUE(FocusOn(Named(screen.entry)));
        Key(KeyCode::Return);
        ASSERT_TRUE(Await([&] { return !screen.pup->waiting(); }));
        Settle();
        ASSERT_EQ(ui.curOpenPopup, screen.pup);
        EXPECT_GT(screen.rows(), screen.pup->rowsPerPage);

        // The next page moves the list down by a page, the previous page back to the top.
        ASSERT_TRUE(FocusOn(Named(std::string(screen.name) + "Next")));
        Key(KeyCode::Return);
        StepFrames(2);
        EXPECT_GT(screen.pup->wrapper->scrollProgress(), 0.3f);
        ASSERT_TRUE(FocusOn(Named(std::string(screen.name) + "Previous")));
        Key(KeyCode::Return);
        StepFrames(2);
        EXPECT_NEAR(screen.pup->wrapper->scrollProgress(), 0, 1e-4f);

        Key(KeyCode::Escape);
        Settle();
        EXPECT_EQ(ui.curOpenPopup, nullptr) << "Escape closes the screen";
    }
}

// What the service may answer beyond today's catalogue and board: an achievement the game's
// table has no text for, a progress out of range, a score beyond an int.
class GamesScreensScriptedTest : public LobbyFixture {
protected:
    GamesScreensScriptedTest() {
        games = &service;
        RelaunchGame();
        engine->AddSystem(service);
    }
    ScriptedGamesService service;
};

TEST_F(GamesScreensScriptedTest, AnswersBeyondTheCatalogueShowSoundly) {
    service.achievementList.achievements = {
        {"achievement_collect_5_cats", "Collect 5 cats", 150, false},
        {"achievement_added_later", "Added later", -20, false},
        {"achievement_collect_10_cats", "", 0, true},
    };
    service.topScores.entries = {{1, "p1", "Big", int64_t{1} << 40}};
    OpenLobby([&] { service.SetSignedIn(true); });
    UIManager& ui = *UIManager::instance;
    struct Row {
        const char* name;
        const char* description;
        const char* percent;
    };
    const Row rows[] = {
        {"Cat Collector", "Collect 5 cats", "99%"}, // not unlocked: never 100
        {"Added later", "", "0%"},                  // the service's own name, no key shown
        {"Big Cat Family", "Collect 10 cats", "100%"},
    };
    Tap(Named("AchievementsButton"));
    StepFrames(3);
    ASSERT_FALSE(ui.AchievementPup->waiting());
    for (GameObject* o : ui.AchievementPup->wrapper->rows()) {
        if (!o->activeSelf()) continue;
        const auto& slot = *o->GetComponent<AchievementItemSlot>();
        const int i = ui.AchievementPup->wrapper->DataIndexOf(*o);
        ASSERT_TRUE(i >= 0 && i < 3);
        SCOPED_TRACE(slot.curData.id);
        EXPECT_EQ(slot.nameTxt->text, rows[i].name);
        EXPECT_EQ(slot.desTxt->text, rows[i].description);
        EXPECT_EQ(slot.percentTxt->text, rows[i].percent);
    }
    Key(KeyCode::Escape);
    Settle();

    Tap(Named("LeaderboardButton"));
    StepFrames(3);
    ASSERT_EQ(ui.LeaderboardPup->rows.size(), 1u);
    EXPECT_EQ(ui.LeaderboardPup->rows[0].RanckScore, std::numeric_limits<int>::max());
}

} // namespace
} // namespace pawvane::testing

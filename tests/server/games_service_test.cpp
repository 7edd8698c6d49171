// The games service's achievements and leaderboard against the real server.
#include "backend_fixture.h"
#include "games_store.h"

#include <barrier>
#include <thread>

namespace pawvane::server::testing {
namespace {

using nlohmann::json;

class GamesServiceTest : public BackendTest {
protected:
    std::string SignIn(const std::string& playerId, const std::string& userName) {
        Reply r = Call("/v1/games/signin", json({{"playerId", playerId},
                                                 {"userName", userName},
                                                 {"secret", "secret-" + playerId + "-0123456789"}})
                                               .dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return r.json.value("sessionToken", "");
    }
    Reply Report(const std::string& token, const std::string& id, double percent) {
        return Call("/v1/games/achievements/report",
                    json({{"achievementId", id}, {"percent", percent}}).dump(), token);
    }
    json Achievement(const std::string& token, const std::string& id) {
        Reply list = Call("/v1/games/achievements/list", "{}", token);
        for (const auto& a : list.json["achievements"]) {
            if (a["id"] == id) return a;
        }
        return nullptr;
    }
};

TEST_P(GamesServiceTest, AchievementsUnlockAtFullProgressAndNeverGoBack) {
    std::string kit = SignIn("player-ach", "Kit");
    const std::string id = "achievement_achieved_10000_scores";
    Reply half = Report(kit, id, 50.5);
    EXPECT_EQ(half.body, R"({"hasErrors":false,"unlocked":false,"newlyUnlocked":false})");
    EXPECT_EQ(
        Achievement(kit, id),
        json({{"id", id}, {"name", "Score 10,000"}, {"progress", 50.5}, {"unlocked", false}}));
    EXPECT_EQ(Report(kit, id, 100.0).json["newlyUnlocked"], true);
    Reply lower = Report(kit, id, 10.0);
    EXPECT_EQ(lower.json["unlocked"], true);
    EXPECT_EQ(lower.json["newlyUnlocked"], false);
    EXPECT_EQ(Achievement(kit, id)["progress"], 100.0);

    Reply list = Call("/v1/games/achievements/list", "{}", kit);
    EXPECT_EQ(list.json["achievements"].size(), 10u);
    EXPECT_EQ(Achievement(SignIn("player-other", "Tom"), id)["unlocked"], false);

    EXPECT_EQ(Report(kit, "achievement_nothing", 100).json["error"], "unknown_achievement");
    EXPECT_EQ(Report(kit, id, 100.5).json["error"], "invalid_value");
    EXPECT_EQ(Call("/v1/games/achievements/list", "{}").json["error"], "no_session");
}

TEST_P(GamesServiceTest, BestScoreLeaderboardRanksTopAndAroundThePlayer) {
    std::vector<std::string> tokens;
    for (int i = 0; i < 5; ++i) {
        tokens.push_back(SignIn("player-" + std::to_string(i), "Cat" + std::to_string(i)));
        json body = {{"leaderboardId", "leaderboard_bestscore"}, {"score", 100 * (i + 1)}};
        EXPECT_EQ(Call("/v1/games/scores/submit", body.dump(), tokens.back()).json["newBest"],
                  true);
    }
    json lower = {{"leaderboardId", "leaderboard_bestscore"}, {"score", 50}};
    EXPECT_EQ(Call("/v1/games/scores/submit", lower.dump(), tokens[4]).json["newBest"], false);
    json big = {{"leaderboardId", "leaderboard_bestscore"}, {"score", 9000000000LL}};
    EXPECT_EQ(Call("/v1/games/scores/submit", big.dump(), tokens[0]).json["newBest"], true);

    Reply top = Call("/v1/games/scores/top",
                     R"({"leaderboardId":"leaderboard_bestscore","count":2})", tokens[2]);
    EXPECT_EQ(top.body, R"({"hasErrors":false,"entries":[)"
                        R"({"rank":1,"playerId":"player-0","userName":"Cat0","score":9000000000},)"
                        R"({"rank":2,"playerId":"player-4","userName":"Cat4","score":500}]})");
    Reply around = Call("/v1/games/scores/around",
                        R"({"leaderboardId":"leaderboard_bestscore","count":3})", tokens[2]);
    EXPECT_EQ(around.json["rank"], 4);
    ASSERT_EQ(around.json["entries"].size(), 3u);
    EXPECT_EQ(around.json["entries"][0]["playerId"], "player-3");
    EXPECT_EQ(around.json["entries"][1]["playerId"], "player-2");
    EXPECT_EQ(around.json["entries"][2]["playerId"], "player-1");
    EXPECT_EQ(Call("/v1/games/scores/top", R"({"leaderboardId":"other"})", tokens[0]).status, 404);
}

TEST_P(GamesServiceTest, SignOutEndsOneSessionAndANewSecretEndsThemAll) {
    const std::string first = SignIn("player-rev", "Kit");
    const std::string second = SignIn("player-rev", "Kit");
    EXPECT_EQ(Call("/v1/games/signout", "{}", second).body, R"({"hasErrors":false})");
    EXPECT_EQ(Call("/v1/games/achievements/list", "{}", second).json["error"], "invalid_session");
    EXPECT_EQ(Call("/v1/games/achievements/list", "{}", first).status, 200);

    const std::string old = "secret-player-rev-0123456789";
    const std::string fresh = "another-secret-0123456789";
    Reply wrong = Call("/v1/games/secret",
                       json({{"secret", fresh}, {"newSecret", fresh + "x"}}).dump(), first);
    EXPECT_EQ(wrong.json["error"], "invalid_credentials");
    Reply changed =
        Call("/v1/games/secret", json({{"secret", old}, {"newSecret", fresh}}).dump(), first);
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(Call("/v1/games/achievements/list", "{}", first).json["error"], "invalid_session");
    EXPECT_EQ(
        Call("/v1/games/achievements/list", "{}", changed.json.value("sessionToken", "")).status,
        200);
    auto signIn = [&](const std::string& secret) {
        return Call("/v1/games/signin",
                    json({{"playerId", "player-rev"}, {"userName", "Kit"}, {"secret", secret}})
                        .dump())
            .status;
    };
    EXPECT_EQ(signIn(old), 401);
    EXPECT_EQ(signIn(fresh), 200);
}

TEST_P(GamesServiceTest, RacingReportsNeverLoseAnAcknowledgedUnlock) {
    // A partial and a full report of one achievement at the same moment, many times over: the
    // full one must win every time, and exactly one report may say it unlocked.
    GamesStore store(db());
    constexpr int kTrials = 60;
    const std::string id = "achievement_10_times_running";
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::string player = "racer-" + std::to_string(trial);
        std::barrier start(2);
        bool newly[2] = {false, false};
        auto report = [&](int which, int64_t centi) {
            start.arrive_and_wait();
            store.ReportProgress(player, id, centi, 1000, newly[which]);
        };
        std::thread partial(report, 0, 4000);
        std::thread full(report, 1, 10000);
        partial.join();
        full.join();
        auto progress = store.Progress(player);
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0].progressCenti, 10000) << "trial " << trial;
        EXPECT_TRUE(progress[0].unlocked) << "trial " << trial;
        EXPECT_FALSE(newly[0]) << "trial " << trial;
        EXPECT_TRUE(newly[1]) << "trial " << trial;
    }
}

PAWVANE_BOTH_DATABASES(GamesServiceTest);

} // namespace
} // namespace pawvane::server::testing

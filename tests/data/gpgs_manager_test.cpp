// The games-service client: sign-in state, achievements by number with their local flag, the
// best score, and reports that are lost while signed out.
#include "boot_fixture.h"
#include "online/felvara.h"
#include "online/gpgs_manager.h"

#include <gmock/gmock.h>

namespace pawvane::testing {
namespace {

// Drives the games-service client through the boot fixture against a scripted service, whose
// recorded sign-ins, achievements and scores the tests read back. Order matters: the outcome of a
// sign-in is set before Boot(), and the game is then stepped so that the answer can reach the
// client. Reports are checked directly after the call, while the two service screens are checked
// after further steps, through their callbacks.
class GPGSManagerTest : public BootFixture {
protected:
    // Boots with the games service signing in (the backend refusing everything, which changes
    // nothing here).
    void SignedIn() {
        StorySeen();
        Boot();
        StepSeconds(0.2);
        ASSERT_TRUE(gpgs().isLogin);
        ASSERT_TRUE(gpgs().authenticated());
    }
    GPGSManager& gpgs() const { return *GPGSManager::instance; }
};

TEST_F(GPGSManagerTest, StandsBehindTheGamesLinkInEveryScene) {
    Boot();
    GPGSManager* first = GPGSManager::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GamesServiceLink::instance, first);
    dm().LocalInitData();
    // The return to PreLoad, the scene a boot starts in, brings the second sign-in counted below;
    // the first comes from Boot(). Lobby and Main add none.
    for (SceneEnum scene : {SceneEnum::Lobby, SceneEnum::Main, SceneEnum::PreLoad}) {
        dm().SetNewScene(scene);
        Step(2);
        EXPECT_EQ(GPGSManager::instance, first);
        EXPECT_EQ(GamesServiceLink::instance, first);
    }
    EXPECT_EQ(scriptedGames.signIns, 2) << "each boot signs in once";
}

TEST_F(GPGSManagerTest, AnAchievementIsReportedAtFullProgressWithItsFlag) {
    SignedIn();
    gpgs().reportAchievement(3);
    ASSERT_EQ(scriptedGames.achievements.size(), 1u);
    // Number 3 is the third table entry, index 2, as the numbers start at 1. No step lies between
    // the call and this check, so the report has to leave within the call itself.
    EXPECT_EQ(scriptedGames.achievements[0].id, "achievement_achieved_10000_scores");
    EXPECT_EQ(scriptedGames.achievements[0].percent, 100.0);
    EXPECT_TRUE(dm().getGoogleAchieve("achievement_achieved_10000_scores"));
    EXPECT_FALSE(dm().getGoogleAchieve("achievement_collect_5_cats"));

    // 0 and 11 lie just outside the numbers 1 to 10, so the report of number 3 must stay the only
    // one.
    gpgs().reportAchievement(0);
    gpgs().reportAchievement(11);
    EXPECT_EQ(scriptedGames.achievements.size(), 1u) << "no such achievement: nothing reported";
}

TEST_F(GPGSManagerTest, AchievementNumbersFollowTheMissionTable) {
    for (int aId = 1; aId <= 10; ++aId)
        EXPECT_EQ(Felvara::AchievementOf(aId),
                  Felvara::kAchievements[static_cast<size_t>(aId - 1)]);
    EXPECT_EQ(Felvara::AchievementOf(1), "achievement_collect_5_cats");
    EXPECT_EQ(Felvara::AchievementOf(10), "achievement_collecting_200000_gold");
    // A number outside the table gives an empty id instead of being turned into index -2.
    EXPECT_EQ(Felvara::AchievementOf(-1), "");
}

TEST_F(GPGSManagerTest, TheBestScoreGoesToItsLeaderboard) {
    SignedIn();
    gpgs().reportLeaderBoard(4321);
    ASSERT_EQ(scriptedGames.scores.size(), 1u);
    EXPECT_EQ(scriptedGames.scores[0].score, 4321);
    EXPECT_EQ(scriptedGames.scores[0].leaderboard, "leaderboard_bestscore");
}

TEST_F(GPGSManagerTest, ReportsWhileSignedOutAreLostWithTheirFlag) {
    // Has to be set before Boot(), which starts the sign-in.
    scriptedGames.signInSucceeds = false;
    Boot();
    StepSeconds(0.2);
    ASSERT_FALSE(gpgs().authenticated());
    gpgs().reportAchievement(3);
    gpgs().reportLeaderBoard(900);
    // Gives a report that was queued instead of dropped the time to show up; without it the empty
    // lists would prove less.
    StepSeconds(0.2);
    EXPECT_TRUE(scriptedGames.achievements.empty());
    EXPECT_TRUE(scriptedGames.scores.empty());
    EXPECT_FALSE(dm().getGoogleAchieve("achievement_achieved_10000_scores"));

    // Signed in later, nothing comes back on its own.
    scriptedGames.SetSignedIn(true);
    StepSeconds(0.2);
    EXPECT_TRUE(scriptedGames.achievements.empty());
}

TEST_F(GPGSManagerTest, WithoutAGamesServiceTheSignInFailsAndReportsAreSkipped) {
    withGamesService = false;
    Restart();
    Boot();
    // No step comes first: the failure is known as soon as Boot() returns, and it is kept in the
    // preferences too.
    EXPECT_FALSE(gpgs().isLogin);
    EXPECT_TRUE(prefs->GetBool("GoogleServiceFail"));
    gpgs().reportAchievement(1); // must not reach for a missing service
    gpgs().ShowAchievements();
    gpgs().ShowLeaderBoard();
}

TEST_F(GPGSManagerTest, TheServiceScreensGetWhatTheServiceAnswers) {
    SignedIn();
    scriptedGames.achievementList.achievements = {{"achievement_collect_5_cats", "", 40, false}};
    scriptedGames.topScores.entries = {{1, "player-2", "Tom", 900}, {2, "player-3", "Ann", 800}};
    int achievements = 0;
    std::vector<GamesBoardReply> boards;
    // The ASSERT leaves the lambda before the counter rises, so a list of the wrong size also
    // shows below as a count of 0.
    gpgs().achievementsScreen = [&](const GamesAchievementsReply& r) {
        EXPECT_FALSE(r.hasErrors);
        ASSERT_EQ(r.achievements.size(), 1u);
        EXPECT_EQ(r.achievements[0].progress, 40);
        ++achievements;
    };
    gpgs().leaderboardScreen = [&](const GamesBoardReply& r) { boards.push_back(r); };
    gpgs().ShowAchievements();
    StepSeconds(0.1);
    EXPECT_EQ(achievements, 1);

    // The own entry is the player's among those around it; a list around a player without a
    // score holds another player's entry, which is not the player's.
    struct Case {
        const char* name;
        std::vector<GamesScoreEntry> around;
        bool hasMine;
    };
    const Case cases[] = {
        {"ranked", {{41, "player-8", "Bo", 120}, {42, "player-7", "Kit", 110}}, true},
        {"no score", {{1, "player-2", "Tom", 900}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback appends, so the list is emptied for the size check to count this case's
        // screens alone.
        boards.clear();
        scriptedGames.aroundScores.entries = c.around;
        gpgs().ShowLeaderBoard();
        StepSeconds(0.1);
        ASSERT_EQ(boards.size(), 1u) << "one screen for both reads";
        EXPECT_EQ(boards[0].leaderboardId, "leaderboard_bestscore");
        EXPECT_EQ(boards[0].top.size(), 2u);
        ASSERT_EQ(boards[0].mine.has_value(), c.hasMine);
        if (c.hasMine) {
            // The entry of player-7 is second in the list, with rank 42; taking the first entry
            // would give 41.
            EXPECT_EQ(boards[0].mine->rank, 42);
        }
    }
}

} // namespace
} // namespace pawvane::testing

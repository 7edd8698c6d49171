// The games-service client: sign-in state, achievements by number with their local flag, the
// best score, and reports that are lost while signed out.
#include "boot_fixture.h"
#include "online/felvara.h"
#include "online/gpgs_manager.h"

#include <gmock/gmock.h>

namespace pawvane::testing {
namespace {

// The scripted games service answers on a later frame, so tests here step time after a request
// before they look at its outcome. Reports are different: the double notes them during the call
// itself and they can be checked straight away.
class GPGSManagerTest : public BootFixture {
protected:
    // Boots with the games service signing in (the backend refusing everything, which changes
    // nothing here).
    void SignedIn() {
        StorySeen();
        Boot();
        // The sign-in started by the boot is still queued when Boot returns; these frames deliver
        // its answer, without which isLogin could not be checked yet.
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
    // PreLoad comes last on purpose for the count below: it enters the boot scene a second time.
    for (SceneEnum scene : {SceneEnum::Lobby, SceneEnum::Main, SceneEnum::PreLoad}) {
        dm().SetNewScene(scene);
        Step(2);
        EXPECT_EQ(GPGSManager::instance, first);
        EXPECT_EQ(GamesServiceLink::instance, first);
    }
    // Boot gives the first sign-in and the PreLoad entry the second; Lobby and Main must add none.
    EXPECT_EQ(scriptedGames.signIns, 2) << "each boot signs in once";
}

TEST_F(GPGSManagerTest, AnAchievementIsReportedAtFullProgressWithItsFlag) {
    SignedIn();
    gpgs().reportAchievement(3);
    ASSERT_EQ(scriptedGames.achievements.size(), 1u);
    EXPECT_EQ(scriptedGames.achievements[0].id, "achievement_achieved_10000_scores");
    EXPECT_EQ(scriptedGames.achievements[0].percent, 100.0);
    EXPECT_TRUE(dm().getGoogleAchieve("achievement_achieved_10000_scores"));
    // The flag is kept per achievement id, so reporting number 3 leaves that of number 1 off.
    EXPECT_FALSE(dm().getGoogleAchieve("achievement_collect_5_cats"));

    // Valid numbers run from 1 to 10, so 0 and 11 are the nearest ones outside; the size stays at
    // 1 from the report above.
    gpgs().reportAchievement(0);
    gpgs().reportAchievement(11);
    EXPECT_EQ(scriptedGames.achievements.size(), 1u) << "no such achievement: nothing reported";
}

TEST_F(GPGSManagerTest, AchievementNumbersFollowTheMissionTable) {
    // Numbers start at 1 and the table at 0, so number 1 reads entry 0 and number 10 reads entry
    // 9. The two literals after the loop pin the ends of the table itself, which the loop alone
    // would not notice being reordered.
    for (int aId = 1; aId <= 10; ++aId)
        EXPECT_EQ(Felvara::AchievementOf(aId),
                  Felvara::kAchievements[static_cast<size_t>(aId - 1)]);
    EXPECT_EQ(Felvara::AchievementOf(1), "achievement_collect_5_cats");
    EXPECT_EQ(Felvara::AchievementOf(10), "achievement_collecting_200000_gold");
    // A number outside the table gives an empty id instead of an index before its start.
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
    // Has to be set before the queued sign-in is delivered, because the double reads it at that
    // moment.
    scriptedGames.signInSucceeds = false;
    Boot();
    StepSeconds(0.2);
    ASSERT_FALSE(gpgs().authenticated());
    gpgs().reportAchievement(3);
    gpgs().reportLeaderBoard(900);
    StepSeconds(0.2);
    EXPECT_TRUE(scriptedGames.achievements.empty());
    EXPECT_TRUE(scriptedGames.scores.empty());
    // The flag goes with the report: were it set here, the achievement would look reported
    // although the service never got it.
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
    EXPECT_FALSE(gpgs().isLogin);
    // The failure is also written to the preferences, not only shown by isLogin.
    EXPECT_TRUE(prefs->GetBool("GoogleServiceFail"));
    gpgs().reportAchievement(1); // must not reach for a missing service
    gpgs().ShowAchievements();
    gpgs().ShowLeaderBoard();
}

TEST_F(GPGSManagerTest, TheServiceScreensGetWhatTheServiceAnswers) {
    SignedIn();
    int achievements = 0, leaderboards = 0;
    gpgs().achievementsScreen = [&](const GamesAchievementsReply& r) {
        EXPECT_FALSE(r.hasErrors);
        ++achievements;
    };
    gpgs().leaderboardScreen = [&](const GamesScoresReply&) { ++leaderboards; };
    gpgs().ShowAchievements();
    gpgs().ShowLeaderBoard();
    // Both replies wait in the double's queue, so the counters are still 0 until a frame passes.
    // Exactly 1 afterwards means that neither screen is called twice.
    StepSeconds(0.1);
    EXPECT_EQ(achievements, 1);
    EXPECT_EQ(leaderboards, 1);
}

} // namespace
} // namespace pawvane::testing

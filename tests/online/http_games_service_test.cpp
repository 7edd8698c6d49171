// The games-service client against a real local server, and the backend connect it enables.
#include "online/http_backend_client.h"
#include "online/http_games_service.h"
#include "online_fixture.h"
#include "platform/house_ads.h"
#include "platform/preference_store.h"

namespace pawvane::testing {
namespace {

// Signs a player in to the games service, trades one-time codes for a backend account, and
// exercises achievements, scores, kept sessions and ad view tokens. Two clients share one server
// and one device: games_ has to be signed in before it gets a code, and backend_ spends that code
// to open a session of its own. Deliver pumps both, so Wait serves for a reply from either. Tests
// that play another install or a restart build their own HttpGamesService and have to pump it
// themselves.
class HttpGamesServiceTest : public OnlineTest {
protected:
    void SetUp() override {
        // Has to come first: it starts the server whose url() both clients are given.
        OnlineTest::SetUp();
        games_ = std::make_unique<HttpGamesService>(
            HttpClientOptions{url()}, &device_,
            GamesLocalPlayer{"player-test", "Kit", "3f2a9c0d4b5e6f708192a3b4c5d6e7f8"});
        backend_ = std::make_unique<HttpBackendClient>(HttpClientOptions{url()}, &device_);
    }
    void Deliver() {
        games_->DeliverReplies();
        backend_->DeliverReplies();
    }
    // Pumps both clients until the callback has filled the optional, then returns a copy. If it is
    // already filled, nothing is pumped. On a timeout the expectation fails and a default-made R
    // is returned, so no empty optional is read.
    template <class R> R Wait(std::optional<R>& reply) {
        EXPECT_TRUE(PumpUntil([&] { Deliver(); }, [&] { return reply.has_value(); }));
        if (!reply) reply.emplace();
        return *reply;
    }
    GamesSignInReply SignIn() {
        std::optional<GamesSignInReply> reply;
        games_->SignIn([&](const GamesSignInReply& r) { reply = r; });
        return Wait(reply);
    }
    // Each call asks for a new code, and the player has to be signed in. An error reply fails the
    // expectation here, but the test goes on with whatever code that reply holds.
    std::string Code() {
        std::optional<GamesCodeReply> reply;
        games_->RequestServerCode([&](const GamesCodeReply& r) { reply = r; });
        GamesCodeReply r = Wait(reply);
        EXPECT_FALSE(r.hasErrors) << r.error;
        return r.code;
    }
    AccountReply Connect(const std::string& code) {
        std::optional<AccountReply> reply;
        backend_->ConnectGamesService(code, games_->LocalPlayerUserName(), true,
                                      [&](const AccountReply& r) { reply = r; });
        return Wait(reply);
    }

    std::unique_ptr<HttpGamesService> games_;
    std::unique_ptr<HttpBackendClient> backend_;
};

TEST_F(HttpGamesServiceTest, SignedInPlayerConnectsToTheBackendWithAOneTimeCode) {
    std::optional<GamesCodeReply> early;
    games_->RequestServerCode([&](const GamesCodeReply& r) { early = r; });
    // Asking too early is still answered, with the error flag, so a caller is not left waiting.
    EXPECT_TRUE(Wait(early).hasErrors);

    GamesSignInReply signIn = SignIn();
    ASSERT_FALSE(signIn.hasErrors) << signIn.error;
    EXPECT_EQ(signIn.playerId, "player-test");
    EXPECT_EQ(signIn.userName, "Kit");
    EXPECT_TRUE(games_->IsSignedIn());

    std::string code = Code();
    EXPECT_EQ(code.size(), 64u);
    AccountReply first = Connect(code);
    ASSERT_FALSE(first.hasErrors) << first.error;
    EXPECT_EQ(first.displayName, "Kit");
    EXPECT_TRUE(backend_->signedIn());
    // The first connect used the code up, so sending the same one again is refused even though it
    // came from the right player.
    AccountReply replayed = Connect(code);
    EXPECT_TRUE(replayed.hasErrors);
    EXPECT_EQ(replayed.error.rfind("invalid_code", 0), 0u) << replayed.error;
    // A fresh code leads back to the same account, so the account belongs to the player and not to
    // the code.
    EXPECT_EQ(Connect(Code()).userId, first.userId);
}

TEST_F(HttpGamesServiceTest, ReportsAchievementsAndScoresAndReadsThemBack) {
    ASSERT_FALSE(SignIn().hasErrors);
    std::optional<GamesReply> reported, scored;
    games_->ReportAchievementProgress("achievement_collect_5_cats", 100.0,
                                      [&](const GamesReply& r) { reported = r; });
    games_->ReportScore(4321, "leaderboard_bestscore", [&](const GamesReply& r) { scored = r; });
    // Both reports are already under way. The order of the waits does not matter, because a reply
    // that arrives during the first wait makes the second return at once.
    EXPECT_FALSE(Wait(reported).hasErrors);
    EXPECT_FALSE(Wait(scored).hasErrors);

    std::optional<GamesAchievementsReply> list;
    games_->LoadAchievements([&](const GamesAchievementsReply& r) { list = r; });
    GamesAchievementsReply achievements = Wait(list);
    // The list covers achievements without progress too: one was reported, ten come back, and the
    // second is still locked.
    ASSERT_EQ(achievements.achievements.size(), 10u);
    EXPECT_EQ(achievements.achievements[0].id, "achievement_collect_5_cats");
    EXPECT_TRUE(achievements.achievements[0].unlocked);
    EXPECT_EQ(achievements.achievements[0].progress, 100.0);
    EXPECT_FALSE(achievements.achievements[1].unlocked);

    std::optional<GamesScoresReply> top, around;
    games_->LoadTopScores("leaderboard_bestscore", 10, [&](const GamesScoresReply& r) { top = r; });
    games_->LoadScoresAroundPlayer("leaderboard_bestscore", 5,
                                   [&](const GamesScoresReply& r) { around = r; });
    GamesScoresReply topScores = Wait(top);
    ASSERT_EQ(topScores.entries.size(), 1u);
    EXPECT_EQ(topScores.entries[0].score, 4321);
    EXPECT_EQ(topScores.entries[0].userName, "Kit");
    // Only one score is on this test's board, so its owner has rank 1.
    EXPECT_EQ(Wait(around).playerRank, 1);

    std::optional<GamesReply> unknown;
    games_->ReportAchievementProgress("no_such_achievement", 100.0,
                                      [&](const GamesReply& r) { unknown = r; });
    EXPECT_TRUE(Wait(unknown).hasErrors);
}

TEST_F(HttpGamesServiceTest, AnotherInstallCannotSignInAsThePlayer) {
    // This sign-in has to succeed first, because it ties the player id to the secret that games_
    // holds. Without it there would be nothing for the second install to clash with.
    ASSERT_FALSE(SignIn().hasErrors);
    HttpGamesService impostor(
        HttpClientOptions{url()}, &device_,
        GamesLocalPlayer{"player-test", "Kit", "some-other-secret-0123456789"});
    std::optional<GamesSignInReply> reply;
    impostor.SignIn([&](const GamesSignInReply& r) { reply = r; });
    // Deliver does not know this client, so it is pumped directly.
    ASSERT_TRUE(PumpUntil([&] { impostor.DeliverReplies(); }, [&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->hasErrors);
    EXPECT_FALSE(impostor.IsSignedIn());
}

// The next start goes on with the session the last one kept, without the secret; a session the
// server no longer takes falls back to the secret, and a wrong secret still gets nowhere.
TEST_F(HttpGamesServiceTest, NextStartGoesOnWithTheKeptSessionOrSignsInWithTheSecret) {
    TempDir data;
    std::string kept;
    {
        // Declared before the client, and so destroyed after it, because KeepSessionIn is given
        // only a pointer.
        PreferenceStore prefs(data.path());
        HttpGamesService first(HttpClientOptions{url()}, &device_,
                               GamesLocalPlayer{"player-kept", "Kit", "the-right-secret-0123"});
        // Set before SignIn, so that the session this sign-in opens is the one that gets stored.
        first.KeepSessionIn(&prefs);
        std::optional<GamesSignInReply> reply;
        first.SignIn([&](const GamesSignInReply& r) { reply = r; });
        ASSERT_TRUE(PumpUntil([&] { first.DeliverReplies(); }, [&] { return reply.has_value(); }));
        ASSERT_FALSE(reply->hasErrors) << reply->error;
        kept = prefs.GetString(kGamesSessionTokenKey);
        EXPECT_EQ(kept.size(), 64u);
    }
    // session is what the preferences hold at the start and secret what the player signs in with.
    // The two flags are the expected outcome: whether sign-in works, and whether a different token
    // is stored afterwards.
    struct Case {
        const char* name;
        std::string session, secret;
        bool signedIn;
        bool keepsANewSession;
    };
    // The cases share the player registered above. The first pairs the good token with a wrong
    // secret, so only the token can explain its success. The third pairs a token of the right
    // length that the server does not take with the right secret, so only the secret can.
    const Case cases[] = {
        {"the kept session, whatever the secret", kept, "not-the-secret-9876", true, false},
        {"no session: the secret", "", "the-right-secret-0123", true, true},
        {"a session the server does not take: the secret", std::string(64, 'a'),
         "the-right-secret-0123", true, true},
        {"neither", std::string(64, 'a'), "not-the-secret-9876", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a token stored by one cannot help the next.
        TempDir otherData;
        PreferenceStore prefs(otherData.path());
        if (!c.session.empty()) prefs.SetString(kGamesSessionTokenKey, c.session);
        HttpGamesService next(HttpClientOptions{url()}, &device_,
                              GamesLocalPlayer{"player-kept", "Kit", c.secret});
        next.KeepSessionIn(&prefs);
        std::optional<GamesSignInReply> reply;
        next.SignIn([&](const GamesSignInReply& r) { reply = r; });
        ASSERT_TRUE(PumpUntil([&] { next.DeliverReplies(); }, [&] { return reply.has_value(); }));
        EXPECT_EQ(reply->hasErrors, !c.signedIn) << reply->error;
        EXPECT_EQ(next.IsSignedIn(), c.signedIn);
        EXPECT_EQ(reply->playerId, c.signedIn ? "player-kept" : "");
        const std::string stored = prefs.GetString(kGamesSessionTokenKey);
        // Signing in by secret has to replace the stored token. Otherwise it stays untouched: the
        // good one because it is still in use, and in the last case even the refused one.
        if (c.keepsANewSession) {
            EXPECT_EQ(stored.size(), 64u);
            EXPECT_NE(stored, c.session);
        } else {
            EXPECT_EQ(stored, c.session);
        }
        if (!c.signedIn) continue;
        std::optional<GamesReply> scored;
        // IsSignedIn is the client's own view, so a request the server accepts shows that the
        // session really works.
        next.ReportScore(1, "leaderboard_bestscore", [&](const GamesReply& r) { scored = r; });
        ASSERT_TRUE(PumpUntil([&] { next.DeliverReplies(); }, [&] { return scored.has_value(); }));
        EXPECT_FALSE(scored->hasErrors) << scored->error;
    }
}

// The house ads with our server's view tokens: a watched clip pays once its token is taken back;
// a token taken back twice (a replayed completion) pays nothing; signed out, nothing fills.
TEST_F(HttpGamesServiceTest, HouseAdsPayAWatchedClipOnlyAgainstItsOneTimeToken) {
    HouseAdSetup setup;
    setup.clipSeconds = 0.1;
    HouseAds ads(setup);
    // The ads get a bare pointer. games_ belongs to the fixture and outlives the local ads.
    ads.UseTickets(games_.get());
    // One frame: ad time moves on, server replies come in, then the ads' events go out. Delivering
    // in the middle means a ticket that arrives in this frame is there before its events. At 0.05
    // seconds a frame, the 0.1 second clip lasts about two frames.
    auto frame = [&] {
        ads.BeforeFrame(0.05);
        Deliver();
        ads.DeliverEvents();
    };

    std::optional<AdTicket> signedOut;
    games_->OpenAdView(HouseAdNetwork::Video, [&](const AdTicket& t) { signedOut = t; });
    ASSERT_TRUE(PumpUntil([&] { Deliver(); }, [&] { return signedOut.has_value(); }));
    EXPECT_FALSE(signedOut->fill) << "no view without a session";

    ASSERT_FALSE(SignIn().hasErrors);
    ads.Initialize("game");
    // Getting ready takes a round trip for a view token, so whole frames are pumped and not just
    // the ads.
    ASSERT_TRUE(PumpUntil(frame, [&] { return ads.IsReady("placement"); }));
    std::optional<VideoShowResult> result;
    ads.Show("placement", [&](VideoShowResult r) { result = r; });
    EXPECT_TRUE(ads.playing().has_value());
    ASSERT_TRUE(PumpUntil(frame, [&] { return result.has_value(); }));
    EXPECT_EQ(*result, VideoShowResult::Finished);

    // Goes straight to the games service from here, since the test needs the token itself to
    // complete the same view twice.
    std::optional<AdTicket> view;
    games_->OpenAdView(HouseAdNetwork::Social, [&](const AdTicket& t) { view = t; });
    ASSERT_TRUE(PumpUntil([&] { Deliver(); }, [&] { return view.has_value(); }));
    ASSERT_TRUE(view->fill) << view->error;
    std::vector<bool> paid;
    for (int i = 0; i < 2; ++i)
        games_->CompleteAdView(view->token, [&](bool p) { paid.push_back(p); });
    ASSERT_TRUE(PumpUntil([&] { Deliver(); }, [&] { return paid.size() == 2; }));
    // Answers are collected in the order they were asked for, so the first completion is the one
    // that pays.
    EXPECT_EQ(paid, (std::vector<bool>{true, false})) << "a replayed completion pays nothing";
}

} // namespace
} // namespace pawvane::testing

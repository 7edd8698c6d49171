// The house ads' one-time view tokens against the real server: a view pays once, for its own
// player, within its hour; replayed, forged, foreign and expired tokens pay nothing; the fill of
// each network follows the server's setting; racing completions of one token pay once.
#include "ad_views.h"
#include "backend_fixture.h"

#include <barrier>
#include <thread>

namespace pawvane::server::testing {
namespace {

using nlohmann::json;

class AdViewsTest : public BackendTest {
protected:
    // The secret is derived from the player id, so each player has its own and a repeated sign-in
    // would send the same one.
    std::string SignIn(const std::string& playerId) {
        Reply r = Call("/v1/games/signin", json({{"playerId", playerId},
                                                 {"userName", "Kit"},
                                                 {"secret", "secret-" + playerId + "-0123456789"}})
                                               .dump());
        EXPECT_EQ(r.status, 200) << r.body;
        return r.json.value("sessionToken", "");
    }
    Reply Open(const std::string& session, const std::string& network) {
        return Call("/v1/games/ads/view", json({{"network", network}}).dump(), session);
    }
    Reply Complete(const std::string& session, const std::string& token) {
        return Call("/v1/games/ads/complete", json({{"viewToken", token}}).dump(), session);
    }
};

TEST_P(AdViewsTest, AViewPaysOnceForItsOwnPlayerWithinItsHour) {
    const std::string kit = SignIn("player-kit");
    const std::string tom = SignIn("player-tom");
    const Reply opened = Open(kit, "rewarded");
    ASSERT_EQ(opened.status, 200) << opened.body;
    EXPECT_EQ(opened.json["fill"], true);
    EXPECT_EQ(opened.json["clipSeconds"], 5);
    // The view token belongs to the session's player, and Complete must present it with a session
    // of that same player.
    const std::string token = opened.json["viewToken"];
    EXPECT_EQ(token.size(), 64u);

    struct Case {
        const char* what;
        std::string session, token;
        int status;
        const char* error;
    };
    const std::string forged(64, 'a');
    // The order matters, since all rows run against one token. The foreign try comes first and
    // must not use it up, or the third row could not be paid; the fourth needs the third to have
    // happened. A foreign token is answered like a forged one, so the reply does not tell that it
    // exists.
    const Case cases[] = {
        {"another player's token", tom, token, 404, "unknown_view"},
        {"a forged token", kit, forged, 404, "unknown_view"},
        {"its own token", kit, token, 200, ""},
        {"the same token again", kit, token, 409, "view_used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reply r = Complete(c.session, c.token);
        EXPECT_EQ(r.status, c.status) << r.body;
        if (c.status == 200) {
            EXPECT_EQ(r.body, R"({"hasErrors":false,"rewarded":true})");
        } else {
            EXPECT_EQ(r.json["error"], c.error);
        }
    }

    const std::string late = Open(kit, "video").json["viewToken"];
    // One second past the token's lifetime. The session has to outlive it, or the answer would be
    // about the session.
    AdvanceClock(AdViews::kViewSeconds + 1);
    EXPECT_EQ(Complete(kit, late).json["error"], "view_expired");
    EXPECT_EQ(Complete("", token).json["error"], "no_session");
    EXPECT_EQ(Open(kit, "billboard").json["error"], "invalid_value");
}

TEST_P(AdViewsTest, NetworksWithoutFillGiveNoTokenAndOpensAreLimited) {
    ServerSettings settings = TestSettings();
    // A comma-separated list; the networks not named in it still fill.
    settings.ads.noFill = "video,offerwall";
    settings.ads.viewsPerPlayerPerMinute = 5;
    Restart(settings);
    const std::string kit = SignIn("player-fill");
    for (const std::string network : {"video", "social", "rewarded", "offerwall"}) {
        SCOPED_TRACE(network);
        const Reply r = Open(kit, network);
        const bool fills = network == "social" || network == "rewarded";
        // An open without fill is still a proper answer with fill set to false, only without a
        // token.
        EXPECT_EQ(r.json["fill"], fills);
        EXPECT_EQ(r.json.contains("viewToken"), fills);
    }
    // The fifth open and the last allowed. The two without fill count as well: were they left out,
    // this would be the third and the next one the fourth, within the limit.
    EXPECT_EQ(Open(kit, "social").status, 200);
    EXPECT_EQ(Open(kit, "social").json["error"], "rate_limited");
}

TEST_P(AdViewsTest, RacingCompletionsOfOneTokenPayOnce) {
    const AdSettings settings;
    // Works on the database directly, without the HTTP server, so little stands between the
    // barrier and the two completions.
    AdViews views(db(), settings);
    for (int trial = 0; trial < 10; ++trial) {
        // The times are passed in: opened at 1000 and completed at 2000, well within the hour, so
        // expiry plays no part.
        const std::string token = views.Open("player-race", "social", 1000).token;
        std::barrier start(2);
        AdViews::Redeemed results[2];
        auto complete = [&](int which) {
            start.arrive_and_wait();
            results[which] = views.Complete("player-race", token, 2000);
        };
        std::thread a(complete, 0);
        std::thread b(complete, 1);
        a.join();
        b.join();
        // The comparisons add up as 0 or 1 each: a double payment gives 2 and a lost one 0. What
        // the losing call returns is left open.
        EXPECT_EQ((results[0] == AdViews::Redeemed::Paid) + (results[1] == AdViews::Redeemed::Paid),
                  1)
            << "trial " << trial;
    }
}

PAWVANE_BOTH_DATABASES(AdViewsTest);

} // namespace
} // namespace pawvane::server::testing

// The account rules: secrets, sessions, rate limits, one-time games-service codes, and events
// that act on the session's own player only.
#include "account_store.h"
#include "api_router.h"
#include "backend_fixture.h"
#include "games_store.h"
#include "secure_token.h"
#include "session_store.h"

#include <barrier>
#include <thread>

namespace pawvane::server::testing {
namespace {

using nlohmann::json;

// The tests here chain these helpers: GamesSignIn gives a games-service session, Code turns that
// into a one-time code, and Connect trades the code for an account session. The helpers that must
// return a value use EXPECT, because a gtest ASSERT can only stand in a function returning void. A
// failed call therefore yields an empty string, and the test goes on with it.
class AccountRulesTest : public BackendTest {
protected:
    Reply Authenticate(const std::string& userName, const std::string& password) {
        return Call("/v1/accounts/authenticate",
                    json({{"userName", userName}, {"password", password}}).dump());
    }
    // Signs a games-service player in and returns its session token.
    std::string GamesSignIn(const std::string& playerId, const std::string& secret,
                            int expectStatus = 200) {
        // The secret is what a later sign-in under the same playerId is checked against. Passing
        // an expectStatus of 401 lets the same helper show a refusal; the returned token is then
        // empty if the reply has none.
        Reply r =
            Call("/v1/games/signin",
                 json({{"playerId", playerId}, {"userName", "Kit"}, {"secret", secret}}).dump());
        EXPECT_EQ(r.status, expectStatus) << r.body;
        return r.json.value("sessionToken", "");
    }
    std::string Code(const std::string& gamesToken) {
        Reply r = Call("/v1/games/code", "{}", gamesToken);
        EXPECT_EQ(r.status, 200) << r.body;
        return r.json.value("code", "");
    }
    // An empty bearer connects without a session. With one, the code is used on behalf of that
    // session's account, and switchIfPossible decides between a switch and a 409 when the player
    // is already linked elsewhere.
    Reply Connect(const std::string& code, const std::string& bearer = {},
                  bool switchIfPossible = true) {
        return Call(
            "/v1/accounts/connect",
            json({{"code", code}, {"displayName", "Kit"}, {"switchIfPossible", switchIfPossible}})
                .dump(),
            bearer);
    }
};

TEST_P(AccountRulesTest, OnlyTheRightSecretSignsIn) {
    TestPlayer p = Register("device-abc");
    Reply ok = Authenticate(p.userName, p.password);
    EXPECT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(ok.json["userId"], p.userId);
    EXPECT_EQ(ok.json["displayName"], "Neko");
    EXPECT_EQ(ok.json["newPlayer"], false);
    EXPECT_EQ(ok.json["sessionToken"].get<std::string>().size(), 64u);

    Reply wrong = Authenticate(p.userName, p.password + "x");
    Reply unknown = Authenticate("device-nobody", p.password);
    // The user name as the password (the scheme this server replaces) is refused like any other.
    Reply nameAsPassword = Authenticate(p.userName, p.userName);
    // The whole body is compared, not only the status: a wrong password and an unknown user name
    // must read exactly alike, or the answer would tell which names exist.
    for (const Reply* r : {&wrong, &unknown, &nameAsPassword}) {
        EXPECT_EQ(r->status, 401);
        EXPECT_EQ(r->body, R"({"hasErrors":true,"error":"invalid_credentials",)"
                           R"("message":"the user name or the password is wrong"})");
    }
}

TEST_P(AccountRulesTest, RegistrationRefusesWeakPasswordsBadNamesAndTakenNames) {
    // This account makes the name taken for the last case below, and its password is tried again
    // at the end.
    TestPlayer first = Register("device-dup");
    struct Case {
        json body;
        int status;
        const char* error;
    };
    // Long enough to be accepted, so a case that uses it is refused for its other fields and not
    // for the password.
    const std::string good = "0123456789abcdef0123456789abcdef";
    // The rows spoil one thing at a time: the password, then the user name, the display name, a
    // missing userName, a number where text belongs, and last a name in use. That last row alone
    // is well formed, so it answers 409 instead of 400.
    const Case cases[] = {
        {{{"displayName", "N"}, {"userName", "device-x"}, {"password", "device-x"}},
         400,
         "weak_password"},
        {{{"displayName", "N"}, {"userName", "device-x"}, {"password", "short"}},
         400,
         "weak_password"},
        {{{"displayName", "N"}, {"userName", "gs:player"}, {"password", good}},
         400,
         "invalid_value"},
        {{{"displayName", "N\n"}, {"userName", "device-x"}, {"password", good}},
         400,
         "invalid_value"},
        {{{"displayName", "N"}, {"password", good}}, 400, "missing_field"},
        {{{"displayName", "N"}, {"userName", 5}, {"password", good}}, 400, "wrong_type"},
        {{{"displayName", "N"}, {"userName", "device-dup"}, {"password", good}},
         409,
         "account_exists"},
    };
    for (const auto& c : cases) {
        Reply r = Call("/v1/accounts/register", c.body.dump());
        EXPECT_EQ(r.status, c.status) << c.body.dump() << " -> " << r.body;
        EXPECT_EQ(r.json["error"], c.error) << c.body.dump();
        EXPECT_EQ(r.json["hasErrors"], true);
    }
    // Only device-dup may be there: none of the seven refused requests left an account row behind.
    db().Transaction(TxKind::Read, [&](SqlSession& s) {
        EXPECT_EQ(CellInt(s.Exec("SELECT COUNT(*) FROM accounts").rows[0][0]), 1);
    });
    // The first account's secret still works: the refused duplicate changed nothing.
    EXPECT_EQ(Authenticate(first.userName, first.password).status, 200);
}

TEST_P(AccountRulesTest, PasswordsAndTokensAreStoredOnlyAsHashes) {
    TestPlayer p = Register("device-hash");
    db().Transaction(TxKind::Read, [&](SqlSession& s) {
        std::string hash = CellText(
            s.Exec("SELECT password_hash FROM accounts WHERE user_id = $1", {p.userId}).rows[0][0]);
        // rfind with a start position of 0 can match only at the very beginning, so this is a test
        // for the prefix.
        EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
        EXPECT_EQ(hash.find(p.password), std::string::npos);
        auto tokens = s.Exec("SELECT token_hash FROM sessions WHERE user_id = $1", {p.userId});
        // The next check indexes the first row, so the count must hold first. Inside the lambda
        // this ASSERT leaves only the lambda, not the whole test.
        ASSERT_EQ(tokens.rows.size(), 1u);
        EXPECT_NE(CellText(tokens.rows[0][0]), p.token);
    });
}

TEST_P(AccountRulesTest, EventsNeedALiveSessionOfTheirOwnPlayer) {
    TestPlayer me = Register("device-me");
    TestPlayer other = Register("device-other");
    // The session belongs to one player while the UserId attribute names another. The server has
    // to compare the two instead of believing the attribute.
    json score = {{"Score", 700}, {"Level", 3}, {"UserId", other.userId}};
    Reply foreign = Event(me, "BestScore_World", score);
    EXPECT_EQ(foreign.status, 403);
    EXPECT_EQ(foreign.json["error"], "not_your_player");
    score["UserId"] = me.userId;
    EXPECT_EQ(Event(me, "BestScore_World", score).status, 200);
    // One row, owned by the session's player, shows that the event answered with 403 stored no
    // score at all.
    db().Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec("SELECT owner_id FROM scores");
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(CellText(r.rows[0][0]), me.userId);
    });

    // The last field is the session token. Left empty it must give no_session, while a token of
    // the right length that was never issued gives invalid_session.
    TestPlayer nobody{"", "", "", ""};
    EXPECT_EQ(Event(nobody, "GetUserData").json["error"], "no_session");
    TestPlayer forged{"", "", "", std::string(64, 'a')};
    EXPECT_EQ(Event(forged, "GetUserData").json["error"], "invalid_session");

    // One second past the session's lifetime, a token that worked above is refused just like a
    // forged one.
    AdvanceClock(TestSettings().sessionSeconds + 1);
    Reply expired = Event(me, "GetUserData");
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.json["error"], "invalid_session");
}

TEST_P(AccountRulesTest, SignInAttemptsAreLimitedPerAccountAndPerAddress) {
    ServerSettings settings = TestSettings();
    // The two limits are chosen so that each is reached separately. The account runs out at its
    // 4th attempt; other user names then use up the address, where only the address limit can
    // refuse them.
    settings.authPerAccountPerMinute = 3;
    settings.authPerAddressPerMinute = 6;
    Restart(settings);
    TestPlayer p = Register("device-limited"); // attempt 1 on the account, 1 on the address
    EXPECT_EQ(Authenticate(p.userName, "wrong-wrong-wrong-wrong").status, 401);
    // A right password uses up an attempt too: with the registration and the wrong guess, this is
    // the account's third and last.
    EXPECT_EQ(Authenticate(p.userName, p.password).status, 200);
    Reply limited = Authenticate(p.userName, p.password); // the account's 4th attempt
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.json["error"], "rate_limited");
    EXPECT_EQ(Authenticate("device-a", "wrong-wrong-wrong-wrong").status, 401);
    EXPECT_EQ(Authenticate("device-b", "wrong-wrong-wrong-wrong").status, 401);
    // The refused attempt above counts on the address as well: one registration, three tries on
    // device-limited, then device-a and device-b make six, so this one is over. Were refused tries
    // left out, it would be the sixth and answer 401.
    EXPECT_EQ(Authenticate("device-c", "wrong-wrong-wrong-wrong").status, 429); // address's 7th
    // A minute later both limits have room again.
    AdvanceClock(60);
    EXPECT_EQ(Authenticate(p.userName, p.password).status, 200);
}

TEST_P(AccountRulesTest, SignOutEndsOneSessionAndANewPasswordEndsThemAll) {
    TestPlayer p = Register("device-revoke");
    // A second session of the same account, so that ending it can be told apart from ending the
    // first.
    const std::string other = Authenticate(p.userName, p.password).json.value("sessionToken", "");
    EXPECT_EQ(Call("/v1/accounts/signout", "{}", other).body, R"({"hasErrors":false})");
    // The token was good for the first sign-out and is dead for the second, which shows that the
    // session really ended.
    EXPECT_EQ(Call("/v1/accounts/signout", "{}", other).json["error"], "invalid_session");
    EXPECT_EQ(Event(p, "GetUserData").status, 200); // the first session lives on

    const std::string fresh = "a-new-secret-0123456789abcdef";
    struct Case {
        json body;
        int status;
        const char* error;
    };
    // These run with a live session, so the refusals come from the body. A session alone is not
    // enough to change the password: the current one must be given too, and the new one meets the
    // same rules as at registration.
    const Case refused[] = {
        {{{"password", "a-wrong-guess-0123456789"}, {"newPassword", fresh}},
         401,
         "invalid_credentials"},
        {{{"password", p.password}, {"newPassword", "short"}}, 400, "weak_password"},
        {{{"password", p.password}, {"newPassword", p.userName}}, 400, "weak_password"},
        {{{"password", p.password}}, 400, "missing_field"},
    };
    for (const auto& c : refused) {
        Reply r = Call("/v1/accounts/password", c.body.dump(), p.token);
        EXPECT_EQ(r.status, c.status) << c.body.dump() << " -> " << r.body;
        EXPECT_EQ(r.json["error"], c.error) << c.body.dump();
    }
    // This still succeeds with the old password, so none of the refused requests changed it.
    Reply changed = Call("/v1/accounts/password",
                         json({{"password", p.password}, {"newPassword", fresh}}).dump(), p.token);
    ASSERT_EQ(changed.status, 200) << changed.body;
    EXPECT_EQ(changed.json["userId"], p.userId);
    // Even the session that asked for the change is ended. The caller has to go on with the token
    // in the reply.
    EXPECT_EQ(Event(p, "GetUserData").json["error"], "invalid_session");
    TestPlayer renewed = p;
    renewed.token = changed.json.value("sessionToken", "");
    EXPECT_EQ(Event(renewed, "GetUserData").status, 200);
    // The old password is now an ordinary wrong one, and the new one signs in.
    EXPECT_EQ(Authenticate(p.userName, p.password).status, 401);
    EXPECT_EQ(Authenticate(p.userName, fresh).status, 200);
}

TEST_P(AccountRulesTest, AStrangersWrongSecretsSlowTheStrangerAndNeverTheOwner) {
    // Addresses are the router's input, so this test talks to a router of its own.
    ServerSettings settings = TestSettings();
    // Both limits are set high enough that the stranger's 429 answers below come from the growing
    // wait: it makes 16 tries in all, under the 30 of its address.
    settings.authPerAddressPerMinute = 30;
    settings.authPerAccountPerMinute = 10;
    int64_t nowMs = 1'800'000'000'000;
    // The clock lambda captures nowMs by reference, so the test moves the router's time by adding
    // to it. The wait can then be checked to the second without sleeping.
    ApiRouter router(db(), settings, [&] { return nowMs; });
    const std::string owner = "198.51.100.7";
    const std::string stranger = "203.0.113.9";
    const std::string password = "the-owners-secret-0123456789abcdef";
    auto call = [&](const char* path, const json& body, const std::string& address) {
        // The empty field is the authorization, and the last one is the caller's address, which
        // tells owner and stranger apart.
        return router.Handle({"POST", path, body.dump(), "", address}).status;
    };
    auto authenticate = [&](const std::string& secret, const std::string& address) {
        return call("/v1/accounts/authenticate",
                    {{"userName", "device-owner"}, {"password", secret}}, address);
    };
    ASSERT_EQ(call("/v1/accounts/register",
                   {{"displayName", "Neko"}, {"userName", "device-owner"}, {"password", password}},
                   owner),
              200);

    // As fast as it can: three guesses are checked, then the stranger waits.
    std::vector<int> storm;
    // The clock stands still during the loop, so the wait set by the third wrong guess cannot run
    // out before the twelfth try.
    for (int i = 0; i < 12; ++i)
        storm.push_back(authenticate("a-wrong-guess-0123456789", stranger));
    EXPECT_EQ(storm,
              std::vector<int>({401, 401, 401, 429, 429, 429, 429, 429, 429, 429, 429, 429}));
    // Together with the registration, the account has had 13 tries within this minute, over its
    // ten. The owner can only get in if the stranger's tries stay off the owner's allowance.
    EXPECT_EQ(authenticate(password, owner), 200);

    // Each further wrong guess doubles the wait: 1 s after the third, 2 s after the fourth.
    nowMs += 1000;
    // This fourth wrong guess, at 1 s, is checked because the first wait is just over. It sets a
    // wait of 2 s, which ends at 3 s.
    EXPECT_EQ(authenticate("a-wrong-guess-0123456789", stranger), 401);
    EXPECT_EQ(authenticate(password, stranger), 429); // even the right secret waits
    nowMs += 1000;
    // At 2 s the stranger is still waiting.
    EXPECT_EQ(authenticate("a-wrong-guess-0123456789", stranger), 429);
    nowMs += 1000;
    // At 3 s the wait is over although two tries were refused during it, so a refused try must not
    // make the wait longer.
    EXPECT_EQ(authenticate(password, stranger), 200);

    // A right secret ends the waits of its address: the owner's own slips start over.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(authenticate("a-slip-of-the-owner-0123", owner), 401);
    EXPECT_EQ(authenticate(password, owner), 429);
    nowMs += 1000;
    EXPECT_EQ(authenticate(password, owner), 200);
    // The success just before has cleared the count, so this is a first slip with no wait after
    // it. Had the three earlier slips still counted, it would be the fourth, and the right
    // password below would have to wait 2 s.
    EXPECT_EQ(authenticate("a-slip-of-the-owner-0123", owner), 401);
    EXPECT_EQ(authenticate(password, owner), 200);
}

TEST_P(AccountRulesTest, GamesServiceCodeSignsInOnceAndTheLinkHolds) {
    const std::string secret = "games-secret-0123456789abcdef";
    std::string games = GamesSignIn("player-1", secret);
    // Without a bearer and with no account linked to the player yet, the connect creates the
    // account.
    Reply first = Connect(Code(games));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json["newPlayer"], true);
    EXPECT_EQ(first.json["displayName"], "Kit");

    // Kept in a variable because the same code is presented twice: the first use finds the linked
    // account again, the second must fail.
    std::string code = Code(games);
    Reply again = Connect(code);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.json["userId"], first.json["userId"]);
    EXPECT_EQ(again.json["newPlayer"], false);

    Reply replay = Connect(code);
    EXPECT_EQ(replay.status, 401);
    EXPECT_EQ(replay.json["error"], "invalid_code");
    // A bare player id is no code.
    EXPECT_EQ(Connect("player-1").json["error"], "invalid_code");

    std::string late = Code(games);
    AdvanceClock(TestSettings().codeSeconds + 1);
    EXPECT_EQ(Connect(late).json["error"], "invalid_code");

    // The games-service player itself needs its secret.
    GamesSignIn("player-1", secret + "x", 401);
    // All the connects led to one account: the second found the first one's link, and the refused
    // codes created nothing.
    db().Transaction(TxKind::Read, [&](SqlSession& s) {
        EXPECT_EQ(CellInt(s.Exec("SELECT COUNT(*) FROM accounts").rows[0][0]), 1);
        auto codes = s.Exec("SELECT code_hash FROM gs_codes");
        // The table holds hashes, so the plain text of a code that was issued must not be found in
        // it.
        for (const auto& row : codes.rows)
            EXPECT_NE(CellText(row[0]), late);
    });
}

TEST_P(AccountRulesTest, ConnectWithASessionLinksThatAccountOrSwitchesWhenAllowed) {
    TestPlayer device = Register("device-link");
    std::string games = GamesSignIn("player-link", "games-secret-0123456789abcdef");
    // With a session, the code links the player to that session's account instead of creating a
    // new one.
    Reply linked = Connect(Code(games), device.token);
    ASSERT_EQ(linked.status, 200) << linked.body;
    EXPECT_EQ(linked.json["userId"], device.userId);

    TestPlayer second = Register("device-second");
    // The player already belongs to device-link. Without leave to switch, the answer is a
    // conflict. Each connect here asks for a new code, since a code works once.
    Reply refused = Connect(Code(games), second.token, false);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.json["error"], "already_linked");
    Reply switched = Connect(Code(games), second.token, true);
    EXPECT_EQ(switched.status, 200);
    // Switching signs the caller in to the account that holds the link; the link itself does not
    // move to device-second.
    EXPECT_EQ(switched.json["userId"], device.userId);
}

TEST_P(AccountRulesTest, GamesCodesAreLimitedPerPlayerAndExpiredOnesAreDropped) {
    ServerSettings settings = TestSettings();
    settings.codesPerPlayerPerMinute = 3;
    Restart(settings);
    std::string games = GamesSignIn("player-codes", "games-secret-0123456789abcdef");
    std::string other = GamesSignIn("player-calm", "games-secret-0123456789abcdef");
    for (int i = 0; i < 3; ++i)
        Code(games);
    // Called directly, because the Code helper expects 200.
    Reply limited = Call("/v1/games/code", "{}", games);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.json["error"], "rate_limited");
    Code(other);
    // Counts the rows of all players, so it also shows what one player's request does to another's
    // codes.
    auto codeRows = [&] {
        int64_t rows = 0;
        db().Transaction(TxKind::Read, [&](SqlSession& s) {
            rows = CellInt(s.Exec("SELECT COUNT(*) FROM gs_codes").rows[0][0]);
        });
        return rows;
    };
    // Three of the first player and one of the other: the refused request stored no row.
    EXPECT_EQ(codeRows(), 4);
    // Once they have expired, the next code issued takes them away.
    AdvanceClock(TestSettings().codeSeconds + 1);
    // The fourth row removed belonged to player-calm, so the clean-up is not limited to the player
    // asking. This player had used up its three codes, so the time moved must also have reopened
    // its limit.
    Code(games);
    EXPECT_EQ(codeRows(), 1);
}

TEST_P(AccountRulesTest, TwoAccountsLinkingOnePlayerAtOnceGetOneLinkAndOneConflict) {
    // The accounts, sessions and codes are made in the database directly: the race is in the
    // connect, and password hashes would only slow the trials down.
    AccountStore accounts(db());
    GamesStore games(db());
    // The server must accept these sessions, so they go into the table and column its account
    // sessions use.
    SessionStore sessions(db(), {"sessions", "user_id"}, 3600);
    // The stores take seconds, while the clock gives milliseconds.
    const int64_t now = SystemClockMs()() / 1000;
    const std::string url = "http://127.0.0.1:" + std::to_string(port());
    // A race may go well by luck, so it is run many times. Each trial has its own player and
    // accounts, and no link from an earlier one can decide it.
    constexpr int kTrials = 20;
    for (int trial = 0; trial < kTrials; ++trial) {
        const std::string player = "player-race-" + std::to_string(trial);
        ASSERT_TRUE(games.CreatePlayer({player, "Kit", "unused"}, now));
        std::string userIds[2], tokens[2], codes[2];
        for (int i = 0; i < 2; ++i) {
            // For example, trial 3 makes race3x0 and race3x1.
            userIds[i] = "race" + std::to_string(trial) + "x" + std::to_string(i);
            ASSERT_TRUE(accounts.Create(
                {userIds[i], "device-" + userIds[i], "Neko", std::nullopt, std::nullopt, ""}, now));
            tokens[i] = sessions.Create(userIds[i], now);
            codes[i] = RandomToken();
            // Only the hash is stored, while the request sends the plain code. Both codes are for
            // the same player, which is what makes the two accounts compete.
            games.AddCode(TokenHash(codes[i]), player, now + 300, now);
        }
        // Holds each thread until both have built their request, so that the two posts overlap as
        // far as possible.
        std::barrier start(2);
        // Each thread writes only its own slot, and the slots are read after both joins, so no
        // lock is needed. A status of 0 means that no answer came.
        int status[2] = {0, 0};
        std::string body[2];
        auto connect = [&](int i) {
            httplib::Client http(url);
            // Switching must be off: otherwise the loser could be signed in to the winner's
            // account with a 200, and the conflict would not show.
            json request = {{"code", codes[i]}, {"switchIfPossible", false}};
            start.arrive_and_wait();
            auto res = http.Post("/v1/accounts/connect", {{"Authorization", "Bearer " + tokens[i]}},
                                 request.dump(), "application/json");
            if (res) {
                status[i] = res->status;
                body[i] = res->body;
            }
        };
        std::thread first(connect, 0);
        std::thread second(connect, 1);
        first.join();
        second.join();
        // Works for broken outcomes too. If neither got 200, index 1 is taken and the next check
        // fails; if both did, index 0 is taken and the check for 409 fails.
        const int winner = status[0] == 200 ? 0 : 1;
        EXPECT_EQ(status[winner], 200) << body[winner];
        EXPECT_EQ(status[1 - winner], 409) << "trial " << trial << ": " << body[1 - winner];
        EXPECT_NE(body[1 - winner].find("already_linked"), std::string::npos) << body[1 - winner];
        // The stored link must agree with the answers: the account that was told 200 is the one
        // that holds the player.
        auto linked = accounts.FindByGamesPlayer(player);
        ASSERT_TRUE(linked);
        EXPECT_EQ(linked->userId, userIds[winner]);
    }
}

PAWVANE_BOTH_DATABASES(AccountRulesTest);

} // namespace
} // namespace pawvane::server::testing

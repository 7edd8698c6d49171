// The backend client against a real local server: replies on the calling thread, in a frame,
// with the Parts' error flags for offline, timeouts and server errors.
#include "online/http_backend_client.h"
#include "online_fixture.h"
#include "platform/engine.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pawvane::testing {
namespace {

// Runs a backend client through registration, sign-in, events and leaderboards, with an embedded
// server or a mute socket at the other end. A request only hands over a callback. The callback
// stores its reply in a local, and PumpUntil keeps calling DeliverReplies, or the engine's Tick,
// until that local is filled or time runs out. Player events need a session, so tests that send
// them register or authenticate first. The callbacks capture locals by reference, so a reply has
// to be pumped while its local is still in scope.
constexpr const char* kSecret = "8c1d2330193342c9da9f875a72d1e1d6944f33c9a84628b9daf237accdeb29a8";

class HttpBackendClientTest : public OnlineTest {
protected:
    // Built on first use, because url() reads from the server that SetUp starts. After a test
    // resets client_, the next call makes a fresh client, which has to sign in again.
    HttpBackendClient& Client() {
        if (!client_)
            client_ = std::make_unique<HttpBackendClient>(HttpClientOptions{url()}, &device_);
        return *client_;
    }
    // Sends the request and pumps until the reply is in, so callers can treat registration as a
    // blocking call. On a timeout the expectation fails and a reply with hasErrors set comes back,
    // so the caller's own assertion stops the test and no empty optional is read.
    AccountReply RegisterNow(const std::string& userName) {
        std::optional<AccountReply> reply;
        Client().Register("Neko", userName, kSecret, [&](const AccountReply& r) { reply = r; });
        EXPECT_TRUE(
            PumpUntil([&] { Client().DeliverReplies(); }, [&] { return reply.has_value(); }));
        return reply.value_or(AccountReply{true, "no reply", "", ""});
    }
    // Works like RegisterNow. The next event sent this way starts only after the previous one was
    // answered, so a read that follows a write sees what was written.
    EventReply EventNow(const std::string& key, std::vector<EventAttribute> attributes = {}) {
        std::optional<EventReply> reply;
        Client().SendEvent(key, std::move(attributes), [&](const EventReply& r) { reply = r; });
        EXPECT_TRUE(
            PumpUntil([&] { Client().DeliverReplies(); }, [&] { return reply.has_value(); }));
        return reply.value_or(EventReply{true, "no reply", nullptr});
    }

    std::unique_ptr<HttpBackendClient> client_;
};

TEST_F(HttpBackendClientTest, SignsInAndRoundTripsEventsAndLeaderboards) {
    AccountReply account = RegisterNow("device-client");
    ASSERT_FALSE(account.hasErrors) << account.error;
    EXPECT_EQ(account.userId.size(), 24u);
    EXPECT_EQ(account.displayName, "Neko");
    EXPECT_TRUE(Client().signedIn());

    EventReply set = EventNow("SetUserData", {{"Level", 5},
                                              {"Gold", 100},
                                              {"curLevelExp", 7},
                                              {"Jewel", 3},
                                              {"MapNum", 1000},
                                              {"PackageItemID", 2}});
    EXPECT_FALSE(set.hasErrors) << set.error;
    EventReply get = EventNow("GetUserData");
    ASSERT_FALSE(get.hasErrors) << get.error;
    // The value sent as curLevelExp comes back as LExp inside User_Data, so the 7 shows that it
    // was stored and mapped to the other name.
    EXPECT_EQ(get.scriptData["User_Data"]["LExp"], 7);
    // The states travel as a string that happens to hold JSON, not as a nested object, and the
    // read below expects the same text back character for character.
    EXPECT_EQ(EventNow("SetCatStates", {{"CatStates", std::string(R"({"catS_0":"3"})")}}).hasErrors,
              false);
    EXPECT_EQ(EventNow("GetCatStates").scriptData["CatStates"], R"({"catS_0":"3"})");

    // The score has to be on the board before the two reads below. The fixture's keepUnverified
    // setting lets a bare score stay there.
    EXPECT_FALSE(
        EventNow("BestScore_World", {{"Score", 900}, {"UserId", account.userId}}).hasErrors);
    std::optional<LeaderboardReply> entries, social;
    Client().GetLeaderboardEntries({"BestScore_World"},
                                   [&](const LeaderboardReply& r) { entries = r; });
    Client().GetSocialLeaderboardData("BestScore_World", 3, true,
                                      [&](const LeaderboardReply& r) { social = r; });
    // Waiting for social alone is enough: replies arrive in request order, so entries has been
    // filled by then.
    ASSERT_TRUE(PumpUntil([&] { Client().DeliverReplies(); }, [&] { return social.has_value(); }));
    ASSERT_TRUE(entries && !entries->hasErrors) << entries->error;
    EXPECT_EQ(entries->entries["BestScore_World"][0]["Score"], 900);
    ASSERT_FALSE(social->hasErrors) << social->error;
    // The database lives in this test's own folder, so the player registered above is the only one
    // on the board and ranks first. The rank is a string, the score a number.
    ASSERT_EQ(social->data.size(), 1u);
    EXPECT_EQ(social->data[0].userName, "Neko");
    EXPECT_EQ(social->data[0].userId, account.userId);
    EXPECT_EQ(social->data[0].rank, "1");
    EXPECT_EQ(social->data[0].data["Score"], 900);
}

TEST_F(HttpBackendClientTest, RepliesComeOnlyFromDeliverRepliesInRequestOrder) {
    ASSERT_FALSE(RegisterNow("device-order").hasErrors);
    std::vector<std::string> order;
    const auto caller = std::this_thread::get_id();
    for (const char* key : {"GetServerCheck", "GetUserData", "GetUserDataListAll"}) {
        // key is captured by value because the loop variable has moved on by the time the callback
        // runs. order and caller outlive the wait below, so references to them will do.
        Client().SendEvent(key, {}, [&, key](const EventReply& r) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_FALSE(r.hasErrors) << r.error;
            order.push_back(key);
        });
    }
    EXPECT_TRUE(order.empty()); // never inside the call
    // Gives the worker time to fetch the answers, so that an empty order afterwards means replies
    // are being held back, not that they are still on their way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(order.empty()); // nor on the worker
    ASSERT_TRUE(PumpUntil([&] { Client().DeliverReplies(); }, [&] { return order.size() == 3; }));
    EXPECT_EQ(order,
              (std::vector<std::string>{"GetServerCheck", "GetUserData", "GetUserDataListAll"}));
    EXPECT_EQ(Client().outstanding(), 0u);
}

TEST_F(HttpBackendClientTest, ARequestAfterTheServerClosedTheIdleConnectionStillGoesThrough) {
    ASSERT_FALSE(RegisterNow("device-idle").hasErrors);
    // The fixture sets keepAliveSeconds to 1, so after 1.5 idle seconds the connection left from
    // the registration is closed at the server's end. The client has to cope with that itself,
    // without handing the caller an error.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // past the server's keep-alive
    EventReply after = EventNow("GetServerCheck");
    EXPECT_FALSE(after.hasErrors) << after.error;
}

TEST_F(HttpBackendClientTest, AsAnEngineSystemItDeliversInTheFrame) {
    Engine engine;
    engine.AddSystem(Client());
    std::optional<AccountReply> reply;
    Client().Register("Neko", "device-engine", kSecret, [&](const AccountReply& r) { reply = r; });
    // Nothing here calls DeliverReplies directly: the tick alone has to bring the reply.
    ASSERT_TRUE(PumpUntil([&] { engine.Tick(1.0 / 60); }, [&] { return reply.has_value(); }));
    EXPECT_FALSE(reply->hasErrors) << reply->error;
    // Taken out while both are alive, since the engine ends with this body and the client only
    // with the fixture.
    engine.RemoveSystem(Client());
}

TEST_F(HttpBackendClientTest, OfflineNotSignedInAndServerErrorsAnswerWithTheErrorFlag) {
    device_.networkReachable = false;
    std::optional<AccountReply> offline;
    Client().Register("Neko", "device-offline", kSecret,
                      [&](const AccountReply& r) { offline = r; });
    EXPECT_FALSE(offline.has_value());
    // A reply that needs no network still waits for delivery: it is absent right after the call
    // and present after a single DeliverReplies, without pumping.
    Client().DeliverReplies();
    ASSERT_TRUE(offline.has_value());
    EXPECT_TRUE(offline->hasErrors);
    EXPECT_EQ(offline->error, "offline");

    device_.networkReachable = true;
    // The device is reachable again, but the offline registration opened no session, so the error
    // changes from "offline" to "not signed in".
    EventReply early = EventNow("GetUserData");
    EXPECT_TRUE(early.hasErrors);
    EXPECT_EQ(early.error, "not signed in");

    ASSERT_FALSE(RegisterNow("device-errors").hasErrors);
    std::optional<AccountReply> wrong;
    Client().Authenticate("device-errors", "not-the-secret-at-all",
                          [&](const AccountReply& r) { wrong = r; });
    ASSERT_TRUE(PumpUntil([&] { Client().DeliverReplies(); }, [&] { return wrong.has_value(); }));
    EXPECT_TRUE(wrong->hasErrors);
    // rfind from position 0 can match only at the very start, so this is a prefix check that
    // leaves the rest of the message free.
    EXPECT_EQ(wrong->error.rfind("invalid_credentials", 0), 0u) << wrong->error;
    EXPECT_TRUE(wrong->userId.empty());
    EventReply unknown = EventNow("NoSuchEvent");
    EXPECT_TRUE(unknown.hasErrors);
    EXPECT_TRUE(unknown.scriptData.is_null());
    // The refused authentication left the session of the registration in place.
    EXPECT_FALSE(EventNow("GetUserData").hasErrors);
}

// A listening socket that takes connections and never answers.
class SilentServer {
public:
    // The zeroed address asks for port 0, so the system picks a free port and getsockname reads it
    // back for url(). Nothing calls accept: the kernel completes connections into the listen
    // backlog, so a client connects, sends its request and then waits in vain.
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(HttpBackendClientTest, AServerThatNeverAnswersTimesOut) {
    SilentServer silent;
    HttpClientOptions options{silent.url()};
    options.connectTimeoutSeconds = 0.5;
    // The connection succeeds at once, so this is the timeout that ends the request.
    options.readTimeoutSeconds = 0.3;
    HttpBackendClient client(options, &device_);
    std::optional<AccountReply> reply;
    auto start = std::chrono::steady_clock::now();
    client.Authenticate("device-timeout", kSecret, [&](const AccountReply& r) { reply = r; });
    ASSERT_TRUE(PumpUntil([&] { client.DeliverReplies(); }, [&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->hasErrors);
    EXPECT_EQ(reply->error.rfind("network:", 0), 0u) << reply->error;
    // Stricter than PumpUntil's own five seconds, yet far above the 0.3 seconds expected, which
    // leaves room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(HttpBackendClientTest, WhatIsStillWaitingWhenTheClientGoesIsSentFirst) {
    ASSERT_FALSE(RegisterNow("device-quit").hasErrors);
    // The quit's save: requests made in the last frame, the client destroyed right after.
    Client().SendEvent("SetUserData",
                       {{"Level", 9},
                        {"Gold", 250},
                        {"curLevelExp", 1},
                        {"Jewel", 2},
                        {"MapNum", 1000},
                        {"PackageItemID", 1}},
                       nullptr);
    Client().SendEvent("SetHaveKeyList", {{"HaveKey", std::string(R"({"key_0":"0","key_1":"2"})")}},
                       nullptr);
    // Destroying the client has to send both queued events before it returns. They carry no
    // callbacks, since nobody would be left to deliver the replies.
    client_.reset();

    std::optional<AccountReply> again;
    Client().Authenticate("device-quit", kSecret, [&](const AccountReply& r) { again = r; });
    ASSERT_TRUE(PumpUntil([&] { Client().DeliverReplies(); }, [&] { return again.has_value(); }));
    ASSERT_FALSE(again->hasErrors) << again->error;
    // Read through a new client and a new session, so the values can only have come from the
    // server.
    EXPECT_EQ(EventNow("GetUserData").scriptData["User_Data"]["Gold"], 250);
    EXPECT_EQ(EventNow("GetHaveKeyList").scriptData["HaveKey"], R"({"key_0":"0","key_1":"2"})");
}

TEST_F(HttpBackendClientTest, FinishingIsBoundedAndWhatCouldNotGoAnswersWithAnError) {
    SilentServer silent;
    HttpClientOptions options{silent.url()};
    options.readTimeoutSeconds = 30; // each request's own timeout is cut to the time left
    HttpBackendClient client(options, &device_);
    std::vector<AccountReply> replies;
    for (int i = 0; i < 3; ++i)
        client.Authenticate("device-finish", kSecret,
                            [&](const AccountReply& r) { replies.push_back(r); });
    const auto start = std::chrono::steady_clock::now();
    // False because the requests could not all be completed in 300 ms. Without the cut, the first
    // one alone could hold the call for its 30 second read timeout.
    EXPECT_FALSE(client.Finish(start + std::chrono::milliseconds(300)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_TRUE(PumpUntil([&] { client.DeliverReplies(); }, [&] { return replies.size() == 3; }));
    for (const AccountReply& r : replies)
        EXPECT_TRUE(r.hasErrors);
    // The last request never left the queue, so it carries kNotSent and not a network error. For
    // the first two only the flag is checked.
    EXPECT_EQ(replies[2].error, HttpRequestQueue::kNotSent);
    // Finishing leaves the queue working: a request after it goes to the network again.
    std::optional<AccountReply> later;
    client.Authenticate("device-finish", kSecret, [&](const AccountReply& r) { later = r; });
    // Long enough for the worker to have sent it even on a loaded machine.
    client.Finish(std::chrono::steady_clock::now() + std::chrono::seconds(1));
    ASSERT_TRUE(PumpUntil([&] { client.DeliverReplies(); }, [&] { return later.has_value(); }));
    // A "network:" error, unlike kNotSent, proves that this request was really tried after the
    // earlier Finish.
    EXPECT_EQ(later->error.rfind("network:", 0), 0u) << later->error;
}

TEST_F(HttpBackendClientTest, NoServerAtTheAddressAnswersWithAnError) {
    // Relies on nothing listening on port 1 of the loopback address. Only the error flag is
    // checked, not its text.
    HttpBackendClient client(HttpClientOptions{"http://127.0.0.1:1"}, &device_);
    std::optional<AccountReply> reply;
    client.Authenticate("device-refused", kSecret, [&](const AccountReply& r) { reply = r; });
    ASSERT_TRUE(PumpUntil([&] { client.DeliverReplies(); }, [&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->hasErrors);
}

} // namespace
} // namespace pawvane::testing

// The deployment of server/deploy: three pawvane-server instances on one PostgreSQL database
// behind HAProxy, on loopback, started and restarted by cluster.sh exactly as an operator would.
// A player signed in on one instance is served by any; a score taken by one ranks on all within
// the leaderboard copy's life; the sign-in limits count the clients behind the proxy, not the
// proxy; an instance restarted under load fails no request.
//
// Skipped, with the reason, when HAProxy, socat or PostgreSQL is missing; in CI (CI=true), where
// scripts/install-deps.sh installs them, that is a failure.
#include "raw_http_client.h"
#include "session_store.h"
#include "test_database.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace pawvane::server::testing {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kInstances = 3;

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0 ||
           std::filesystem::exists("/usr/sbin/" + program);
}

bool PortFree(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return free;
}

// The first of kInstances + 1 free ports in a row (the proxy's, then the instances').
int FreePorts() {
    for (int base = 20000 + (getpid() % 500) * 20; base < 60000; base += 10) {
        bool all = true;
        for (int p = base; p <= base + kInstances && all; ++p)
            all = PortFree(p);
        if (all) return base;
    }
    return 0;
}

struct Player {
    std::string userId;
    std::string token;
};

class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing;
        for (const char* program : {"haproxy", "socat"}) {
            if (!OnPath(program)) missing += std::string(missing.empty() ? "" : ", ") + program;
        }
        if (!missing.empty()) {
            const std::string why = missing + " not installed (scripts/install-deps.sh)";
            if (RunningInCi()) FAIL() << why;
            GTEST_SKIP() << why;
        }
        database_ = std::make_unique<TestDatabase>("postgresql");
        if (!database_->available()) {
            if (RunningInCi()) FAIL() << database_->skipReason();
            GTEST_SKIP() << database_->skipReason();
        }
        const int base = FreePorts();
        ASSERT_NE(base, 0) << "no free ports on loopback";
        proxyPort_ = base;
        dir_ = std::filesystem::temp_directory_path() /
               ("pawvane-cluster-test-" + std::to_string(getpid()));
        setenv("PAWVANE_PG_CONNINFO", database_->conninfo().c_str(), 1);
        setenv("PAWVANE_SERVER", PAWVANE_SERVER_PROGRAM, 1);
        setenv("CLUSTER_DIR", dir_.c_str(), 1);
        setenv("INSTANCES", std::to_string(kInstances).c_str(), 1);
        setenv("PROXY_PORT", std::to_string(base).c_str(), 1);
        setenv("FIRST_PORT", std::to_string(base + 1).c_str(), 1);
        setenv("LOG_LEVEL", "warning", 1);
        setenv("SERVER_ARGS", "--unverified-scores keep", 1); // bare scores fill the board
        started_ = true;
        ASSERT_EQ(Cluster("start"), 0) << "cluster.sh start failed; see " << dir_;
    }

    void TearDown() override {
        if (started_) Cluster("stop");
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
        database_.reset();
    }

    static int Cluster(const std::string& command) {
        const int status =
            std::system((std::string(PAWVANE_CLUSTER_SCRIPT) + " " + command + " >&2").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // 0 for the proxy, 1..kInstances for an instance itself.
    std::string Url(int which) const {
        return "http://127.0.0.1:" + std::to_string(proxyPort_ + which);
    }

    static httplib::Result Post(httplib::Client& http, const std::string& path, const json& body,
                                const std::string& token = {}) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return http.Post(path, headers, body.dump(), "application/json");
    }

    json Call(int which, const std::string& path, const json& body, const std::string& token = {}) {
        httplib::Client http(Url(which));
        auto res = Post(http, path, body, token);
        if (!res) return {{"status", 0}};
        json reply = json::parse(res->body, nullptr, false);
        reply["status"] = res->status;
        return reply;
    }

    Player Register(int which, const std::string& name) {
        json r = Call(which, "/v1/accounts/register",
                      {{"displayName", name},
                       {"userName", "device-" + name},
                       {"password", "secret-of-" + name + "-0123456789abcdef"}});
        EXPECT_EQ(r["status"], 200) << r.dump();
        return {r.value("userId", ""), r.value("sessionToken", "")};
    }

    static json UserData(int gold) {
        return {{"eventKey", "SetUserData"},
                {"attributes",
                 {{"Level", 3},
                  {"Gold", gold},
                  {"curLevelExp", 0},
                  {"Jewel", 0},
                  {"MapNum", 1000},
                  {"PackageItemID", 0}}}};
    }

    std::unique_ptr<TestDatabase> database_;
    std::filesystem::path dir_;
    int proxyPort_ = 0;
    bool started_ = false;
};

TEST_F(ClusterTest, APlayerSignedInOnOneInstanceIsServedByAnyAndThroughTheProxy) {
    Player p = Register(1, "Mimi");
    EXPECT_EQ(Call(2, "/v1/events", UserData(4242), p.token)["status"], 200);
    for (int which = 0; which <= kInstances; ++which) {
        json r = Call(which, "/v1/events", {{"eventKey", "GetUserData"}}, p.token);
        EXPECT_EQ(r["status"], 200) << which;
        EXPECT_EQ(r["scriptData"]["User_Data"]["Gold"], 4242) << which;
    }
    // A sign-out through one instance ends the session there at once, and on the others (each
    // holds it in its cache now) within their recheck; a few more seconds allow for the load.
    ASSERT_EQ(Call(3, "/v1/accounts/signout", json::object(), p.token)["status"], 200);
    EXPECT_EQ(Call(3, "/v1/events", {{"eventKey", "GetUserData"}}, p.token)["status"], 401);
    const auto deadline = Clock::now() + std::chrono::seconds(SessionStore::kRecheckSeconds + 3);
    for (int which = 0; which <= kInstances; ++which) {
        int status = 0;
        while ((status = Call(which, "/v1/events", {{"eventKey", "GetUserData"}},
                              p.token)["status"]) == 200 &&
               Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(status, 401) << which;
    }
}

TEST_F(ClusterTest, AScoreTakenByOneInstanceRanksOnAllWithinTheCopysLife) {
    Player first = Register(1, "Tora");
    Player second = Register(2, "Kuro");
    ASSERT_EQ(Call(1, "/v1/events",
                   {{"eventKey", "BestScore_World"}, {"attributes", {{"Score", 500}}}},
                   first.token)["status"],
              200);
    const json top = {{"leaderboardShortCode", "BestScore_World"}, {"entryCount", 2}};
    // Every instance holds a copy of the board from here on.
    for (int which = 1; which <= kInstances; ++which)
        EXPECT_EQ(Call(which, "/v1/leaderboards/social", top, second.token)["status"], 200);

    ASSERT_EQ(Call(2, "/v1/events",
                   {{"eventKey", "BestScore_World"}, {"attributes", {{"Score", 900}}}},
                   second.token)["status"],
              200);
    for (int which = 1; which <= kInstances; ++which) {
        // The copy's life is a second; a few more allow for a machine under load.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        json data;
        do {
            data = Call(which, "/v1/leaderboards/social", top, first.token)["data"];
            if (data.size() == 2 && data[0]["userId"] == second.userId) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (Clock::now() < deadline);
        ASSERT_EQ(data.size(), 2u) << which;
        EXPECT_EQ(data[0]["userId"], second.userId) << which;
        EXPECT_EQ(data[0]["rank"], 1) << which;
        EXPECT_EQ(data[1]["userId"], first.userId) << which;
        EXPECT_EQ(data[1]["rank"], 2) << which;
    }
}

TEST_F(ClusterTest, SignInLimitsCountEachClientBehindTheProxyNotTheProxy) {
    // Loopback routes all of 127/8, so a stranger and the owner can come from addresses of
    // their own; the instances see only the proxy's, and must believe its X-Forwarded-For.
    Register(0, "Sora");
    auto authenticate = [&](const std::string& from, const std::string& password) {
        RawConnection c(proxyPort_, from);
        const std::string body = json{{"userName", "device-Sora"}, {"password", password}}.dump();
        c.Send("POST /v1/accounts/authenticate HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        return c.ReadReply().status;
    };
    // Each instance counts on its own: a few wrong guesses on each, then the stranger waits.
    int slowed = 0;
    for (int i = 0; i < 20; ++i) {
        const int status = authenticate("127.0.0.2", "a-wrong-guess-0123456789");
        ASSERT_TRUE(status == 401 || status == 429) << status;
        slowed += status == 429;
    }
    EXPECT_GE(slowed, 5);
    EXPECT_EQ(authenticate("127.0.0.3", "secret-of-Sora-0123456789abcdef"), 200);
}

TEST_F(ClusterTest, RestartingEachInstanceInTurnUnderLoadFailsNoRequest) {
    constexpr int kClients = 8;
    std::vector<Player> players;
    for (int i = 0; i < kClients; ++i)
        players.push_back(Register(0, "Load" + std::to_string(i)));
    std::atomic<bool> stop{false};
    std::atomic<int64_t> answered{0}, failed{0};
    std::vector<int> lastGold(kClients, -1);
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            httplib::Client http(Url(0));
            http.set_keep_alive(true);
            const json around = {{"leaderboardShortCode", "BestScore_World"}, {"entryCount", 5}};
            for (int n = 0; !stop; ++n) {
                auto res = n % 2 == 0
                               ? Post(http, "/v1/events", UserData(n), players[i].token)
                               : Post(http, "/v1/leaderboards/around", around, players[i].token);
                if (res && res->status == 200) {
                    ++answered;
                    if (n % 2 == 0) lastGold[i] = n;
                } else {
                    ++failed;
                    ADD_FAILURE() << "client " << i << ": "
                                  << (res ? std::to_string(res->status) + " " + res->body
                                          : httplib::to_string(res.error()));
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (int which = 1; which <= kInstances; ++which)
        EXPECT_EQ(Cluster("roll " + std::to_string(which)), 0) << which;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    stop = true;
    for (auto& c : clients)
        c.join();
    EXPECT_EQ(failed, 0);
    EXPECT_GT(answered, 100);
    // Every acknowledged write is there, whichever instance took it.
    for (int i = 0; i < kClients; ++i) {
        json r =
            Call(1 + i % kInstances, "/v1/events", {{"eventKey", "GetUserData"}}, players[i].token);
        EXPECT_EQ(r["scriptData"]["User_Data"]["Gold"], lastGold[i]) << i;
    }
}

} // namespace
} // namespace pawvane::server::testing

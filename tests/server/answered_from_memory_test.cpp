// Requests answered from memory run on the event loops, so they are answered while every handler
// thread waits on the database; a request whose session must be checked again waits its turn on
// the pool like any other.
#include "api_router.h"
#include "http_server.h"
#include "test_database.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace pawvane::server::testing {
namespace {

using namespace std::chrono_literals;

// Holds every write transaction until opened, counting those it holds. Writes queued to the
// database's own thread (WriteLater) pass, failing when told to.
class GatedDatabase final : public SqlDatabase {
public:
    explicit GatedDatabase(SqlDatabase& inner) : inner_(inner) {}
    void Transaction(TxKind kind, const std::function<void(SqlSession&)>& work) override {
        if (kind == TxKind::Write) {
            std::unique_lock lock(mutex_);
            ++held_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return open_; });
            --held_;
        }
        inner_.Transaction(kind, work);
    }
    void WriteLater(std::function<void(SqlSession&)> work,
                    std::function<void(std::exception_ptr)> done) override {
        if (failWrites) work = [](SqlSession&) { throw SqlError("the disk is gone"); };
        inner_.WriteLater(std::move(work), std::move(done));
    }
    bool WritesLater() const override { return inner_.WritesLater(); }
    std::string_view Engine() const override { return inner_.Engine(); }
    std::atomic<bool> failWrites{false};
    void SetOpen(bool open) {
        std::lock_guard lock(mutex_);
        open_ = open;
        changed_.notify_all();
    }
    bool WaitUntilHeld(int writers) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return held_ == writers; });
    }

private:
    SqlDatabase& inner_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int held_ = 0;
};

struct Reply {
    int status = 0; // 0: no answer in time
    nlohmann::json json;
};

class AnsweredFromMemoryTest : public ::testing::Test {
protected:
    static constexpr int kHandlers = 2;

    void SetUp() override {
        ASSERT_TRUE(database_.available()) << database_.skipReason();
        ServerSettings settings;
        settings.authPerAddressPerMinute = 0;
        settings.authPerAccountPerMinute = 0;
        settings.scoreCheck.keepUnverified = true; // bare scores fill the board
        router_ = std::make_unique<ApiRouter>(gate_, settings, [this] { return nowMs_.load(); });
        HttpServerOptions options;
        options.port = 0;
        options.ioThreads = 1;
        options.threads = kHandlers;
        options.logRequests = false;
        http_ = std::make_unique<HttpServer>(*router_, options);
        port_ = http_->Bind();
        serving_ = std::thread([this] { http_->Run(); });
    }
    void TearDown() override {
        gate_.SetOpen(true);
        if (http_) http_->Stop();
        if (serving_.joinable()) serving_.join();
    }

    Reply Call(const std::string& path, const nlohmann::json& body, const std::string& token = {},
               std::chrono::milliseconds within = 10s) {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(within);
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto r = path == "/v1/health" ? client.Get(path, headers)
                                      : client.Post(path, headers, body.dump(), "application/json");
        if (!r) return {};
        return {r->status, nlohmann::json::parse(r->body)};
    }
    std::string Register(const std::string& name) {
        Reply r =
            Call("/v1/accounts/register", {{"displayName", name},
                                           {"userName", name},
                                           {"password", "secret-of-" + name + "-0123456789"}});
        EXPECT_EQ(r.status, 200) << r.json.dump();
        return r.json.value("sessionToken", "");
    }

    static nlohmann::json SetUserData(int level) {
        return {{"eventKey", "SetUserData"},
                {"attributes",
                 {{"Level", level},
                  {"Gold", 10},
                  {"curLevelExp", 0},
                  {"Jewel", 0},
                  {"MapNum", 1},
                  {"PackageItemID", 0}}}};
    }

    TestDatabase database_{"sqlite"};
    GatedDatabase gate_{database_.db()};
    std::atomic<int64_t> nowMs_{1'800'000'000'000};
    std::unique_ptr<ApiRouter> router_;
    std::unique_ptr<HttpServer> http_;
    std::thread serving_;
    int port_ = 0;
};

TEST_F(AnsweredFromMemoryTest, CheapRequestsAreAnsweredWhileEveryHandlerWaits) {
    const std::string token = Register("mira");
    const nlohmann::json score = {{"eventKey", "BS"},
                                  {"attributes", {{"Score", 420}, {"Country", "KR"}}}};
    ASSERT_EQ(Call("/v1/events", score, token).status, 200);
    const nlohmann::json entries = {{"leaderboards", {"BS"}}};
    // Read once on the pool: the board's first copy, the player's name and the session cached.
    ASSERT_EQ(Call("/v1/leaderboards/entries", entries, token).status, 200);

    gate_.SetOpen(false);
    std::vector<std::future<Reply>> writers;
    for (int i = 0; i < kHandlers; ++i)
        writers.push_back(std::async(std::launch::async, [this, i] {
            return Call("/v1/accounts/register", {{"displayName", "w"},
                                                  {"userName", "writer" + std::to_string(i)},
                                                  {"password", "secret-of-a-writer-0123456789"}});
        }));
    ASSERT_TRUE(gate_.WaitUntilHeld(kHandlers)) << "every handler thread waits on a write";

    Reply health = Call("/v1/health", {}, {}, 2s);
    EXPECT_EQ(health.status, 200);
    Reply page = Call("/v1/leaderboards/entries", entries, token, 2s);
    ASSERT_EQ(page.status, 200) << page.json.dump();
    EXPECT_EQ(page.json["entries"]["BS"][0]["Score"], 420);
    EXPECT_EQ(Call("/v1/leaderboards/nothing", {}, token, 2s).status, 404);
    // A cloud-save write is handed to the database's own thread and answered from there.
    EXPECT_EQ(Call("/v1/events", SetUserData(7), token, 2s).status, 200);

    // Due for its recheck, the session goes to the database, so to the pool, and waits there.
    nowMs_ += 6'000;
    auto recheck = std::async(std::launch::async,
                              [&] { return Call("/v1/leaderboards/entries", entries, token); });
    EXPECT_EQ(recheck.wait_for(300ms), std::future_status::timeout);
    gate_.SetOpen(true);
    EXPECT_EQ(recheck.get().status, 200);
    for (auto& w : writers)
        EXPECT_EQ(w.get().status, 200);
    Reply saved = Call("/v1/events", {{"eventKey", "GetUserData"}}, token);
    EXPECT_EQ(saved.json["scriptData"]["User_Data"]["Level"], 7) << saved.json.dump();
}

TEST_F(AnsweredFromMemoryTest, OnlyRoutesThatNeverWaitAreTriedOnTheLoop) {
    const std::string token = Register("ossi");
    auto request = [&](const std::string& path, const std::string& body) {
        return ApiRequest{path == "/v1/health" ? "GET" : "POST", path, body, "Bearer " + token,
                          "127.0.0.1"};
    };
    // A token the games service has not seen is looked up in the database; one that cannot be
    // a token at all is refused from memory.
    ApiRequest board = request("/v1/games/scores/top", R"({"leaderboardId":"x"})");
    EXPECT_FALSE(router_->HandleWithoutWaiting(board));
    board.authorization = "Bearer not-a-token";
    auto refused = router_->HandleWithoutWaiting(board);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->status, 401);

    EXPECT_TRUE(router_->HandleWithoutWaiting(request("/v1/health", "")).has_value());
    EXPECT_FALSE(router_->HandleWithoutWaiting(request("/v1/accounts/signout", "{}")));

    const ApiRequest entries =
        request("/v1/leaderboards/entries", R"({"leaderboards":["BestScore_World"]})");
    ASSERT_EQ(router_->Handle(entries).status,
              200); // the board's first copy, on a thread that waits
    auto warm = router_->HandleWithoutWaiting(entries);
    ASSERT_TRUE(warm.has_value());
    EXPECT_EQ(warm->status, 200) << warm->body;
    nowMs_ += 6'000;
    EXPECT_FALSE(router_->HandleWithoutWaiting(entries)) << "the session is due for its recheck";
    EXPECT_EQ(router_->Handle(entries).status, 200);
    EXPECT_TRUE(router_->HandleWithoutWaiting(entries)) << "checked again, cached again";
}

// A cloud-save write on the loop is checked there and handed over, not run: its reply stands once
// the write is stored, and a write that fails answers its error instead. The events that read
// go to the pool before they do anything.
TEST_F(AnsweredFromMemoryTest, ACloudSaveWriteIsHandedOverAndAnsweredOnceStored) {
    const std::string token = Register("lumi");
    auto event = [&](const nlohmann::json& body) {
        return ApiRequest{"POST", "/v1/events", body.dump(), "Bearer " + token, "127.0.0.1"};
    };
    const ApiRequest read = event({{"eventKey", "GetUserData"}});
    auto level = [&] {
        auto data = nlohmann::json::parse(router_->Handle(read).body)["scriptData"];
        return data.contains("User_Data") ? data["User_Data"]["Level"].get<int>() : 0;
    };
    ASSERT_EQ(level(), 0); // and the session is cached
    EXPECT_FALSE(router_->HandleWithoutWaiting(read)) << "a read waits on the pool";
    auto invalid = router_->HandleWithoutWaiting(
        event({{"eventKey", "SetUserData"}, {"attributes", {{"Level", "high"}}}}));
    ASSERT_TRUE(invalid.has_value());
    EXPECT_EQ(invalid->status, 400);
    EXPECT_FALSE(invalid->write);

    auto finish = [&](ApiResponse handedOver) {
        std::promise<ApiResponse> answer;
        router_->FinishWrite(std::move(handedOver), "/v1/events",
                             [&](ApiResponse r) { answer.set_value(std::move(r)); });
        return answer.get_future().get();
    };
    const struct {
        int level;
        bool diskFails;
        int status;
        int stored;
    } cases[] = {{9, false, 200, 9}, {12, true, 503, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto save = router_->HandleWithoutWaiting(event(SetUserData(c.level)));
        ASSERT_TRUE(save.has_value());
        ASSERT_TRUE(save->write);
        EXPECT_NE(level(), c.level) << "handed over, not run";
        gate_.failWrites = c.diskFails;
        ApiResponse answered = finish(std::move(*save));
        EXPECT_EQ(answered.status, c.status) << answered.body;
        EXPECT_EQ(level(), c.stored);
    }
}

} // namespace
} // namespace pawvane::server::testing

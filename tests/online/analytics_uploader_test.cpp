// The analytics journal's lines reaching a real local server through the uploader: in batches,
// kept and tried again later while offline or signed out, each counted once by the server even
// when the game stopped before it saw the answer, and a line the server refuses dropped without
// holding back the others.
#include "online/analytics_uploader.h"
#include "online/http_backend_client.h"
#include "online_fixture.h"
#include "platform/analytics_journal.h"

#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace pawvane::testing {
namespace {

using Json = nlohmann::json;

constexpr const char* kSecret = "5e6f708192a3b4c5d6e7f8091a2b3c4d8c1f0e7d2b3a4c5d6e7f8091a2b3c4d5";

// Today in UTC, as the server counts its events.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
    return day;
}

size_t FileLineCount(const std::filesystem::path& path) {
    std::ifstream in(path);
    size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

class AnalyticsUploaderTest : public OnlineTest {
protected:
    // One start of the game: its journal, backend client and uploader over the test's folder.
    struct Game {
        Game(const std::string& url, FakeDevice& device, const std::filesystem::path& dataDir,
             std::function<double()> clock)
            : journal(dataDir), backend(HttpClientOptions{url}, &device),
              uploader(journal, backend, Options(), std::move(clock)) {}
        static AnalyticsUploader::Options Options() {
            AnalyticsUploader::Options options;
            options.batchSize = 40;
            options.firstRetrySeconds = 1;
            options.maxRetrySeconds = 8;
            return options;
        }
        // One frame's network work, as the app's systems do it.
        void Frame() {
            backend.DeliverReplies();
            uploader.Pump();
        }
        AnalyticsJournal journal;
        HttpBackendClient backend;
        AnalyticsUploader uploader;
    };

    std::unique_ptr<Game> Start() {
        return std::make_unique<Game>(url(), device_, dir_.path(), [this] { return now_; });
    }

    // Registers the device's account the first time, signs in to it after.
    void SignIn(Game& game) {
        std::optional<AccountReply> reply;
        const auto done = [&](const AccountReply& r) { reply = r; };
        if (registered_) {
            game.backend.Authenticate("device-a", kSecret, done);
        } else {
            game.backend.Register("Neko", "device-a", kSecret, done);
        }
        ASSERT_TRUE(
            PumpUntil([&] { game.backend.DeliverReplies(); }, [&] { return reply.has_value(); }));
        ASSERT_FALSE(reply->hasErrors) << reply->error;
        registered_ = true;
    }

    // Frames until the journal has nothing left to send.
    static bool SendAll(Game& game) {
        return PumpUntil([&] { game.Frame(); },
                         [&] { return game.journal.unsent() == 0 && !game.uploader.sending(); });
    }

    // The server's count of each event name today.
    Json Counts() {
        HttpRequestQueue reader(HttpClientOptions{url()}, nullptr);
        Json counts;
        bool answered = false;
        reader.Post("/v1/analytics/counts", {{"day", Today()}}, kAnalyticsReadKey,
                    [&](const Json& reply, const std::string& error) {
                        EXPECT_EQ(error, "");
                        counts = reply.value("counts", Json::object());
                        answered = true;
                    });
        EXPECT_TRUE(PumpUntil([&] { reader.DeliverReplies(); }, [&] { return answered; }));
        return counts;
    }

    double now_ = 100;
    TempDir dir_;
    bool registered_ = false;
};

TEST_F(AnalyticsUploaderTest, EveryLineReachesTheServerInBatchesAndLeavesTheFile) {
    auto game = Start();
    SignIn(*game);
    for (int i = 0; i < 100; ++i)
        game->journal.LogEvent(i % 4 ? "GameStart" : "GoToLobby", "");
    game->journal.LogEvent("UserLevelUp_7", "");
    ASSERT_TRUE(SendAll(*game));
    EXPECT_EQ(Counts(), Json::parse(R"({"GameStart":75,"GoToLobby":25,"UserLevelUp_7":1})"));
    game->journal.Flush();
    EXPECT_EQ(FileLineCount(game->journal.path()), 0u);
    EXPECT_EQ(game->uploader.failures(), 0);
}

// Before the boot has signed in the lines only wait. Offline they wait too, each failed try
// doubling the wait before the next, until a try finds the way open.
TEST_F(AnalyticsUploaderTest, OfflineTheLinesWaitAndGoWhenTheServerCanTakeThem) {
    auto game = Start();
    game->journal.LogEvent("UserLogin", "");
    game->journal.LogEvent("GameStart", "");
    game->journal.Flush();
    for (int frame = 0; frame < 10; ++frame)
        game->Frame();
    EXPECT_FALSE(game->uploader.sending()) << "nothing to send with before the sign-in";
    EXPECT_EQ(game->uploader.failures(), 0);

    SignIn(*game);
    device_.networkReachable = false;
    struct Step {
        double advance;   // seconds of the clock before the frames
        int failuresThen; // failed tries after them
    };
    // Waits of 1, 2, 4, 8 and then 8 s (the most).
    const Step steps[] = {{0, 1}, {0.9, 1}, {0.2, 2}, {1.9, 2}, {0.2, 3}, {4, 4}, {8, 5}, {8, 6}};
    for (const Step& step : steps) {
        now_ += step.advance;
        for (int frame = 0; frame < 3; ++frame)
            game->Frame();
        EXPECT_EQ(game->uploader.failures(), step.failuresThen) << "at " << now_;
    }
    EXPECT_EQ(game->journal.unsent(), 2u);

    device_.networkReachable = true;
    now_ += 7.9;
    for (int frame = 0; frame < 3; ++frame)
        game->Frame();
    EXPECT_EQ(game->journal.unsent(), 2u) << "still waiting";
    now_ += 0.1;
    ASSERT_TRUE(SendAll(*game));
    EXPECT_EQ(game->uploader.failures(), 0);
    EXPECT_EQ(Counts(), Json::parse(R"({"GameStart":1,"UserLogin":1})"));
}

// The game stops after the server stored a batch and before the answer reached it: the next start
// sends the same lines again, and the server counts each once.
TEST_F(AnalyticsUploaderTest, ABatchWhoseAnswerWasLostIsCountedOnceAfterARelaunch) {
    {
        auto game = Start();
        SignIn(*game);
        for (int i = 0; i < 30; ++i)
            game->journal.LogEvent("GameStart", "");
        game->journal.Flush();
        game->Frame();
        ASSERT_TRUE(game->uploader.sending());
        ASSERT_TRUE(PumpUntil([] {}, [&] { return Counts().value("GameStart", 0) == 30; }))
            << "the server has the batch";
        // The answer is never delivered: the game is gone before its next frame.
    }
    EXPECT_EQ(FileLineCount(dir_ / AnalyticsJournal::kFileName), 30u) << "still unacknowledged";

    auto next = Start();
    EXPECT_EQ(next->journal.unsent(), 30u);
    next->journal.LogEvent("GoToLobby", "");
    SignIn(*next);
    ASSERT_TRUE(SendAll(*next));
    EXPECT_EQ(Counts(), Json::parse(R"({"GameStart":30,"GoToLobby":1})"));
}

// A batch the server refuses (here an event name it does not know) goes again line by line: the
// others arrive, the refused one is dropped and counted.
TEST_F(AnalyticsUploaderTest, ALineTheServerRefusesIsDroppedAndTheOthersArrive) {
    auto game = Start();
    SignIn(*game);
    for (const char* name : {"UserLogin", "GameStart", "NotAnEvent", "GoToLobby"})
        game->journal.LogEvent(name, "");
    game->journal.LogEvent("TutoStart", std::string(100, 'x')); // a value past the server's bound
    game->journal.LogEvent("GameStart", "");
    ASSERT_TRUE(SendAll(*game));
    EXPECT_EQ(game->uploader.refusedLines(), 2u);
    EXPECT_EQ(Counts(), Json::parse(R"({"GameStart":2,"GoToLobby":1,"UserLogin":1})"));
}

} // namespace
} // namespace pawvane::testing

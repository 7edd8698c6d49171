// The leaderboard's in-memory copy and its database reads must give the same answers: the copy
// serves boards up to a size, the database the larger ones.
#include "account_store.h"
#include "leaderboard_api.h"
#include "score_board.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace pawvane::server::testing {
namespace {

class ScoreBoardTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        database_ = std::make_unique<TestDatabase>(GetParam());
        if (!database_->available()) {
            if (RunningInCi()) FAIL() << database_->skipReason();
            GTEST_SKIP() << database_->skipReason();
        }
    }
    SqlDatabase& db() { return database_->db(); }
    std::unique_ptr<TestDatabase> database_;
};

std::string Describe(const std::vector<ScoreEntry>& entries) {
    std::string text;
    for (const auto& e : entries) {
        text += e.ownerId + ":" + e.name + ":" + std::to_string(e.score) + "#" +
                std::to_string(e.rank) + " ";
    }
    return text;
}

TEST_P(ScoreBoardTest, InMemoryAndDatabaseReadsAgreeOnOrderRanksAndTies) {
    AccountStore accounts(db());
    const int scores[] = {500, 300, 300, 900, 300, 100, 700, 700, 50, 1000, 300, 0};
    const int count = static_cast<int>(std::size(scores));
    for (int i = 0; i < count; ++i) {
        std::string id = "user" + std::to_string(10 + i);
        accounts.Create(
            {id, "device-" + id, "Cat " + std::to_string(i), std::nullopt, std::nullopt, ""}, 0);
    }
    ScoreBoard memory(db(), LeaderboardApi::BackendTables());
    ScoreBoard database(db(), LeaderboardApi::BackendTables(), 0);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(memory.Submit("B", "user" + std::to_string(10 + i), scores[i], 1, 0));
    }
    EXPECT_FALSE(database.Submit("B", "user10", 400, 1, 0)); // below the kept 500

    for (int n : {1, 3, 12, 20}) {
        EXPECT_EQ(Describe(memory.Top("B", n)), Describe(database.Top("B", n))) << n;
    }
    EXPECT_EQ(memory.Top("B", 4).at(3).rank, 3); // 1000, 900, 700, 700
    for (int i = 0; i < count; ++i) {
        const std::string id = "user" + std::to_string(10 + i);
        auto a = memory.Entry("B", id);
        auto b = database.Entry("B", id);
        ASSERT_TRUE(a && b) << id;
        EXPECT_EQ(Describe({*a}), Describe({*b}));
        for (int n : {1, 3, 4, 7}) {
            EXPECT_EQ(Describe(memory.Around("B", id, n)), Describe(database.Around("B", id, n)))
                << id << " " << n;
        }
    }
    EXPECT_FALSE(memory.Entry("B", "nobody"));
    EXPECT_TRUE(memory.Around("B", "nobody", 5).empty());

    // A new best taken by this instance shows at once; the one read from the database agrees.
    ASSERT_TRUE(memory.Submit("B", "user15", 2000, 1, 0));
    EXPECT_EQ(memory.Top("B", 1).at(0).ownerId, "user15");
    EXPECT_EQ(Describe(memory.Top("B", 12)), Describe(database.Top("B", 12)));
}

INSTANTIATE_TEST_SUITE_P(Db, ScoreBoardTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& p) { return p.param; });

} // namespace
} // namespace pawvane::server::testing

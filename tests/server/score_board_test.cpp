// The leaderboard's in-memory copy and its database reads must give the same answers: the copy
// serves boards up to a size, the database the larger ones.
#include "account_store.h"
#include "leaderboard_api.h"
#include "score_board.h"
#include "test_database.h"

#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace pawvane::server::testing {
namespace {

// Counts the rows read through it, by the thread that read them.
class CountingDatabase final : public SqlDatabase {
public:
    explicit CountingDatabase(SqlDatabase& inner) : inner_(inner) {}
    void Transaction(TxKind kind, const std::function<void(SqlSession&)>& work) override {
        inner_.Transaction(kind, [&](SqlSession& s) {
            Counting counting(s, *this);
            work(counting);
        });
    }
    std::string_view Engine() const override { return inner_.Engine(); }
    int64_t RowsReadHere() {
        std::lock_guard lock(mutex_);
        return rows_[std::this_thread::get_id()];
    }
    int64_t RowsRead() {
        std::lock_guard lock(mutex_);
        int64_t all = 0;
        for (const auto& [thread, rows] : rows_)
            all += rows;
        return all;
    }

private:
    class Counting final : public SqlSession {
    public:
        Counting(SqlSession& inner, CountingDatabase& owner) : inner_(inner), owner_(owner) {}
        SqlResult Exec(std::string_view sql, std::span<const SqlParam> params) override {
            SqlResult r = inner_.Exec(sql, params);
            std::lock_guard lock(owner_.mutex_);
            owner_.rows_[std::this_thread::get_id()] += static_cast<int64_t>(r.rows.size());
            return r;
        }

    private:
        SqlSession& inner_;
        CountingDatabase& owner_;
    };

    SqlDatabase& inner_;
    std::mutex mutex_;
    std::map<std::thread::id, int64_t> rows_;
};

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
    memory.Top("B", 1); // the first read of a board asks for its copy
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(memory.Submit("B", "user" + std::to_string(10 + i), scores[i], 1, 0));
    }
    EXPECT_FALSE(database.Submit("B", "user10", 400, 1, 0)); // below the kept 500
    memory.Refresh();
    database.Refresh();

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

TEST_P(ScoreBoardTest, ReadsNeverWaitForTheWholeBoardAndItsCopyReadsOnlyChanges) {
    constexpr int kEntries = 2000;
    auto owner = [](int i) { return "owner" + std::to_string(10000 + i); };
    // Scores straight into the table, written over a stretch of time like a day of play.
    db().Transaction(TxKind::Write, [&](SqlSession& s) {
        for (int i = 0; i < kEntries; ++i) {
            s.Exec("INSERT INTO accounts (user_id, user_name, display_name, created_at)"
                   " VALUES ($1, $1, 'Cat', 0)",
                   {owner(i)});
            s.Exec("INSERT INTO scores (board, owner_id, score, level, updated_at)"
                   " VALUES ('B', $1, $2, 1, $3)",
                   {owner(i), int64_t{i} * 10, int64_t{1000} + i});
        }
    });
    CountingDatabase counting(db());
    ScoreBoard board(counting, LeaderboardApi::BackendTables());
    EXPECT_EQ(board.Top("B", 10).at(0).ownerId, owner(kEntries - 1));
    EXPECT_EQ(board.Around("B", owner(5), 5).size(), 5u);
    EXPECT_EQ(board.Entry("B", owner(7))->rank, kEntries - 7);
    // Whatever the refresh thread does meanwhile, a request reads its page, never the board.
    EXPECT_LT(counting.RowsReadHere(), 100);

    board.Refresh(); // the copy is there once this returns
    const int64_t read = counting.RowsRead();
    EXPECT_GE(read, kEntries);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(board.Submit("B", owner(i), 1000000 + i, 1, 3000 + i));
    EXPECT_EQ(board.Top("B", 1).at(0).ownerId, owner(4)); // at once, from the copy
    // Another instance's new best reaches the copy with the next look for changes.
    db().Transaction(TxKind::Write, [&](SqlSession& s) {
        s.Exec("UPDATE scores SET score = 2000000, updated_at = 3010 WHERE owner_id = $1",
               {owner(9)});
    });
    board.Refresh();
    board.Refresh();
    EXPECT_EQ(board.Top("B", 1).at(0).ownerId, owner(9));
    EXPECT_LT(counting.RowsRead() - read, 100);
}

INSTANTIATE_TEST_SUITE_P(Db, ScoreBoardTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& p) { return p.param; });

} // namespace
} // namespace pawvane::server::testing

// The SQLite writer's group commit: what each write is answered, measured against what is stored.
#include "secure_token.h"
#include "sqlite_database.h"
#include "sqlite_group_commit.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include <gtest/gtest.h>

namespace pawvane::server {
namespace {

using namespace std::chrono_literals;

// A database file of its own in a temporary folder, removed afterwards.
class SqliteGroupCommitTest : public ::testing::Test {
protected:
    SqliteGroupCommitTest()
        : dir_(std::filesystem::temp_directory_path() / ("pawvane-group-" + RandomId())) {
        std::filesystem::create_directories(dir_);
    }
    ~SqliteGroupCommitTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::filesystem::path path() const { return dir_ / "g.db"; }

    // The keys of table t, read on a connection of their own.
    std::set<int64_t> StoredKeys() const {
        SqliteConnection reader(path(), "full");
        std::set<int64_t> keys;
        for (const auto& row : reader.Exec("SELECT k FROM t").rows)
            keys.insert(CellInt(row[0]));
        return keys;
    }

    static void Insert(SqlSession& s, int64_t key) {
        s.Exec("INSERT INTO t (k) VALUES ($1)", {key});
    }

private:
    std::filesystem::path dir_;
};

TEST_F(SqliteGroupCommitTest, AFailingWriteChangesNothingAndTheOthersOfItsBatchCommit) {
    SqliteDatabase db({path(), "full", 4});
    db.Transaction(TxKind::Write,
                   [](SqlSession& s) { s.Exec("CREATE TABLE t (k INTEGER PRIMARY KEY)"); });
    constexpr int kThreads = 16;
    constexpr int kWrites = 50;
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < kWrites; ++n) {
                const int64_t key = t * 1000 + n;
                try {
                    db.Transaction(TxKind::Write, [&](SqlSession& s) {
                        Insert(s, key);
                        if (n % 5 == 0) throw std::runtime_error("refused after its insert");
                    });
                } catch (const std::runtime_error&) {
                    ++failed;
                }
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failed, kThreads * kWrites / 5);
    db.Transaction(TxKind::Read, [&](SqlSession& s) {
        EXPECT_EQ(CellInt(s.Exec("SELECT COUNT(*) FROM t").rows[0][0]), kThreads * kWrites * 4 / 5);
        EXPECT_EQ(CellInt(s.Exec("SELECT COUNT(*) FROM t WHERE k % 5 = 0").rows[0][0]), 0);
    });
}

// SQLite keeps the log beside the file a symbolic link leads to; flushing a log of the link's own
// name would fail every write.
TEST_F(SqliteGroupCommitTest, ADatabaseOpenedThroughASymbolicLinkTakesWrites) {
    const auto real = path().parent_path() / "real";
    std::filesystem::create_directories(real);
    std::filesystem::create_symlink(real / "g.db", path());
    SqliteDatabase db({path(), "full", 1});
    db.Transaction(TxKind::Write, [](SqlSession& s) {
        s.Exec("CREATE TABLE t (k INTEGER PRIMARY KEY)");
        Insert(s, 1);
    });
    db.Transaction(TxKind::Read, [](SqlSession& s) {
        EXPECT_EQ(CellInt(s.Exec("SELECT COUNT(*) FROM t").rows[0][0]), 1);
    });
    EXPECT_TRUE(std::filesystem::exists(real / "g.db-wal"));
}

// A deferred foreign key is checked by COMMIT itself, so a write that breaks one makes its whole
// batch fail at the commit: every write of that batch must hear so, and none of them be stored.
TEST_F(SqliteGroupCommitTest, WhenABatchFailsToCommitNoneOfItsWritesIsAcknowledged) {
    SqliteConnection writer(path(), "full");
    writer.Run("PRAGMA foreign_keys=ON");
    writer.Run("CREATE TABLE t (k INTEGER PRIMARY KEY)");
    writer.Run("CREATE TABLE parent (k INTEGER PRIMARY KEY)");
    writer.Run("CREATE TABLE child (k INTEGER PRIMARY KEY,"
               " parent INTEGER REFERENCES parent (k) DEFERRABLE INITIALLY DEFERRED)");
    SqliteGroupCommit commits(writer, {});

    // The first write holds the writer until the others are queued behind it, so that they
    // make one batch together with the writes that break the key.
    std::promise<void> release;
    std::thread holder([&] {
        commits.Write([&](SqlSession& s) {
            release.get_future().wait();
            Insert(s, 0);
        });
    });
    std::this_thread::sleep_for(50ms);
    constexpr int kWriters = 12;
    std::vector<int> outcome(kWriters, -1); // 1 acknowledged, 0 failed
    std::vector<std::thread> writers;
    for (int i = 1; i <= kWriters; ++i) {
        writers.emplace_back([&, i] {
            try {
                commits.Write([&](SqlSession& s) {
                    Insert(s, i);
                    if (i % 4 == 0) s.Exec("INSERT INTO child (k, parent) VALUES ($1, 999)", {i});
                });
                outcome[i - 1] = 1;
            } catch (const SqlError&) {
                outcome[i - 1] = 0;
            }
        });
    }
    std::this_thread::sleep_for(100ms);
    release.set_value();
    holder.join();
    for (auto& th : writers)
        th.join();
    commits.Write([](SqlSession& s) { Insert(s, 100); }); // the writer goes on afterwards

    const auto stored = StoredKeys();
    EXPECT_TRUE(stored.count(0));
    EXPECT_TRUE(stored.count(100));
    for (int i = 1; i <= kWriters; ++i) {
        EXPECT_EQ(outcome[i - 1], stored.count(i) ? 1 : 0) << "write " << i;
        if (i % 4 == 0) {
            EXPECT_EQ(outcome[i - 1], 0) << "write " << i;
        }
    }
}

// The log flush, held back until the test lets it go, or made to fail.
struct FakeLog {
    std::atomic<bool> holding{false};
    std::atomic<bool> failing{false};
    std::atomic<int> flushes{0};
    bool Flush() {
        while (holding)
            std::this_thread::sleep_for(1ms);
        ++flushes;
        return !failing;
    }
};

template <class F> bool Within(std::chrono::milliseconds limit, F done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST_F(SqliteGroupCommitTest, WritesAndReadsAreAnsweredOnlyOnceTheFlushAfterTheirCommitIsDone) {
    SqliteConnection writer(path(), "normal");
    writer.Run("CREATE TABLE t (k INTEGER PRIMARY KEY)");
    FakeLog log;
    SqliteGroupCommit commits(writer, [&] { return log.Flush(); });

    log.holding = true;
    std::atomic<bool> firstAnswered{false}, secondRan{false}, secondAnswered{false};
    std::atomic<bool> readAnswered{false};
    std::thread first([&] {
        commits.Write([](SqlSession& s) { Insert(s, 1); });
        firstAnswered = true;
    });
    EXPECT_TRUE(Within(2000ms, [&] { return StoredKeys().count(1) == 1; })); // committed
    std::thread reader([&] {
        commits.AwaitDurable(); // as a reader that may have seen key 1
        readAnswered = true;
    });
    // The writer is not held by the flush: the next batch runs meanwhile.
    std::thread second([&] {
        commits.Write([&](SqlSession& s) {
            Insert(s, 2);
            secondRan = true;
        });
        secondAnswered = true;
    });
    EXPECT_TRUE(Within(2000ms, [&] { return secondRan.load(); }));
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(firstAnswered);
    EXPECT_FALSE(secondAnswered);
    EXPECT_FALSE(readAnswered);

    log.holding = false;
    first.join();
    second.join();
    reader.join();
    EXPECT_TRUE(firstAnswered && secondAnswered && readAnswered);
    EXPECT_GE(log.flushes, 1);
    EXPECT_EQ(StoredKeys(), (std::set<int64_t>{1, 2}));
}

// A write queued without a waiting thread (an event loop's) is answered like a waited one: after
// the flush that follows its commit, with what it threw, and with nothing kept of a failed one.
TEST_F(SqliteGroupCommitTest, AWriteNobodyWaitsForIsAnsweredOnlyOnceItsFlushIsDone) {
    SqliteConnection writer(path(), "normal");
    writer.Run("CREATE TABLE t (k INTEGER PRIMARY KEY)");
    FakeLog log;
    SqliteGroupCommit commits(writer, [&] { return log.Flush(); });

    struct Answer {
        std::promise<std::exception_ptr> promise;
        std::future<std::exception_ptr> future = promise.get_future();
    };
    Answer kept, refused;
    log.holding = true;
    commits.WriteLater([](SqlSession& s) { Insert(s, 1); },
                       [&](std::exception_ptr e) { kept.promise.set_value(e); });
    commits.WriteLater(
        [](SqlSession& s) {
            Insert(s, 2);
            throw std::runtime_error("refused after its insert");
        },
        [&](std::exception_ptr e) { refused.promise.set_value(e); });
    EXPECT_TRUE(Within(2000ms, [&] { return StoredKeys().count(1) == 1; })); // committed
    EXPECT_EQ(kept.future.wait_for(50ms), std::future_status::timeout)
        << "answered before its flush";
    EXPECT_EQ(refused.future.wait_for(0ms), std::future_status::timeout);

    log.holding = false;
    EXPECT_EQ(kept.future.get(), nullptr);
    const std::exception_ptr error = refused.future.get();
    ASSERT_NE(error, nullptr);
    EXPECT_THROW(std::rethrow_exception(error), std::runtime_error);
    EXPECT_EQ(StoredKeys(), (std::set<int64_t>{1}));

    // After a failed flush it is refused like any write, without running.
    log.failing = true;
    EXPECT_THROW(commits.Write([](SqlSession& s) { Insert(s, 3); }), SqlError);
    std::promise<std::exception_ptr> late;
    bool ran = false;
    commits.WriteLater(
        [&](SqlSession& s) {
            ran = true;
            Insert(s, 4);
        },
        [&](std::exception_ptr e) { late.set_value(e); });
    const std::exception_ptr lateError = late.get_future().get();
    EXPECT_THROW(std::rethrow_exception(lateError), SqlError);
    EXPECT_FALSE(ran);
}

TEST_F(SqliteGroupCommitTest, AfterAFailedFlushEveryWriteAndEveryReadThatNeedsItFails) {
    SqliteConnection writer(path(), "normal");
    writer.Run("CREATE TABLE t (k INTEGER PRIMARY KEY)");
    FakeLog log;
    SqliteGroupCommit commits(writer, [&] { return log.Flush(); });

    commits.Write([](SqlSession& s) { Insert(s, 1); });
    commits.AwaitDurable();

    log.failing = true;
    EXPECT_THROW(commits.Write([](SqlSession& s) { Insert(s, 2); }), SqlError);
    // The log may now have a gap before anything written after it: nothing more is taken...
    bool ran = false;
    EXPECT_THROW(commits.Write([&](SqlSession& s) {
        ran = true;
        Insert(s, 3);
    }),
                 SqlError);
    EXPECT_FALSE(ran);
    // ...and a reader may have seen the write whose flush failed.
    EXPECT_THROW(commits.AwaitDurable(), SqlError);
    EXPECT_EQ(StoredKeys().count(1), 1u);
    EXPECT_EQ(StoredKeys().count(3), 0u);
}

} // namespace
} // namespace pawvane::server

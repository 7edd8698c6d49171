#include "sqlite_database.h"

#include "sql_placeholders.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <sqlite3.h>

namespace pawvane::server {
namespace {

class SqliteConnection final : public SqlSession {
public:
    explicit SqliteConnection(const SqliteOptions& options) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(options.path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw SqlError("cannot open the SQLite database " + options.path.string() + ": " + why);
        }
        sqlite3_busy_timeout(db_, 10000);
        Run("PRAGMA journal_mode=WAL");
        Run(options.synchronous == "full" ? "PRAGMA synchronous=FULL"
                                          : "PRAGMA synchronous=NORMAL");
    }
    ~SqliteConnection() override {
        for (auto& [sql, stmt] : statements_)
            sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

    void Run(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string why = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw SqlError(why);
        }
    }

    SqlResult Exec(std::string_view sql, std::span<const SqlParam> params) override {
        sqlite3_stmt* stmt = Prepare(sql);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (size_t i = 0; i < params.size(); ++i)
            Bind(stmt, static_cast<int>(i) + 1, params[i]);
        SqlResult result;
        const int columns = sqlite3_column_count(stmt);
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                std::string why = sqlite3_errmsg(db_);
                sqlite3_reset(stmt);
                throw SqlError(why);
            }
            SqlRow row;
            row.reserve(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.emplace_back(std::nullopt);
                } else {
                    const auto* text = sqlite3_column_text(stmt, c);
                    int size = sqlite3_column_bytes(stmt, c);
                    row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                                 static_cast<size_t>(size)));
                }
            }
            result.rows.push_back(std::move(row));
        }
        result.affectedRows = sqlite3_changes(db_);
        sqlite3_reset(stmt);
        return result;
    }

private:
    sqlite3_stmt* Prepare(std::string_view sql) {
        std::string key(sql);
        if (auto it = statements_.find(key); it != statements_.end()) return it->second;
        std::string native = ToNumberedQuestionMarks(sql);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, native.c_str(), static_cast<int>(native.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            throw SqlError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db_));
        }
        statements_.emplace(std::move(key), stmt);
        return stmt;
    }

    static void Bind(sqlite3_stmt* stmt, int index, const SqlParam& param) {
        if (const auto* i = std::get_if<int64_t>(&param)) {
            sqlite3_bind_int64(stmt, index, *i);
        } else if (const auto* s = std::get_if<std::string>(&param)) {
            sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()),
                              SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(stmt, index);
        }
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace

struct SqliteDatabase::Impl {
    SqliteOptions options;
    std::unique_ptr<SqliteConnection> writer;

    // Checkpoints (copying the WAL back into the database file) run on a thread of their own, so
    // that no commit pays for one: the writer's automatic checkpoints are off.
    std::unique_ptr<SqliteConnection> checkpointer;
    std::thread checkpointThread;
    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    bool stopping = false;
    std::filesystem::path walPath;
    static constexpr uintmax_t kWalTruncateBytes = 64ull << 20;

    void CheckpointLoop() {
        std::unique_lock lock(checkpointMutex);
        while (!checkpointWake.wait_for(lock, std::chrono::milliseconds(200),
                                        [this] { return stopping; })) {
            lock.unlock();
            try {
                // PASSIVE copies what no reader still needs and never waits for anyone. Under a
                // steady stream of readers and writers the log then never starts over, so once it
                // is large a TRUNCATE checkpoint waits for the readers of old snapshots (briefly
                // holding writers back) and empties it.
                checkpointer->Run("PRAGMA wal_checkpoint(PASSIVE)");
                std::error_code ec;
                auto size = std::filesystem::file_size(walPath, ec);
                if (!ec && size > kWalTruncateBytes) {
                    checkpointer->Run("PRAGMA wal_checkpoint(TRUNCATE)");
                }
            } catch (const SqlError&) {
                // Busy or failed: the next round tries again; the WAL only grows meanwhile.
            }
            lock.lock();
        }
    }
    bool shared = false; // in-memory: the writer serves reads too

    // Group commit: a writer that finds no batch running runs every write waiting at that moment
    // in one transaction (each in a savepoint of its own, so one failing changes nothing of the
    // others) and one commit; the others wait for it. Under load that turns many small commits,
    // each a WAL append and in time a checkpoint, into few.
    struct PendingWrite {
        const std::function<void(SqlSession&)>* work;
        std::exception_ptr error;
        bool done = false;
    };
    std::mutex queueMutex;
    std::condition_variable batchDone;
    std::vector<PendingWrite*> queue;
    bool batchRunning = false;

    std::mutex poolMutex;
    std::condition_variable poolFree;
    std::vector<std::unique_ptr<SqliteConnection>> idle;
    int opened = 0;

    void Write(const std::function<void(SqlSession&)>& work) {
        PendingWrite me{&work, nullptr, false};
        std::unique_lock lock(queueMutex);
        queue.push_back(&me);
        while (!me.done) {
            if (batchRunning) {
                batchDone.wait(lock);
                continue;
            }
            batchRunning = true;
            std::vector<PendingWrite*> batch;
            batch.swap(queue);
            lock.unlock();
            RunBatch(batch);
            lock.lock();
            for (auto* p : batch)
                p->done = true;
            batchRunning = false;
            batchDone.notify_all();
        }
        if (me.error) std::rethrow_exception(me.error);
    }

    void RunBatch(const std::vector<PendingWrite*>& batch) {
        SqliteConnection& c = *writer;
        try {
            c.Exec("BEGIN IMMEDIATE", {});
        } catch (...) {
            for (auto* p : batch)
                p->error = std::current_exception();
            return;
        }
        const bool alone = batch.size() == 1;
        for (auto* p : batch) {
            if (!c.InTransaction()) {
                // An error ended the whole transaction: nothing of this batch is kept.
                p->error = std::make_exception_ptr(SqlError("the write transaction was lost"));
                continue;
            }
            try {
                if (!alone) c.Exec("SAVEPOINT one_write", {});
                (*p->work)(c);
                if (!alone) c.Exec("RELEASE one_write", {});
            } catch (...) {
                p->error = std::current_exception();
                if (!alone && c.InTransaction()) {
                    try {
                        c.Exec("ROLLBACK TO one_write", {});
                        c.Exec("RELEASE one_write", {});
                    } catch (const SqlError&) {
                        // Left to the check at the top of the loop.
                    }
                }
            }
        }
        std::exception_ptr failed;
        if (!c.InTransaction()) {
            failed = std::make_exception_ptr(SqlError("the write transaction was lost"));
        } else {
            try {
                c.Exec(alone && batch[0]->error ? "ROLLBACK" : "COMMIT", {});
            } catch (...) {
                failed = std::current_exception();
                try {
                    c.Exec("ROLLBACK", {});
                } catch (const SqlError&) {
                    // Nothing was open any more.
                }
            }
        }
        if (failed) {
            for (auto* p : batch) {
                if (!p->error) p->error = failed;
            }
        }
    }

    std::unique_ptr<SqliteConnection> LeaseReader() {
        std::unique_lock lock(poolMutex);
        for (;;) {
            if (!idle.empty()) {
                auto c = std::move(idle.back());
                idle.pop_back();
                return c;
            }
            if (opened < options.readConnections) {
                ++opened;
                lock.unlock();
                try {
                    return std::make_unique<SqliteConnection>(options);
                } catch (...) {
                    std::lock_guard relock(poolMutex);
                    --opened;
                    throw;
                }
            }
            poolFree.wait(lock);
        }
    }
    void ReturnReader(std::unique_ptr<SqliteConnection> c) {
        std::lock_guard lock(poolMutex);
        idle.push_back(std::move(c));
        poolFree.notify_one();
    }
};

namespace {

void RunInTransaction(SqliteConnection& c, const char* begin,
                      const std::function<void(SqlSession&)>& work) {
    c.Exec(begin, {}); // prepared once per connection, like every statement
    try {
        work(c);
        c.Exec("COMMIT", {});
    } catch (...) {
        try {
            c.Exec("ROLLBACK", {});
        } catch (const SqlError&) {
            // Nothing was open any more.
        }
        throw;
    }
}

} // namespace

SqliteDatabase::SqliteDatabase(const SqliteOptions& options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->shared = options.path == ":memory:";
    if (impl_->options.readConnections < 1) impl_->options.readConnections = 1;
    impl_->writer = std::make_unique<SqliteConnection>(options);
    if (!impl_->shared) {
        impl_->writer->Run("PRAGMA wal_autocheckpoint=0");
        impl_->checkpointer = std::make_unique<SqliteConnection>(options);
        impl_->walPath = options.path;
        impl_->walPath += "-wal";
        impl_->checkpointThread = std::thread([this] { impl_->CheckpointLoop(); });
    }
}

SqliteDatabase::~SqliteDatabase() {
    if (impl_->checkpointThread.joinable()) {
        {
            std::lock_guard lock(impl_->checkpointMutex);
            impl_->stopping = true;
        }
        impl_->checkpointWake.notify_all();
        impl_->checkpointThread.join();
    }
}

void SqliteDatabase::Transaction(TxKind kind, const std::function<void(SqlSession&)>& work) {
    if (kind == TxKind::Write || impl_->shared) {
        impl_->Write(work);
        return;
    }
    auto reader = impl_->LeaseReader();
    try {
        RunInTransaction(*reader, "BEGIN", work);
    } catch (...) {
        impl_->ReturnReader(std::move(reader));
        throw;
    }
    impl_->ReturnReader(std::move(reader));
}

} // namespace pawvane::server

#include "sqlite_database.h"

#include "connection_pool.h"
#include "no_wait.h"
#include "sqlite_connection.h"
#include "sqlite_group_commit.h"

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace pawvane::server {
namespace {

// The write-ahead log's file, flushed by the group commit instead of by SQLite. SQLite at
// synchronous=FULL does exactly this after writing a commit's frames (the log is the only file
// a commit writes; its header is flushed on each restart of the log at every setting), but while
// holding the write lock; here the writer goes on meanwhile. The file exists from the writer's
// first commit on and stays while the writer holds it open, so it is opened on the first flush.
class LogFile {
public:
    explicit LogFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~LogFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool Flush() {
        if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        return fd_ >= 0 && ::fdatasync(fd_) == 0;
    }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

bool InWalMode(SqliteConnection& c) {
    auto mode = c.Exec("PRAGMA journal_mode", {});
    return !mode.rows.empty() && CellText(mode.rows[0][0]) == "wal";
}

} // namespace

struct SqliteDatabase::Impl {
    SqliteOptions options;
    bool shared = false; // in-memory: the writer serves reads too
    std::unique_ptr<SqliteConnection> writer;
    std::unique_ptr<LogFile> log;
    std::unique_ptr<SqliteGroupCommit> commits;

    // Checkpoints (copying the WAL back into the database file) run on a thread of their own, so
    // that no commit pays for one: the writer's automatic checkpoints are off.
    std::unique_ptr<SqliteConnection> checkpointer;
    std::thread checkpointThread;
    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    bool stopping = false;
    std::filesystem::path walPath;
    static constexpr uintmax_t kWalTruncateBytes = 64ull << 20;
    static constexpr int64_t kWalRestartFrames = 4096; // 16 MiB of 4 KiB pages

    void CheckpointLoop() {
        std::unique_lock lock(checkpointMutex);
        while (!checkpointWake.wait_for(lock, std::chrono::milliseconds(200),
                                        [this] { return stopping; })) {
            lock.unlock();
            try {
                // PASSIVE copies what no reader still needs and never waits for anyone. Under a
                // steady stream of writes the log then never starts over (the writer finds new
                // frames behind each checkpoint), and a growing file costs every flush a journal
                // commit of the file system. So once the log holds many frames a RESTART
                // checkpoint, holding the writer back for the few frames since the PASSIVE one,
                // starts it over; the file keeps its size and is overwritten in place.
                auto r = checkpointer->Exec("PRAGMA wal_checkpoint(PASSIVE)", {});
                const int64_t frames = r.rows.empty() ? 0 : CellInt(r.rows[0][1]);
                if (frames > kWalRestartFrames) checkpointer->Run("PRAGMA wal_checkpoint(RESTART)");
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

    ConnectionPool<SqliteConnection> readers;

    std::unique_ptr<SqliteConnection> LeaseReader() {
        return readers.Lease(options.readConnections, [this] {
            return std::make_unique<SqliteConnection>(options.path, options.synchronous);
        });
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
        c.RollBack();
        throw;
    }
}

} // namespace

SqliteDatabase::SqliteDatabase(const SqliteOptions& options) : impl_(std::make_unique<Impl>()) {
    auto& d = *impl_;
    d.options = options;
    d.shared = options.path == ":memory:";
    if (d.options.readConnections < 1) d.options.readConnections = 1;
    // At "full" the group commit flushes the log itself, after the commit rather than inside it.
    const bool flushHere = !d.shared && options.synchronous == "full";
    d.writer = std::make_unique<SqliteConnection>(options.path,
                                                  flushHere ? "normal" : options.synchronous);
    std::function<bool()> flushLog;
    if (flushHere) {
        if (InWalMode(*d.writer)) {
            d.log = std::make_unique<LogFile>(d.writer->LogPath());
            flushLog = [&log = *d.log] { return log.Flush(); };
        } else {
            // No log to flush (the file system refused WAL): SQLite's own flushing it is.
            d.writer->Run("PRAGMA synchronous=FULL");
        }
    }
    if (!d.shared) d.writer->Run("PRAGMA wal_autocheckpoint=0");
    d.commits = std::make_unique<SqliteGroupCommit>(*d.writer, std::move(flushLog));
    if (!d.shared) {
        d.checkpointer = std::make_unique<SqliteConnection>(options.path, options.synchronous);
        d.walPath = d.writer->LogPath();
        d.checkpointThread = std::thread([this] { impl_->CheckpointLoop(); });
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
    CheckMayWait();
    if (kind == TxKind::Write || impl_->shared) {
        impl_->commits->Write(work);
        return;
    }
    auto reader = impl_->LeaseReader();
    try {
        RunInTransaction(*reader, "BEGIN", work);
    } catch (...) {
        impl_->readers.Return(std::move(reader));
        throw;
    }
    impl_->readers.Return(std::move(reader));
    // What it read may include commits not yet on the disk; it is answered once they are.
    impl_->commits->AwaitDurable();
}

void SqliteDatabase::WriteLater(std::function<void(SqlSession&)> work,
                                std::function<void(std::exception_ptr)> done) {
    impl_->commits->WriteLater(std::move(work), std::move(done));
}

} // namespace pawvane::server

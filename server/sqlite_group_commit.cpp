#include "sqlite_group_commit.h"

#include "platform/log.h"

#include <memory>

namespace pawvane::server {

// One queued write; Answer() runs once its batch is durable or failed.
struct SqliteGroupCommit::PendingWrite {
    const std::function<void(SqlSession&)>* work = nullptr;
    std::exception_ptr error;

    virtual void Answer() = 0;

protected:
    ~PendingWrite() = default;
};

// A write whose thread waits for it, on that thread's stack. Each has its own lock, so answering
// a batch wakes exactly its writers, and they do not queue for one lock on their way out.
struct SqliteGroupCommit::WaitedWrite final : PendingWrite {
    std::mutex mutex;
    std::condition_variable wake;
    bool answered = false;

    void Answer() override {
        // Woken under its lock: the waiter cannot see `answered` and go (taking the write with
        // it) before the wake-up is done.
        std::lock_guard lock(mutex);
        answered = true;
        wake.notify_one();
    }
};

// A write nobody waits for: it owns its work and its callback, and goes once answered.
struct SqliteGroupCommit::LaterWrite final : PendingWrite {
    std::function<void(SqlSession&)> ownWork;
    std::function<void(std::exception_ptr)> done;

    void Answer() override {
        std::unique_ptr<LaterWrite> me(this);
        done(error);
    }
};

namespace {

std::exception_ptr LogLost() {
    return std::make_exception_ptr(
        SqlError("the database log could not be flushed to the disk; restart the server"));
}

} // namespace

SqliteGroupCommit::SqliteGroupCommit(SqliteConnection& writer, std::function<bool()> flushLog)
    : writer_(writer), flushLog_(std::move(flushLog)) {
    if (flushLog_) flusher_ = std::thread([this] { FlusherLoop(); });
    writerThread_ = std::thread([this] { WriterLoop(); });
}

SqliteGroupCommit::~SqliteGroupCommit() {
    {
        std::lock_guard lock(mutex_);
        stopWriter_ = true;
    }
    writesWaiting_.notify_one();
    writerThread_.join();
    if (flusher_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopFlusher_ = true;
        }
        batchesWaiting_.notify_one();
        flusher_.join();
    }
}

void SqliteGroupCommit::Write(const std::function<void(SqlSession&)>& work) {
    WaitedWrite me;
    me.work = &work;
    Queue(me);
    {
        std::unique_lock lock(me.mutex);
        me.wake.wait(lock, [&] { return me.answered; });
    }
    if (me.error) std::rethrow_exception(me.error);
}

void SqliteGroupCommit::WriteLater(std::function<void(SqlSession&)> work,
                                   std::function<void(std::exception_ptr)> done) {
    auto* later = new LaterWrite;
    later->ownWork = std::move(work);
    later->done = std::move(done);
    later->work = &later->ownWork;
    Queue(*later);
}

void SqliteGroupCommit::Queue(PendingWrite& write) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(&write);
    }
    writesWaiting_.notify_one();
}

void SqliteGroupCommit::AwaitDurable() {
    // Nothing to wait for: SQLite flushes each commit before showing it, or nothing is flushed.
    if (!flushLog_) return;
    const uint64_t seen = committing_.load();
    if (durable_.load() >= seen) return;
    std::unique_lock lock(mutex_);
    durableChanged_.wait(lock, [&] { return durable_.load() >= seen || logLost_; });
    if (durable_.load() < seen) std::rethrow_exception(LogLost());
}

void SqliteGroupCommit::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        writesWaiting_.wait(lock, [this] { return stopWriter_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and every write is answered
        Batch batch;
        batch.writes.swap(queue_);
        const bool lost = logLost_;
        lock.unlock();
        if (lost) {
            for (auto* p : batch.writes)
                p->error = LogLost();
        } else {
            // Numbered before its commit can be seen, so a reader that saw it waits for it.
            batch.number = ++committing_;
            RunBatch(batch);
        }
        if (!flushLog_ || lost) {
            Answer(batch);
            lock.lock();
            continue;
        }
        lock.lock();
        toFlush_.push_back(std::move(batch));
        batchesWaiting_.notify_one();
    }
}

void SqliteGroupCommit::FlusherLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        batchesWaiting_.wait(lock, [this] { return stopFlusher_ || !toFlush_.empty(); });
        if (toFlush_.empty()) return;
        std::deque<Batch> batches;
        batches.swap(toFlush_);
        const bool lost = logLost_;
        lock.unlock();
        bool needed = false;
        for (const auto& b : batches)
            needed = needed || b.committed;
        const bool flushed = !needed || (!lost && flushLog_());
        if (!flushed && !lost) {
            PV_LOG_ERROR("the database log could not be flushed to the disk: writes fail from "
                         "now on, until the server restarts");
        }
        if (!flushed) {
            for (auto& b : batches) {
                for (auto* p : b.writes) {
                    if (!p->error) p->error = LogLost();
                }
            }
        }
        lock.lock();
        if (flushed) {
            durable_ = batches.back().number;
        } else {
            logLost_ = true;
        }
        durableChanged_.notify_all();
        lock.unlock();
        for (const auto& b : batches)
            Answer(b);
        lock.lock();
    }
}

void SqliteGroupCommit::RunBatch(Batch& batch) {
    SqliteConnection& c = writer_;
    try {
        c.Exec("BEGIN IMMEDIATE", {});
    } catch (...) {
        for (auto* p : batch.writes)
            p->error = std::current_exception();
        return;
    }
    const bool alone = batch.writes.size() == 1;
    for (auto* p : batch.writes) {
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
    } else if (alone && batch.writes[0]->error) {
        c.RollBack();
    } else {
        try {
            c.Exec("COMMIT", {});
            batch.committed = true;
        } catch (...) {
            failed = std::current_exception();
            c.RollBack();
        }
    }
    if (failed) {
        for (auto* p : batch.writes) {
            if (!p->error) p->error = failed;
        }
    }
}

void SqliteGroupCommit::Answer(const Batch& batch) {
    for (auto* p : batch.writes)
        p->Answer();
}

} // namespace pawvane::server

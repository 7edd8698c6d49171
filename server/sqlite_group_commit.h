// The writes of many request threads, run on SQLite's one writer connection with group commit.
//
// A writer thread takes every write waiting at one moment as a batch: one transaction, each write
// in a savepoint of its own (one that fails rolls back to it and changes nothing; the others still
// commit), one commit. When commits are not flushed by SQLite itself, a flusher thread then
// flushes the log (`flushLog`) and only after that answers the batch's writes, while the writer
// already runs the next batch: the time of a flush (the slow part of a commit) is shared by every
// batch that committed during it instead of holding the writer back.
//
// A write is answered successfully only once its batch committed and, when flushing, once a
// flush that began after that commit succeeded; readers wait the same way (AwaitDurable), so no
// answer shows data a crash of the machine could still take back. A failed flush leaves the log
// in an unknown state (the kernel may have dropped the pages it could not write, and recovery
// stops at the first gap), so from then on every write and every read that would need it fails
// until the process starts again and SQLite recovers the log.
#pragma once

#include "sqlite_connection.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pawvane::server {

class SqliteGroupCommit {
public:
    // `flushLog` makes every commit so far durable and says whether it could; empty when
    // `writer` flushes its commits itself (synchronous=FULL, or nothing to flush).
    SqliteGroupCommit(SqliteConnection& writer, std::function<bool()> flushLog);
    ~SqliteGroupCommit(); // answers every write still queued; every Write must have returned
    SqliteGroupCommit(const SqliteGroupCommit&) = delete;
    SqliteGroupCommit& operator=(const SqliteGroupCommit&) = delete;

    // Runs `work` in the next batch and returns once it is committed and durable; rethrows what
    // `work` threw, or SqlError when its batch could not commit or be flushed.
    void Write(const std::function<void(SqlSession&)>& work);
    // The same without waiting: queues `work` (which must own what it uses) and calls `done` on
    // the group commit's own thread once the write is committed and durable (with nullptr) or
    // failed (with what Write would have thrown). `done` must be quick and must not write.
    void WriteLater(std::function<void(SqlSession&)> work,
                    std::function<void(std::exception_ptr)> done);

    // Returns once every batch that had begun to commit before the call is durable. A reader
    // calls it after its transaction, since it may have seen any of them. Throws SqlError when
    // that can never be, after a failed flush.
    void AwaitDurable();

private:
    struct PendingWrite;
    struct WaitedWrite;
    struct LaterWrite;
    struct Batch {
        uint64_t number = 0;
        std::vector<PendingWrite*> writes;
        bool committed = false;
    };

    void Queue(PendingWrite& write);
    void WriterLoop();
    void FlusherLoop();
    void RunBatch(Batch& batch);
    static void Answer(const Batch& batch);

    SqliteConnection& writer_;
    std::function<bool()> flushLog_;

    std::mutex mutex_;
    std::condition_variable writesWaiting_;
    std::condition_variable batchesWaiting_;
    std::condition_variable durableChanged_;
    std::vector<PendingWrite*> queue_;
    std::deque<Batch> toFlush_;
    bool stopWriter_ = false;
    bool stopFlusher_ = false;
    bool logLost_ = false;

    // Batches are numbered as they begin to commit; every batch up to `durable_` is on the disk
    // (or failed and changed nothing).
    std::atomic<uint64_t> committing_{0};
    std::atomic<uint64_t> durable_{0};

    std::thread flusher_;
    std::thread writerThread_;
};

} // namespace pawvane::server

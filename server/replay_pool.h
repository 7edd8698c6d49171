// The threads that replay run journals, each with a replay worker process of its own
// (replay_worker.h): a fixed number of them and a bounded queue in front. A job that finds
// every thread busy and the queue full is refused at once, so that a burst of scores is answered
// "busy" instead of piling up work and memory without end. A replay is pure processor work in
// its worker, so one thread (and worker) per core is the natural size.
//
// Jobs are run in the order they came. Destroying the pool runs what is queued, then joins.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pawvane::server {

class ReplayPool {
public:
    // `threads` and `queue` of at least 1 (smaller values count as 1).
    ReplayPool(int threads, int queue);
    ~ReplayPool();
    ReplayPool(const ReplayPool&) = delete;
    ReplayPool& operator=(const ReplayPool&) = delete;

    // A job is told the index of the thread it runs on (0 .. threads - 1), so that what a
    // thread keeps for its jobs (a replay worker) can be found. Jobs must not throw.
    using Job = std::function<void(size_t thread)>;

    // Hands `job` to a thread of the pool; false, and `job` never runs, when every thread is
    // busy and the queue is full.
    bool TryRun(Job job);

    // Jobs running or waiting (tests and the busy answer's log read it).
    size_t load() const;

private:
    void Work(size_t thread);

    const size_t capacity_; // threads plus queue
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> threads_; // last: they stop before the rest goes
};

} // namespace pawvane::server

/*
 * Runs jobs on a fixed set of threads that share one queue, with a single mutex guarding the
 * queue, the running count and the stop flag. TryRun queues a job and wakes a thread, which runs
 * it unlocked.
 */
#include "replay_pool.h"

#include <algorithm>

namespace pawvane::server {

ReplayPool::ReplayPool(int threads, int queue)
    : capacity_(static_cast<size_t>(std::max(1, threads)) +
                static_cast<size_t>(std::max(1, queue))) {
    for (size_t i = 0; i < static_cast<size_t>(std::max(1, threads)); ++i)
        threads_.emplace_back([this, i] { Work(i); });
}

ReplayPool::~ReplayPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    threads_.clear(); // joins, after the queue has run empty
}

bool ReplayPool::TryRun(Job job) {
    {
        std::lock_guard lock(mutex_);
        // With 4 threads and a queue of 8, the thirteenth unfinished job is refused.
        if (stopping_ || running_ + queue_.size() >= capacity_) return false;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

size_t ReplayPool::load() const {
    std::lock_guard lock(mutex_);
    return running_ + queue_.size();
}

void ReplayPool::Work(size_t thread) {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and nothing left to run
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Counted under the same lock as the pop, so a job never drops out of the load between
        // queue and thread.
        ++running_;
        lock.unlock();
        job(thread);
        job = nullptr; // what the job holds goes before the next one starts
        lock.lock();
        --running_;
    }
}

} // namespace pawvane::server

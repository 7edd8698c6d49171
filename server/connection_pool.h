// The idle connections of one engine's pool, opened on demand up to a limit: a lease takes an idle
// one, opens another while fewer than the limit are out, and waits otherwise. Both engines lease
// their connections here (SQLite its readers only; its writer is the group commit's own).
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace pawvane::server {

template <class Connection> class ConnectionPool {
public:
    // `open` makes a new connection (it may throw; the slot is given back).
    template <class Open> std::unique_ptr<Connection> Lease(int limit, Open&& open) {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!idle_.empty()) {
                auto c = std::move(idle_.back());
                idle_.pop_back();
                return c;
            }
            if (opened_ < limit) {
                ++opened_;
                lock.unlock();
                try {
                    return open();
                } catch (...) {
                    std::lock_guard relock(mutex_);
                    --opened_;
                    freed_.notify_one();
                    throw;
                }
            }
            freed_.wait(lock);
        }
    }

    // A connection that is not kept (it broke) is dropped; the next lease opens a fresh one.
    void Return(std::unique_ptr<Connection> c, bool keep = true) {
        std::lock_guard lock(mutex_);
        if (keep) {
            idle_.push_back(std::move(c));
        } else {
            --opened_;
        }
        freed_.notify_one();
    }

    // A connection opened outside a lease, counted against the limit from now on.
    void Adopt(std::unique_ptr<Connection> c) {
        std::lock_guard lock(mutex_);
        ++opened_;
        idle_.push_back(std::move(c));
    }

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int opened_ = 0;
};

} // namespace pawvane::server

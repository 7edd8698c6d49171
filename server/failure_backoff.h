// Waits after wrong secrets, per key (an account as tried from one address). The first
// kFreeFailures failures in a row cost nothing; after that each one doubles the wait before the
// key may try again (1 s, 2 s, 4 s, ... at most kMaxWait), and a success ends it. The wait slows
// guessing to a crawl without a hard lock, and since the key holds the address, a stranger's
// failures never make the owner wait.
//
// Kept in this instance's memory only, bounded like RateLimiter: a key that has not failed for
// kForgetAfter starts again from nothing.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pawvane::server {

class FailureBackoff {
public:
    static constexpr int kFreeFailures = 3;
    static constexpr int64_t kFirstWaitMs = 1000;
    static constexpr int64_t kMaxWaitMs = 15 * 60 * 1000;
    static constexpr int64_t kForgetAfterMs = 60 * 60 * 1000;

    // How long `key` must still wait at `nowMs` (milliseconds of the server's clock); 0 when it
    // may try.
    int64_t WaitMs(std::string_view key, int64_t nowMs);
    void Failed(std::string_view key, int64_t nowMs);
    void Succeeded(std::string_view key);

private:
    struct Entry {
        int failures = 0;
        int64_t lastFailureMs = 0;
        int64_t retryAtMs = 0;
    };
    static constexpr size_t kMaxKeys = 100000;

    void Prune(int64_t nowMs);

    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace pawvane::server

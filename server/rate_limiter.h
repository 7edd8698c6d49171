// Token buckets per key (an address, an account): `perMinute` attempts a minute, with bursts of
// the same size. Kept in this instance's memory only, like a cache: behind a load balancer each
// instance counts on its own, so the limit a client meets is at most instances x perMinute.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pawvane::server {

class RateLimiter {
public:
    // perMinute <= 0 switches the limit off.
    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    // Takes one attempt for `key` at `nowMs` (milliseconds of a steady clock); false when the
    // key has none left.
    bool Allow(std::string_view key, int64_t nowMs);

private:
    struct Bucket {
        double tokens;
        int64_t lastMs;
    };
    static constexpr size_t kMaxKeys = 100000;

    void PruneFull(int64_t nowMs);

    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace pawvane::server

#include "rate_limiter.h"

#include <algorithm>

namespace pawvane::server {

bool RateLimiter::Allow(std::string_view key, int64_t nowMs) {
    if (perMinute_ <= 0) return true;
    const double capacity = perMinute_;
    const double perMs = capacity / 60000.0;
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(std::string(key));
    if (it == buckets_.end()) {
        if (buckets_.size() >= kMaxKeys) PruneFull(nowMs);
        it = buckets_.emplace(std::string(key), Bucket{capacity, nowMs}).first;
    }
    Bucket& b = it->second;
    if (nowMs > b.lastMs) {
        b.tokens = std::min(capacity, b.tokens + static_cast<double>(nowMs - b.lastMs) * perMs);
        b.lastMs = nowMs;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

void RateLimiter::PruneFull(int64_t nowMs) {
    // A bucket that has refilled completely holds no memory of past attempts: dropping it
    // changes nothing. Under a flood of fresh keys nothing is full, so the oldest half goes.
    const double perMs = perMinute_ / 60000.0;
    std::erase_if(buckets_, [&](const auto& entry) {
        return entry.second.tokens + static_cast<double>(nowMs - entry.second.lastMs) * perMs >=
               perMinute_;
    });
    if (buckets_.size() >= kMaxKeys) {
        int64_t cut = nowMs - 30000;
        std::erase_if(buckets_, [&](const auto& entry) { return entry.second.lastMs < cut; });
    }
    if (buckets_.size() >= kMaxKeys) buckets_.clear();
}

} // namespace pawvane::server

#include "failure_backoff.h"

#include <algorithm>

namespace pawvane::server {

int64_t FailureBackoff::WaitMs(std::string_view key, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(std::string(key));
    if (it == entries_.end()) return 0;
    return std::max<int64_t>(0, it->second.retryAtMs - nowMs);
}

void FailureBackoff::Failed(std::string_view key, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(std::string(key));
    if (it == entries_.end()) {
        if (entries_.size() >= kMaxKeys) Prune(nowMs);
        it = entries_.emplace(std::string(key), Entry{}).first;
    }
    Entry& e = it->second;
    if (nowMs - e.lastFailureMs > kForgetAfterMs) e.failures = 0;
    e.failures = std::min(e.failures + 1, 64);
    e.lastFailureMs = nowMs;
    if (e.failures >= kFreeFailures) {
        const int doublings = std::min(e.failures - kFreeFailures, 20);
        e.retryAtMs = nowMs + std::min(kMaxWaitMs, kFirstWaitMs << doublings);
    }
}

void FailureBackoff::Succeeded(std::string_view key) {
    std::lock_guard lock(mutex_);
    entries_.erase(std::string(key));
}

void FailureBackoff::Prune(int64_t nowMs) {
    // Keys whose wait is over and that failed long ago remember nothing that matters; under a
    // flood of fresh keys the ones that no longer wait go too.
    std::erase_if(entries_,
                  [&](const auto& e) { return nowMs - e.second.lastFailureMs > kForgetAfterMs; });
    if (entries_.size() >= kMaxKeys) {
        std::erase_if(entries_, [&](const auto& e) { return e.second.retryAtMs <= nowMs; });
    }
    if (entries_.size() >= kMaxKeys) entries_.clear();
}

} // namespace pawvane::server

// Limits sign-in attempts per client address, and per account as tried from one address: one
// address gets only so many tries at all, and at any one account, and after wrong secrets it
// waits longer each time (FailureBackoff). An account is never limited as such: a stranger's
// storm of wrong secrets slows the stranger, never the owner signing in from elsewhere.
#pragma once

#include "failure_backoff.h"
#include "rate_limiter.h"
#include "server_settings.h"

namespace pawvane::server {

class AttemptLimiter {
public:
    explicit AttemptLimiter(const ServerSettings& settings)
        : perAddress_(settings.authPerAddressPerMinute),
          perAccount_(settings.authPerAccountPerMinute),
          backoffOn_(settings.authPerAccountPerMinute > 0) {}

    // Throws ApiError 429 "rate_limited" when the address has no attempt left, or none left at
    // this account, or must still wait after wrong secrets for it. An empty `account` counts
    // against the address only.
    void Take(const std::string& address, const std::string& account, int64_t nowMs);
    // The attempt's secret was wrong, or it was right: what the waits are made of.
    void Failed(const std::string& address, const std::string& account, int64_t nowMs);
    void Succeeded(const std::string& address, const std::string& account);
    // Take, then `check` (true when the secret is right), then its outcome counted; returns it.
    template <class Check>
    bool Verify(const std::string& address, const std::string& account, int64_t nowMs,
                Check&& check) {
        Take(address, account, nowMs);
        const bool right = check();
        if (right) {
            Succeeded(address, account);
        } else {
            Failed(address, account, nowMs);
        }
        return right;
    }

private:
    static std::string PairKey(const std::string& address, const std::string& account);

    RateLimiter perAddress_;
    RateLimiter perAccount_; // keyed by account and address
    FailureBackoff backoff_;
    bool backoffOn_; // off with the per-account limit (load tests)
};

} // namespace pawvane::server

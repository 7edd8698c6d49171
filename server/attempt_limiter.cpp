/*
 * Passes a sign-in attempt through up to three gates in turn: the address's limit, the pair's wait
 * after wrong secrets, and the pair's limit. The first refusal throws, so later gates don't see
 * that attempt.
 */
#include "attempt_limiter.h"

#include "api_error.h"

namespace pawvane::server {

std::string AttemptLimiter::PairKey(const std::string& address, const std::string& account) {
    // Neither an address nor an account name holds a space.
    return account + " " + address;
}

void AttemptLimiter::Take(const std::string& address, const std::string& account, int64_t nowMs) {
    if (!perAddress_.Allow(address, nowMs)) {
        throw ApiError(429, "rate_limited", "too many sign-in attempts; try again in a minute");
    }
    if (account.empty()) return;
    const std::string key = PairKey(address, account);
    // Asked before the pair's limit, so an attempt refused for waiting doesn't use up one of the
    // pair's tries.
    if (const int64_t waitMs = backoff_.WaitMs(key, nowMs); waitMs > 0) {
        // Rounded up so the message never says 0 s: 1 ms left reads 1 s, 1200 ms reads 2 s.
        throw ApiError(429, "rate_limited",
                       "too many wrong secrets for this account; try again in " +
                           std::to_string((waitMs + 999) / 1000) + " s");
    }
    if (!perAccount_.Allow(key, nowMs)) {
        throw ApiError(429, "rate_limited",
                       "too many sign-in attempts for this account; try again in a minute");
    }
}

void AttemptLimiter::Failed(const std::string& address, const std::string& account, int64_t nowMs) {
    if (backoffOn_ && !account.empty()) backoff_.Failed(PairKey(address, account), nowMs);
}

void AttemptLimiter::Succeeded(const std::string& address, const std::string& account) {
    if (!account.empty()) backoff_.Succeeded(PairKey(address, account));
}

} // namespace pawvane::server

/*
 * Turns a refusal by either limiter into a 429; an attempt refused for its address is never put to
 * the account's limiter.
 */
#include "attempt_limiter.h"

#include "api_error.h"

namespace pawvane::server {

void AttemptLimiter::Take(const std::string& address, const std::string& account, int64_t nowMs) {
    if (!perAddress_.Allow(address, nowMs) ||
        (!account.empty() && !perAccount_.Allow(account, nowMs))) {
        throw ApiError(429, "rate_limited", "too many sign-in attempts; try again in a minute");
    }
}

} // namespace pawvane::server

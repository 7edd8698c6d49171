// Limits sign-in attempts twice: per client address and per account named in the attempt, so
// that neither one address trying many accounts nor many addresses trying one account get far.
#pragma once

#include "rate_limiter.h"
#include "server_settings.h"

namespace pawvane::server {

class AttemptLimiter {
public:
    explicit AttemptLimiter(const ServerSettings& settings)
        : perAddress_(settings.authPerAddressPerMinute),
          perAccount_(settings.authPerAccountPerMinute) {}

    // Throws ApiError 429 "rate_limited" when either has no attempt left. An empty `account`
    // counts against the address only.
    void Take(const std::string& address, const std::string& account, int64_t nowMs);

private:
    RateLimiter perAddress_;
    RateLimiter perAccount_;
};

} // namespace pawvane::server

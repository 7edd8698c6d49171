// Our house-ad service's views: each rewarded video a client shows is opened here first and gets
// a one-time view token; the client pays the reward only once the server has taken the token back
// at the view's end. A token works once, for the player it was opened for, within kViewSeconds;
// a replayed, forged or foreign one pays nothing and is logged. Only the token's hash is kept.
//
// Which networks have ads to give (fill) is a server setting, so that tests and operators can
// walk the game's fallback from one network to the next.
#pragma once

#include "rate_limiter.h"
#include "server_settings.h"
#include "sql_database.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pawvane::server {

class AdViews {
public:
    static constexpr std::string_view kNetworks[] = {"video", "social", "rewarded", "offerwall"};
    static constexpr int64_t kViewSeconds = 3600;

    AdViews(SqlDatabase& db, const AdSettings& settings)
        : db_(db), settings_(settings), opens_(settings.viewsPerPlayerPerMinute) {}

    struct Opened {
        bool fill = false;
        std::string token; // empty without fill
        int clipSeconds = 0;
    };
    // Throws ApiError: 400 for an unknown network, 429 past the player's views a minute.
    Opened Open(const std::string& playerId, std::string_view network, int64_t nowMs);

    enum class Redeemed { Paid, Unknown, Used, Expired };
    // Takes the token back: Paid the first time for its own player within kViewSeconds.
    Redeemed Complete(const std::string& playerId, const std::string& token, int64_t nowMs);

private:
    bool Fills(std::string_view network) const;

    SqlDatabase& db_;
    const AdSettings& settings_;
    RateLimiter opens_;
};

} // namespace pawvane::server

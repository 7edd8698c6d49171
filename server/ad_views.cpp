/*
 * A view passes through two calls: Open checks the network and the player's rate and, when the
 * network has ads, stores a row under the hash of a fresh token; Complete finds that row by the
 * same hash and marks it redeemed. The row carries the view's state between them, so the database
 * settles which completion pays. Times are milliseconds passed in by the caller, and both calls
 * need the same clock for the expiry to hold.
 */
#include "ad_views.h"

#include "api_error.h"
#include "log_text.h"
#include "platform/log.h"
#include "secure_token.h"

#include <algorithm>

namespace pawvane::server {

// Names are compared exactly, spaces included. With noFill "video,social" and network "social",
// the piece "video" differs, the rest becomes "social", and its match returns false.
bool AdViews::Fills(std::string_view network) const {
    std::string_view rest = settings_.noFill;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        if (rest.substr(0, comma) == network) return false;
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return true;
}

AdViews::Opened AdViews::Open(const std::string& playerId, std::string_view network,
                              int64_t nowMs) {
    // Checked before the limiter, so an unknown network does not count against the player, while a
    // view without fill does.
    if (std::find(std::begin(kNetworks), std::end(kNetworks), network) == std::end(kNetworks))
        throw ApiError(400, "invalid_value",
                       "\"network\" must be video, social, rewarded or offerwall");
    if (!opens_.Allow(playerId, nowMs))
        throw ApiError(429, "rate_limited", "too many ad views for this player; try again later");
    Opened opened;
    opened.clipSeconds = settings_.clipSeconds;
    if (!Fills(network)) return opened;
    opened.fill = true;
    opened.token = RandomToken();
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        // Views never taken back go when they expire, so the table holds only live ones and
        // those that paid within the hour.
        s.Exec("DELETE FROM ad_views WHERE opened_at <= $1", {nowMs - kViewSeconds * 1000});
        s.Exec("INSERT INTO ad_views (token_hash, player_id, network, opened_at)"
               " VALUES ($1, $2, $3, $4)",
               {TokenHash(opened.token), playerId, std::string(network), nowMs});
    });
    return opened;
}

AdViews::Redeemed AdViews::Complete(const std::string& playerId, const std::string& token,
                                    int64_t nowMs) {
    Redeemed result = Redeemed::Unknown;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        const std::string hash = TokenHash(token);
        auto r = s.Exec("SELECT player_id, opened_at, redeemed_at FROM ad_views"
                        " WHERE token_hash = $1",
                        {hash});
        if (r.rows.empty() || CellText(r.rows[0][0]) != playerId) return;
        // A NULL redeemed_at reads as -1, meaning not yet redeemed. This comes before the age
        // check, so a token that paid and then grew old still reports Used.
        if (CellInt(r.rows[0][2], -1) >= 0) {
            result = Redeemed::Used;
            return;
        }
        // The same bound as the delete in Open: a view opened at 1,000,000 is expired from
        // 4,600,000 on. Once a later Open has deleted the row, its token is Unknown instead.
        if (CellInt(r.rows[0][1], 0) <= nowMs - kViewSeconds * 1000) {
            result = Redeemed::Expired;
            return;
        }
        // Guarded by the row's state, so that of two racing completions one pays.
        const int64_t taken = s.Exec("UPDATE ad_views SET redeemed_at = $2"
                                     " WHERE token_hash = $1 AND redeemed_at IS NULL",
                                     {hash, nowMs})
                                  .affectedRows;
        result = taken == 1 ? Redeemed::Paid : Redeemed::Used;
    });
    if (result != Redeemed::Paid) {
        // Indexed by the value of Redeemed, so the texts must keep the enum's order.
        static constexpr const char* kWhy[] = {"paid", "unknown or another player's",
                                               "used already", "expired"};
        PV_LOG_WARN("ad view completion of %s refused: the token is %s", LogText(playerId).c_str(),
                    kWhy[static_cast<int>(result)]);
    }
    return result;
}

} // namespace pawvane::server

// The game's analytics events: the signed-in player sends them in batches, and an operator reads
// how many of each name arrived on a day (UTC).
//   record  {"events":[{"id":"<the game's id>","name":"GameStart","value":""},...]}
//           (1 to 100 events; "id" may be left out)
//           -> {"hasErrors":false,"stored":<events new to the server>,"day":<the day they
//           count for>}. An event whose id the server has stored before is not stored again:
//           the game sends a batch again when it never saw the answer.
//   counts  {"day":"2027-01-02"} with the operators' key as the bearer
//           -> {"hasErrors":false,"day":"2027-01-02","counts":{"GameStart":12,...}}
// Only the game's own event names are taken ("UserLogin", "GameStart", "GoToLobby",
// "TutoStart", "UserLevelUp_<level>", "UserBuyPackage_<package>"), with values of at most
// kMaxValue bytes; a batch with any other is refused whole (400 unknown_event), and so is one
// beyond the player's events a minute (429 rate_limited).
#pragma once

#include "rate_limiter.h"
#include "server_settings.h"
#include "sql_database.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pawvane::server {

class AnalyticsApi {
public:
    static constexpr size_t kMaxBatch = 100;
    static constexpr size_t kMaxValue = 64;
    static constexpr size_t kMaxId = 64;

    AnalyticsApi(SqlDatabase& db, const ServerSettings& settings, ClockFn clock);

    nlohmann::ordered_json Record(const std::string& userId, const nlohmann::json& body);
    // `bearer` must be the operators' key.
    nlohmann::ordered_json Counts(const std::string& bearer, const nlohmann::json& body);

    static bool IsKnownEvent(std::string_view name);

private:
    SqlDatabase& db_;
    std::string readKey_;
    ClockFn clock_;
    RateLimiter perPlayer_;
};

} // namespace pawvane::server

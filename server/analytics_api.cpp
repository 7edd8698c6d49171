/*
 * Events go in through Record and come out as totals per name through Counts, joined only by the
 * rows in analytics_events and their day text. Record checks the whole batch first, then asks the
 * limiter, and only then opens its one transaction, so a refused batch leaves no rows behind.
 * Counts is guarded by the operators' key, not by a player. Refusals in both are thrown as
 * ApiError.
 */
#include "analytics_api.h"

#include "api_error.h"
#include "request_fields.h"
#include "secure_token.h"

#include <array>
#include <ctime>
#include <optional>
#include <vector>

namespace pawvane::server {
namespace {

using Json = nlohmann::ordered_json;

// These names are matched whole, whereas the numbered ones below are matched by prefix and digits.
// A new event has to be added to one of the two lists before Record takes it.
constexpr std::array<std::string_view, 4> kPlainEvents{"UserLogin", "GameStart", "GoToLobby",
                                                       "TutoStart"};
// Names that end in a number: the prefix and the most digits the number may have.
constexpr std::array<std::pair<std::string_view, size_t>, 2> kNumberedEvents{
    {{"UserLevelUp_", 3}, {"UserBuyPackage_", 6}}};

// Leading zeros are allowed and an empty string is not: with most = 3, "007" passes, while "" and
// "1000" fail.
bool IsDecimal(std::string_view digits, size_t most) {
    if (digits.empty() || digits.size() > most) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

// "YYYY-MM-DD" of a time in milliseconds since the epoch, in UTC.
std::string DayOf(int64_t ms) {
    // Whole seconds are enough for a day: 86,400,000 ms becomes 86,400 s, which is "1970-01-02".
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
    return day;
}

// The length is tested first, which keeps the fixed positions after it in range. Only the shape is
// checked, so "2027-13-45" passes and simply matches no stored day.
bool IsDay(std::string_view day) {
    return day.size() == 10 && IsDecimal(day.substr(0, 4), 4) && day[4] == '-' &&
           IsDecimal(day.substr(5, 2), 2) && day[7] == '-' && IsDecimal(day.substr(8, 2), 2);
}

} // namespace

AnalyticsApi::AnalyticsApi(SqlDatabase& db, const ServerSettings& settings, ClockFn clock)
    : db_(db), readKey_(settings.analyticsReadKey), clock_(std::move(clock)),
      perPlayer_(settings.analyticsPerPlayerPerMinute) {}

bool AnalyticsApi::IsKnownEvent(std::string_view name) {
    for (std::string_view plain : kPlainEvents)
        if (name == plain) return true;
    // "UserLevelUp_12" leaves "12" after the prefix and is known; "UserLevelUp_" leaves nothing
    // and is not.
    for (const auto& [prefix, digits] : kNumberedEvents)
        if (name.starts_with(prefix) && IsDecimal(name.substr(prefix.size()), digits)) return true;
    return false;
}

nlohmann::ordered_json AnalyticsApi::Record(const std::string& userId, const nlohmann::json& body) {
    static const nlohmann::json kNone;
    // A missing list becomes JSON null, which fails the array test below and gets the same 400 as
    // a wrong type. The contains test is needed because [] on a const object must not be given an
    // absent key.
    const nlohmann::json& list = body.contains("events") ? body["events"] : kNone;
    if (!list.is_array() || list.empty() || list.size() > kMaxBatch) {
        throw ApiError(400, "bad_request",
                       "\"events\" must be a list of 1 to " + std::to_string(kMaxBatch) +
                           " events");
    }
    struct Event {
        std::string name, value;
        std::optional<std::string> id;
    };
    std::vector<Event> events;
    events.reserve(list.size());
    for (const auto& e : list) {
        if (!e.is_object()) throw ApiError(400, "bad_request", "an event must be an object");
        Event event{RequiredString(e, "name", 64), RequiredString(e, "value", kMaxValue, true),
                    OptionalString(e, "id", kMaxId)};
        if (!IsKnownEvent(event.name)) {
            throw ApiError(400, "unknown_event",
                           "there is no analytics event \"" + event.name + "\"");
        }
        events.push_back(std::move(event));
    }
    const int64_t now = clock_();
    // The limit counts events, not requests: a batch of 30 asks the limiter 30 times, and one
    // refusal turns the whole batch away.
    for (size_t i = 0; i < events.size(); ++i) {
        if (!perPlayer_.Allow(userId, now)) {
            throw ApiError(429, "rate_limited", "too many analytics events; try again in a minute");
        }
    }
    // Worked out once from the same reading of the clock as created_at, so a batch sent around
    // midnight falls on one day.
    const std::string day = DayOf(now);
    int64_t stored = 0;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        // Reset inside the callback, so the total covers one run of it even if the callback is run
        // again.
        stored = 0;
        for (const Event& e : events) {
            // An id stored before is an event sent again: it was counted the first time.
            stored += s.Exec("INSERT INTO analytics_events"
                             " (user_id, name, value, day, created_at, event_id)"
                             " VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (event_id) DO NOTHING",
                             {userId, e.name, e.value, day, now / 1000,
                              e.id ? SqlParam(*e.id) : SqlParam(nullptr)})
                          .affectedRows;
        }
    });
    Json reply;
    reply["hasErrors"] = false;
    reply["stored"] = stored;
    reply["day"] = day;
    return reply;
}

nlohmann::ordered_json AnalyticsApi::Counts(const std::string& bearer, const nlohmann::json& body) {
    // The empty test comes first because an unset key would otherwise equal an empty bearer; with
    // no key configured, the counts are closed to everyone. The comparison takes constant time so
    // that its duration does not tell how much of a guess was right.
    if (readKey_.empty() || !ConstantTimeEquals(bearer, readKey_)) {
        throw ApiError(401, "not_signed_in", "the analytics counts need the operators' key");
    }
    const std::string day = RequiredString(body, "day", 10);
    if (!IsDay(day)) throw ApiError(400, "bad_request", "\"day\" must be YYYY-MM-DD");
    // Made an object up front, so a day without events replies {} and not null. Names that did not
    // occur that day are absent, not listed with 0.
    Json counts = Json::object();
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec("SELECT name, COUNT(*) FROM analytics_events WHERE day = $1"
                        " GROUP BY name ORDER BY name",
                        {day});
        for (const auto& row : r.rows)
            counts[CellText(row[0])] = CellInt(row[1]);
    });
    Json reply;
    reply["hasErrors"] = false;
    reply["day"] = day;
    reply["counts"] = std::move(counts);
    return reply;
}

} // namespace pawvane::server

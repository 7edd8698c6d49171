/*
 * Turns each backend call into a JSON post on one HttpRequestQueue and reads the JSON answer back
 * into a typed reply. The account calls share Account, whose reply reader stores the session
 * token; the other requests hand that token to PostSignedIn, so one of the account calls has to
 * succeed first. Readers are lenient: a missing or mistyped member leaves a default in the reply
 * rather than turning it into an error.
 */
#include "http_backend_client.h"

#include "json_scalar.h"

namespace pawvane {
namespace {

// A missing member and a value that JsonScalarText gives no text for both come back as an empty
// string, so callers cannot tell the two apart.
std::string Text(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? std::string() : JsonScalarText(*it).value_or(std::string());
}

// A ranking entry of the reply; members of the wrong type read as empty or 0.
RankingEntry RankingEntryOf(const nlohmann::json& e) {
    // The fields are filled by position, so this order must follow the declaration of
    // RankingEntry. The cats start empty and are added below.
    RankingEntry entry{Text(e, "userId"),         Text(e, "userName"),
                       JsonMember(e, "rank", 0),  JsonMember(e, "Score", 0),
                       JsonMember(e, "level", 0), {}};
    if (auto cats = e.find("cats"); cats != e.end() && cats->is_array()) {
        // Elements that are not objects are skipped, while an object without a catId is still
        // kept, with id -1 and its level. For example [{"catId":3,"level":2}, 7, {"level":5}]
        // gives the pairs (3, 2) and (-1, 5).
        for (const auto& c : *cats)
            if (c.is_object())
                entry.cats.push_back({JsonMember(c, "catId", -1), JsonMember(c, "level", 0)});
    }
    return entry;
}

} // namespace

HttpBackendClient::HttpBackendClient(HttpClientOptions options, const Device* device)
    : queue_(std::move(options), device) {}

// Shared by the three calls that can start a session. It uses Post, not PostSignedIn, because
// these requests must go out while the session token is still empty.
void HttpBackendClient::Account(const char* path, nlohmann::json body, AccountCallback done) {
    queue_.Post(path, std::move(body), sessionToken_,
                HttpRequestQueue::Answer<AccountReply>(
                    std::move(done), [this](const nlohmann::json& reply, AccountReply& out) {
                        out.userId = Text(reply, "userId");
                        out.displayName = Text(reply, "displayName");
                        std::string token = Text(reply, "sessionToken");
                        // The token is replaced only by a non-empty one, so an answer without a
                        // token leaves an earlier session in force and signedIn() does not fall
                        // back to false.
                        if (!token.empty()) sessionToken_ = std::move(token);
                    }));
}

void HttpBackendClient::Register(const std::string& displayName, const std::string& userName,
                                 const std::string& password, AccountCallback done) {
    Account("/v1/accounts/register",
            {{"displayName", displayName}, {"userName", userName}, {"password", password}},
            std::move(done));
}

void HttpBackendClient::Authenticate(const std::string& userName, const std::string& password,
                                     AccountCallback done) {
    Account("/v1/accounts/authenticate", {{"userName", userName}, {"password", password}},
            std::move(done));
}

void HttpBackendClient::ConnectGamesService(const std::string& code, const std::string& displayName,
                                            bool switchIfPossible, AccountCallback done) {
    Account("/v1/accounts/connect",
            {{"code", code}, {"displayName", displayName}, {"switchIfPossible", switchIfPossible}},
            std::move(done));
}

// Each attribute becomes a member named after it, so if two attributes share a name the later
// value wins.
void HttpBackendClient::SendEvent(const std::string& eventKey,
                                  std::vector<EventAttribute> attributes, EventCallback done) {
    // Starting from an explicit object makes an event without attributes send {} here; a
    // default-constructed json value would be sent as null.
    nlohmann::json attrs = nlohmann::json::object();
    for (auto& a : attributes) {
        // The visitor assigns the alternative the variant holds, so the JSON type follows the type
        // of the attribute's value.
        std::visit([&](auto&& v) { attrs[a.name] = v; }, a.value);
    }
    queue_.PostSignedIn("/v1/events", {{"eventKey", eventKey}, {"attributes", std::move(attrs)}},
                        sessionToken_,
                        HttpRequestQueue::Answer<EventReply>(
                            std::move(done), [](const nlohmann::json& reply, EventReply& out) {
                                // The reply's scriptData is left as it was constructed unless the
                                // server sends an object under that name.
                                auto it = reply.find("scriptData");
                                if (it != reply.end() && it->is_object()) out.scriptData = *it;
                            }));
}

// The text is spliced into the body without being parsed, so it must already be a valid JSON list:
// [{"a":1}] is sent as {"events":[{"a":1}]}. An empty string would make the body malformed; an
// empty batch has to be [].
void HttpBackendClient::SendAnalytics(std::string events, EventCallback done) {
    queue_.PostSignedInText("/v1/analytics/events", "{\"events\":" + events + "}", sessionToken_,
                            HttpRequestQueue::Answer<EventReply>(
                                std::move(done), [](const nlohmann::json& reply, EventReply& out) {
                                    out.scriptData = {{"stored", JsonMember(reply, "stored", 0)}};
                                }));
}

// Reads both leaderboard answers: an object under "entries", and a list of rows under "data". Each
// part is optional, and one that is absent or of another type leaves its field untouched.
void HttpBackendClient::Leaderboard(const char* path, nlohmann::json body,
                                    LeaderboardCallback done) {
    queue_.PostSignedIn(
        path, std::move(body), sessionToken_,
        HttpRequestQueue::Answer<LeaderboardReply>(
            std::move(done), [](const nlohmann::json& reply, LeaderboardReply& out) {
                if (auto it = reply.find("entries"); it != reply.end() && it->is_object()) {
                    out.entries = *it;
                }
                if (auto it = reply.find("data"); it != reply.end() && it->is_array()) {
                    for (const auto& e : *it) {
                        if (!e.is_object()) continue;
                        // The whole row goes in last, beside the four texts taken from it, so a
                        // caller can still reach members that have no field of their own.
                        out.data.push_back({Text(e, "userName"), Text(e, "userId"),
                                            Text(e, "country"), Text(e, "rank"), e});
                    }
                }
            }));
}

void HttpBackendClient::GetLeaderboardEntries(std::vector<std::string> leaderboards,
                                              LeaderboardCallback done) {
    // The vector becomes a JSON array even when it holds one name or none, so the member is a list
    // in every case.
    Leaderboard("/v1/leaderboards/entries", {{"leaderboards", std::move(leaderboards)}},
                std::move(done));
}

void HttpBackendClient::GetSocialLeaderboardData(const std::string& shortCode, int entryCount,
                                                 bool dontErrorOnNotSocial,
                                                 LeaderboardCallback done) {
    Leaderboard("/v1/leaderboards/social",
                {{"leaderboardShortCode", shortCode},
                 {"entryCount", entryCount},
                 {"dontErrorOnNotSocial", dontErrorOnNotSocial}},
                std::move(done));
}

void HttpBackendClient::GetRankingPage(const std::string& shortCode, int offset, int entryCount,
                                       RankingCallback done) {
    nlohmann::json body = {{"leaderboardShortCode", shortCode}, {"entryCount", entryCount}};
    // A negative offset means that the caller names no starting place, and the member is left out
    // of the body. Offset 0 is a real position and is sent.
    if (offset >= 0) body["offset"] = offset;
    queue_.PostSignedIn(
        "/v1/leaderboards/ranking", std::move(body), sessionToken_,
        HttpRequestQueue::Answer<RankingReply>(
            std::move(done), [](const nlohmann::json& reply, RankingReply& out) {
                out.total = JsonMember(reply, "total", 0);
                out.offset = JsonMember(reply, "offset", 0);
                if (auto it = reply.find("data"); it != reply.end() && it->is_array()) {
                    for (const auto& e : *it)
                        if (e.is_object()) out.data.push_back(RankingEntryOf(e));
                }
                // hasMe tells a player without an entry from one whose numbers are 0. The position
                // is read separately because RankingEntryOf does not read it.
                if (auto it = reply.find("me"); it != reply.end() && it->is_object()) {
                    out.hasMe = true;
                    out.me = RankingEntryOf(*it);
                    out.myPosition = JsonMember(*it, "position", 0);
                }
            }));
}

} // namespace pawvane

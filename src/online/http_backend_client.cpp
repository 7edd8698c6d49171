/*
 * Builds the JSON body of each backend request and reads the reply fields the game uses. The three
 * account requests share Account, which stores the session token that events and leaderboard reads
 * then send, so one of them has to succeed first. Callbacks wait in queue_ until DeliverReplies
 * runs them. The readers are lenient: a missing field, or a list or object of the wrong type,
 * leaves the output empty and raises no error.
 */
#include "http_backend_client.h"

#include "json_scalar.h"

namespace pawvane {
namespace {

// A missing member and one that JsonScalarText has no text for both become an empty string, so
// callers cannot tell the two apart.
std::string Text(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? std::string() : JsonScalarText(*it).value_or(std::string());
}

} // namespace

HttpBackendClient::HttpBackendClient(HttpClientOptions options, const Device* device)
    : queue_(std::move(options), device) {}

void HttpBackendClient::Account(const char* path, nlohmann::json body, AccountCallback done) {
    // Uses Post, not PostSignedIn, because these requests are what opens a session: on the first
    // one the token is still empty.
    queue_.Post(path, std::move(body), sessionToken_,
                HttpRequestQueue::Answer<AccountReply>(
                    std::move(done), [this](const nlohmann::json& reply, AccountReply& out) {
                        out.userId = Text(reply, "userId");
                        out.displayName = Text(reply, "displayName");
                        std::string token = Text(reply, "sessionToken");
                        // A reply without a token keeps the earlier session. Assigning it
                        // unconditionally would make signedIn() false and stop later events and
                        // leaderboard reads.
                        if (!token.empty()) sessionToken_ = std::move(token);
                    }));
}

// The display name comes before the user name. Both are strings, so swapped arguments compile and
// would register the account under the wrong name.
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

void HttpBackendClient::SendEvent(const std::string& eventKey,
                                  std::vector<EventAttribute> attributes, EventCallback done) {
    // Starts as an explicit object because a default json value is null: an event without
    // attributes, such as GetServerCheck, must send {} here.
    nlohmann::json attrs = nlohmann::json::object();
    for (auto& a : attributes) {
        // Each value keeps its own JSON type, so a number is not sent as text. If a name occurs
        // twice, the later value replaces the earlier one.
        std::visit([&](auto&& v) { attrs[a.name] = v; }, a.value);
    }
    queue_.PostSignedIn("/v1/events", {{"eventKey", eventKey}, {"attributes", std::move(attrs)}},
                        sessionToken_,
                        HttpRequestQueue::Answer<EventReply>(
                            std::move(done), [](const nlohmann::json& reply, EventReply& out) {
                                auto it = reply.find("scriptData");
                                // Anything but an object is ignored and scriptData keeps its
                                // initial value, which VersionReplied treats as a missing
                                // "Server_Data".
                                if (it != reply.end() && it->is_object()) out.scriptData = *it;
                            }));
}

void HttpBackendClient::Leaderboard(const char* path, nlohmann::json body,
                                    LeaderboardCallback done) {
    queue_.PostSignedIn(
        path, std::move(body), sessionToken_,
        HttpRequestQueue::Answer<LeaderboardReply>(
            std::move(done), [](const nlohmann::json& reply, LeaderboardReply& out) {
                // "entries" must be an object and "data" an array. They are read independently, so
                // a reply may carry either, both or neither.
                if (auto it = reply.find("entries"); it != reply.end() && it->is_object()) {
                    out.entries = *it;
                }
                if (auto it = reply.find("data"); it != reply.end() && it->is_array()) {
                    for (const auto& e : *it) {
                        if (!e.is_object()) continue;
                        // The whole row goes in last, so callers can still reach fields that are
                        // not picked out here. The order must match the members of the row type.
                        out.data.push_back({Text(e, "userName"), Text(e, "userId"),
                                            Text(e, "country"), Text(e, "rank"), e});
                    }
                }
            }));
}

void HttpBackendClient::GetLeaderboardEntries(std::vector<std::string> leaderboards,
                                              LeaderboardCallback done) {
    // The inner pair becomes one object member: for boards A and B the body is
    // {"leaderboards":["A","B"]}.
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

} // namespace pawvane

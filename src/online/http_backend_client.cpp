#include "http_backend_client.h"

namespace pawvane {
namespace {

std::string Text(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

constexpr const char* kNotSignedIn = "not signed in";

} // namespace

HttpBackendClient::HttpBackendClient(HttpClientOptions options, const Device* device)
    : queue_(std::move(options), device) {}

void HttpBackendClient::Account(const char* path, nlohmann::json body, AccountCallback done) {
    queue_.Post(
        path, std::move(body), sessionToken_,
        [this, done = std::move(done)](const nlohmann::json& reply, const std::string& error) {
            AccountReply out;
            out.hasErrors = !error.empty();
            out.error = error;
            if (!out.hasErrors) {
                out.userId = Text(reply, "userId");
                out.displayName = Text(reply, "displayName");
                std::string token = Text(reply, "sessionToken");
                if (!token.empty()) sessionToken_ = std::move(token);
            }
            if (done) done(out);
        });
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

void HttpBackendClient::SendEvent(const std::string& eventKey,
                                  std::vector<EventAttribute> attributes, EventCallback done) {
    auto answer = [done = std::move(done)](const nlohmann::json& reply, const std::string& error) {
        EventReply out;
        out.hasErrors = !error.empty();
        out.error = error;
        if (!out.hasErrors) {
            auto it = reply.find("scriptData");
            if (it != reply.end() && it->is_object()) out.scriptData = *it;
        }
        if (done) done(out);
    };
    if (sessionToken_.empty()) {
        queue_.Fail(kNotSignedIn, std::move(answer));
        return;
    }
    nlohmann::json attrs = nlohmann::json::object();
    for (auto& a : attributes) {
        std::visit([&](auto&& v) { attrs[a.name] = v; }, a.value);
    }
    queue_.Post("/v1/events", {{"eventKey", eventKey}, {"attributes", std::move(attrs)}},
                sessionToken_, std::move(answer));
}

void HttpBackendClient::Leaderboard(const char* path, nlohmann::json body,
                                    LeaderboardCallback done) {
    auto answer = [done = std::move(done)](const nlohmann::json& reply, const std::string& error) {
        LeaderboardReply out;
        out.hasErrors = !error.empty();
        out.error = error;
        if (!out.hasErrors) {
            if (auto it = reply.find("entries"); it != reply.end() && it->is_object()) {
                out.entries = *it;
            }
            if (auto it = reply.find("data"); it != reply.end() && it->is_array()) {
                for (const auto& e : *it) {
                    if (!e.is_object()) continue;
                    out.data.push_back({Text(e, "userName"), Text(e, "userId"), Text(e, "country"),
                                        Text(e, "rank"), e});
                }
            }
        }
        if (done) done(out);
    };
    if (sessionToken_.empty()) {
        queue_.Fail(kNotSignedIn, std::move(answer));
        return;
    }
    queue_.Post(path, std::move(body), sessionToken_, std::move(answer));
}

void HttpBackendClient::GetLeaderboardEntries(std::vector<std::string> leaderboards,
                                              LeaderboardCallback done) {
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

// The game's backend client over HTTP, talking to pawvane-server (server/README.md has the
// requests and replies).
//
// Replies come on the main thread: the client is an EngineSystem that delivers the replies that
// have arrived in BeforeUpdate, so the app adds it to the engine (engine.AddSystem(client)).
// Without an engine, call DeliverReplies() once per frame instead.
//
// A successful registration, authentication or connect keeps the session token the server
// gives, and every later request carries it. A custom event or leaderboard read made before any
// sign-in answers "not signed in" without going to the network.
#pragma once

#include "http_request_queue.h"
#include "platform/backend_client.h"
#include "platform/engine_system.h"

namespace pawvane {

class HttpBackendClient final : public BackendClient, public EngineSystem {
public:
    HttpBackendClient(HttpClientOptions options, const Device* device);

    void Register(const std::string& displayName, const std::string& userName,
                  const std::string& password, AccountCallback done) override;
    void Authenticate(const std::string& userName, const std::string& password,
                      AccountCallback done) override;
    void ConnectGamesService(const std::string& code, const std::string& displayName,
                             bool switchIfPossible, AccountCallback done) override;
    void SendEvent(const std::string& eventKey, std::vector<EventAttribute> attributes,
                   EventCallback done) override;
    void GetLeaderboardEntries(std::vector<std::string> leaderboards,
                               LeaderboardCallback done) override;
    void GetSocialLeaderboardData(const std::string& shortCode, int entryCount,
                                  bool dontErrorOnNotSocial, LeaderboardCallback done) override;
    void GetRankingPage(const std::string& shortCode, int offset, int entryCount,
                        RankingCallback done) override;

    // Sends a batch of analytics events, `events` the text of a JSON list of event objects
    // (AnalyticsJournal::Batch); the reply's scriptData is {"stored":<new to the server>}.
    void SendAnalytics(std::string events, EventCallback done);

    void BeforeUpdate() override { DeliverReplies(); }
    void DeliverReplies() { queue_.DeliverReplies(); }

    bool signedIn() const { return !sessionToken_.empty(); }
    size_t outstanding() const { return queue_.outstanding(); }
    // Sends what is still waiting before `deadline` (see HttpRequestQueue::Finish).
    bool Finish(HttpRequestQueue::Clock::time_point deadline) { return queue_.Finish(deadline); }

private:
    void Account(const char* path, nlohmann::json body, AccountCallback done);
    void Leaderboard(const char* path, nlohmann::json body, LeaderboardCallback done);

    HttpRequestQueue queue_;
    std::string sessionToken_; // main thread only
};

} // namespace pawvane

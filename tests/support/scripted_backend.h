// A backend client that a test scripts: it records every request and answers each one, a frame
// later, with the reply the test set for that event key or account request (no reply set: an
// error reply), as the real client does from its worker. Add it to the engine as a system so
// that stepping a frame delivers what is due.
#pragma once

#include "platform/backend_client.h"
#include "platform/engine_system.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pawvane::testing {

struct SentEvent {
    std::string key;
    std::vector<EventAttribute> attributes;
    // The attribute's text or number as text; "" when absent.
    std::string Text(const std::string& name) const;
    bool Has(const std::string& name) const;
};

// An account request: "Register", "Authenticate" or "ConnectGamesService".
struct SentAccount {
    std::string kind;
    std::string displayName;
    std::string userName;
    std::string password;
    std::string code;
    bool switchIfPossible = false;
};

class ScriptedBackend : public BackendClient, public EngineSystem {
public:
    // Replies by event key. A key without one answers with hasErrors set.
    std::map<std::string, EventReply> replies;
    // Replies by account request kind (as in SentAccount). A kind without one answers with
    // hasErrors set.
    std::map<std::string, AccountReply> accountReplies;
    // The reply to both leaderboard reads; unset: an error reply.
    std::optional<LeaderboardReply> leaderboard;
    // The ranking page for (offset, entryCount; a negative offset: around the player); unset:
    // an error reply.
    std::function<RankingReply(int offset, int entryCount)> ranking;
    std::vector<SentEvent> sent;
    std::vector<SentAccount> accounts;
    // Every request in the order it was made: "Register <user name>", "Authenticate <user name>",
    // "ConnectGamesService <code>" or the event key.
    std::vector<std::string> requests;
    // Event keys whose replies wait until Release: a slow reply, overtaken by the requests made
    // after it, as a busy network would have it.
    std::set<std::string> held;

    void Register(const std::string& displayName, const std::string& userName,
                  const std::string& password, AccountCallback done) override;
    void Authenticate(const std::string& userName, const std::string& password,
                      AccountCallback done) override;
    void ConnectGamesService(const std::string& code, const std::string& displayName,
                             bool switchIfPossible, AccountCallback done) override;
    void SendEvent(const std::string& eventKey, std::vector<EventAttribute> attributes,
                   EventCallback done) override;
    void GetLeaderboardEntries(std::vector<std::string>, LeaderboardCallback done) override;
    void GetSocialLeaderboardData(const std::string&, int, bool, LeaderboardCallback done) override;
    void GetRankingPage(const std::string&, int, int, RankingCallback done) override;

    // Delivers the replies queued so far (the engine calls it before each frame's Update).
    void BeforeUpdate() override { DeliverQueued(); }
    void DeliverQueued();
    size_t pending() const { return queue_.size(); }
    // Lets the held replies to `eventKey` go at the next delivery, and holds it no longer.
    void Release(const std::string& eventKey);
    // The events sent with that key, in order.
    std::vector<const SentEvent*> SentWithKey(const std::string& key) const;

private:
    void Answer(SentAccount request, const std::string& subject, AccountCallback done);

    std::deque<std::function<void()>> queue_;
    std::multimap<std::string, std::function<void()>> heldReplies_;
};

} // namespace pawvane::testing

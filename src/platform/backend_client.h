// The game's client of its backend service: accounts, custom events and leaderboard reads.
//
// Every request answers exactly once, later, on the main thread (never inside the call that made
// the request): the real client does its network work on a worker and delivers queued replies in
// a frame. Offline, timeouts and server errors answer with hasErrors set and a reason for the log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace pawvane {

// One attribute of a custom event: a text or a 32-bit integer.
struct EventAttribute {
    std::string name;
    std::variant<std::string, int32_t> value;
};

struct AccountReply {
    bool hasErrors = false;
    std::string error; // why it failed, for the log; never shown to the player
    std::string userId;
    std::string displayName;
};

struct EventReply {
    bool hasErrors = false;
    std::string error;
    nlohmann::json scriptData; // a JSON object; null when the reply had none
};

struct LeaderboardEntry {
    std::string userName;
    std::string userId;
    std::string country;
    std::string rank;    // as text; empty when the entry has no rank
    nlohmann::json data; // the entry's members, e.g. "Score"
};

struct LeaderboardReply {
    bool hasErrors = false;
    std::string error;
    // Leaderboard-entries request: one member per leaderboard asked for, each a list of
    // the player's entries (objects with "Score", ...).
    nlohmann::json entries;
    // Social leaderboard-data request: the entries in rank order.
    std::vector<LeaderboardEntry> data;
};

// One cat of a ranked player's relay.
struct RankingCat {
    int catId = 0;
    int level = 0;
};

// One entry of the ranking screen's page: a leaderboard entry with the player's relay.
struct RankingEntry {
    std::string userId;
    std::string userName;
    int rank = 0;
    int score = 0;
    int level = 0; // user level
    std::vector<RankingCat> cats;
};

struct RankingReply {
    bool hasErrors = false;
    std::string error;
    int total = 0;  // entries on the whole board
    int offset = 0; // the position of data[0] (0: the top)
    std::vector<RankingEntry> data;
    bool hasMe = false; // the signed-in player has an entry: `me` and `myPosition`
    RankingEntry me;
    int myPosition = 0;
};

class BackendClient {
public:
    using AccountCallback = std::function<void(const AccountReply&)>;
    using EventCallback = std::function<void(const EventReply&)>;
    using LeaderboardCallback = std::function<void(const LeaderboardReply&)>;
    using RankingCallback = std::function<void(const RankingReply&)>;

    virtual ~BackendClient() = default;

    virtual void Register(const std::string& displayName, const std::string& userName,
                          const std::string& password, AccountCallback done) = 0;
    virtual void Authenticate(const std::string& userName, const std::string& password,
                              AccountCallback done) = 0;
    // Signs in (or creates) the account linked to a games-service player, given a one-time code
    // that the games service issued for that player.
    virtual void ConnectGamesService(const std::string& code, const std::string& displayName,
                                     bool switchIfPossible, AccountCallback done) = 0;
    virtual void SendEvent(const std::string& eventKey, std::vector<EventAttribute> attributes,
                           EventCallback done) = 0;
    virtual void GetLeaderboardEntries(std::vector<std::string> leaderboards,
                                       LeaderboardCallback done) = 0;
    virtual void GetSocialLeaderboardData(const std::string& shortCode, int entryCount,
                                          bool dontErrorOnNotSocial, LeaderboardCallback done) = 0;
    // `entryCount` ranking entries from position `offset`; a negative offset asks for the page
    // around the signed-in player (the top when the player has no entry).
    virtual void GetRankingPage(const std::string& shortCode, int offset, int entryCount,
                                RankingCallback done) = 0;
};

} // namespace pawvane

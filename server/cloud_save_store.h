// The cloud save in the database: each player's user record (six numbers) and the twelve state
// lists, each kept as the exact JSON text the game sent.
#pragma once

#include "sql_database.h"
#include "state_list_wire.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pawvane::server {

struct UserRecord {
    int64_t level = 0;
    int64_t gold = 0;
    int64_t levelExp = 0;
    int64_t jewel = 0;
    int64_t mapNum = 0;
    int64_t packageItemId = 0;
};

struct PlayerCard {
    std::string userId;
    std::string displayName;
    int64_t level = 0;
};

// One cat of a player's relay, as the relay lists hold it.
struct RelayCat {
    int64_t catId = 0;
    int64_t level = 0;
};

// What the ranking shows of another player beside the score: the user level and the relay.
struct RelayCard {
    int64_t userLevel = 0;
    std::vector<RelayCat> cats; // by relay slot, empty slots left out
};

using StoredLists = std::array<std::optional<std::string>, kStateListCount>;

class CloudSaveStore {
public:
    explicit CloudSaveStore(SqlDatabase& db) : db_(db) {}

    // The two writes of the cloud save may be handed over on an event loop (handed_over_write.h).
    void PutUserData(const std::string& userId, const UserRecord& record, int64_t nowSeconds);
    std::optional<UserRecord> GetUserData(const std::string& userId);
    // Replaces the lists at the given positions (0..11), all in one transaction.
    void PutLists(const std::string& userId, std::vector<std::pair<int, std::string>> lists,
                  int64_t nowSeconds);
    StoredLists GetLists(const std::string& userId);
    std::optional<std::string> GetList(const std::string& userId, int position);
    // Players whose user record has `level`, by user id, leaving out `exceptUserId`.
    // The relay card of each of `userIds` that has a cloud save, read in one transaction (two
    // queries, whatever the number of players).
    std::unordered_map<std::string, RelayCard> GetRelays(std::span<const std::string> userIds);
    // The cats of a relay from the texts of two lists: the cat ids by slot and the levels by cat
    // id. A slot whose cat id is missing, negative or unreadable is empty; a level missing or 0
    // reads 1.
    static std::vector<RelayCat> RelayFromLists(const std::string& catIds,
                                                const std::string& levels);
    std::vector<PlayerCard> FindByLevel(int64_t level, const std::string& exceptUserId, int limit);

private:
    SqlDatabase& db_;
};

} // namespace pawvane::server

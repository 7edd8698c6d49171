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

using StoredLists = std::array<std::optional<std::string>, kStateListCount>;

class CloudSaveStore {
public:
    explicit CloudSaveStore(SqlDatabase& db) : db_(db) {}

    void PutUserData(const std::string& userId, const UserRecord& record, int64_t nowSeconds);
    std::optional<UserRecord> GetUserData(const std::string& userId);
    // Replaces the lists at the given positions (0..11), all in one transaction.
    void PutLists(const std::string& userId, std::span<const std::pair<int, std::string>> lists,
                  int64_t nowSeconds);
    StoredLists GetLists(const std::string& userId);
    std::optional<std::string> GetList(const std::string& userId, int position);
    // Players whose user record has `level`, by user id, leaving out `exceptUserId`.
    std::vector<PlayerCard> FindByLevel(int64_t level, const std::string& exceptUserId, int limit);

private:
    SqlDatabase& db_;
};

} // namespace pawvane::server

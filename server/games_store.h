// The games service's own tables: its players (id, user name, the hash of the player's secret),
// the one-time server codes it issues for a backend connect, and achievement progress.
#pragma once

#include "sql_database.h"

#include <optional>
#include <string>
#include <vector>

namespace pawvane::server {

struct GamesPlayer {
    std::string playerId;
    std::string userName;
    std::string secretHash;
};

struct AchievementProgress {
    std::string achievementId;
    int64_t progressCenti = 0; // hundredths of a percent, 0..10000
    bool unlocked = false;
};

class GamesStore {
public:
    explicit GamesStore(SqlDatabase& db) : db_(db) {}

    std::optional<GamesPlayer> FindPlayer(const std::string& playerId);
    // False when the id is taken already.
    bool CreatePlayer(const GamesPlayer& player, int64_t nowSeconds);
    void SetUserName(const std::string& playerId, const std::string& userName);
    void SetSecretHash(const std::string& playerId, const std::string& secretHash);

    // Keeps the hash of a one-time code for `playerId` until `expiresAt`, and drops the codes
    // that have expired by `nowSeconds`, so the table holds only codes that can still be used.
    void AddCode(const std::string& codeHash, const std::string& playerId, int64_t expiresAt,
                 int64_t nowSeconds);
    // Takes the code away (whether or not it is still valid) and returns its player when it
    // was valid. A code therefore works once, even when two requests race for it.
    std::optional<std::string> ConsumeCode(const std::string& codeHash, int64_t nowSeconds);

    // Raises the progress (never lowers it); returns the state after the report and whether this
    // report unlocked it.
    AchievementProgress ReportProgress(const std::string& playerId,
                                       const std::string& achievementId, int64_t progressCenti,
                                       int64_t nowSeconds, bool& newlyUnlocked);
    std::vector<AchievementProgress> Progress(const std::string& playerId);

private:
    SqlDatabase& db_;
};

} // namespace pawvane::server

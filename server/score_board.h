// Best-score leaderboards in the database. Each entry keeps its owner's best score only.
//
// Order: higher score first; equal scores by owner id, so every read lists ties the same way and
// an index on (board, score, owner_id) serves the order without a sort. Rank is the standard
// competition rank: 1 + the number of entries with a higher score, so equal scores share a rank.
// Top-N and around-me read O(N) index entries plus one count; a rank costs a count of the
// entries above it.
//
// The top of a board is the same for every reader, so Top keeps its page for up to a second
// (kTopCacheLife); a score this instance takes that would change a kept page drops it at once.
// Scores taken by other instances on the same database show within that second.
//
// The backend's boards ("BestScore_World", "BS") and the games service's live in separate tables
// with the same columns; ScoreTables says which, and whose names the entries carry.
#pragma once

#include "sql_database.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pawvane::server {

struct ScoreTables {
    std::string table;    // the scores table
    std::string join;     // joins the owner's table as o
    std::string nameExpr; // the name shown with an entry
    std::string countryExpr;
};

struct ScoreEntry {
    std::string ownerId;
    std::string name;
    std::string country;
    int64_t score = 0;
    int64_t level = 0;
    int64_t rank = 0;
};

class ScoreBoard {
public:
    ScoreBoard(SqlDatabase& db, const ScoreTables& tables);

    // Keeps `score` when it beats the owner's best (or is the first); true when it did.
    bool Submit(const std::string& board, const std::string& owner, int64_t score, int64_t level,
                int64_t nowSeconds);
    std::vector<ScoreEntry> Top(const std::string& board, int count);
    std::optional<ScoreEntry> Entry(const std::string& board, const std::string& owner);
    // Up to `count` entries with the owner's near the middle; empty when the owner has none.
    std::vector<ScoreEntry> Around(const std::string& board, const std::string& owner, int count);

private:
    std::vector<ScoreEntry> Page(SqlSession& s, const std::string& board, int64_t offset,
                                 int count);
    int64_t RankOf(SqlSession& s, const std::string& board, int64_t score);

    static constexpr std::chrono::milliseconds kTopCacheLife{1000};
    struct TopPage {
        std::chrono::steady_clock::time_point fetched;
        std::vector<ScoreEntry> entries;
    };

    SqlDatabase& db_;
    std::string submitSql_, pageSql_, rankSql_, entrySql_, positionSql_;
    std::mutex cacheMutex_;
    std::map<std::pair<std::string, int>, TopPage> topCache_;
};

} // namespace pawvane::server

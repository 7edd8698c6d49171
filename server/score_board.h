// Best-score leaderboards. Each entry keeps its owner's best score only.
//
// Order: higher score first; equal scores by owner id, so every read lists ties the same way and
// an index on (board, score, owner_id) serves the order. Rank is the standard competition rank:
// 1 + the number of entries with a higher score, so equal scores share a rank.
//
// The database is the truth. Reads are served from an in-memory copy of each board
// (RankingSnapshot) that is read again from the database when it is a second old
// (kSnapshotLife); scores this instance takes enter the copy at once, so a player always sees
// their own new best, and scores taken by other instances sharing the database show within that
// second. Boards larger than maxSnapshot entries (kMaxSnapshot by default) are read from the
// database every time instead (an index walk for the page plus a count for each rank). Names and
// countries shown with the entries are kept for kCardLife.
//
// The backend's boards ("BestScore_World", "BS") and the games service's live in separate tables
// with the same columns; ScoreTables says which, and whose names the entries carry.
#pragma once

#include "ranking_snapshot.h"
#include "sql_database.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pawvane::server {

struct ScoreTables {
    std::string table;      // the scores table
    std::string ownerTable; // whose entries they are
    std::string ownerId;    // its id column
    std::string nameColumn;
    std::string countryColumn; // empty: entries have no country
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
    static constexpr size_t kMaxSnapshot = 200000;

    // Boards with more than `maxSnapshot` entries are read from the database every time.
    ScoreBoard(SqlDatabase& db, const ScoreTables& tables, size_t maxSnapshot = kMaxSnapshot);

    // Keeps `score` when it beats the owner's best (or is the first); true when it did.
    bool Submit(const std::string& board, const std::string& owner, int64_t score, int64_t level,
                int64_t nowSeconds);
    std::vector<ScoreEntry> Top(const std::string& board, int count);
    std::optional<ScoreEntry> Entry(const std::string& board, const std::string& owner);
    // Up to `count` entries with the owner's near the middle; empty when the owner has none.
    std::vector<ScoreEntry> Around(const std::string& board, const std::string& owner, int count);
    // The owner's name or country changed.
    void ForgetCard(const std::string& owner);

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSnapshotLife{1000};
    static constexpr std::chrono::seconds kBigBoardRecheck{60};
    static constexpr std::chrono::seconds kCardLife{30};

    struct Board {
        RankingSnapshot snapshot;
        Clock::time_point loaded{};
        bool everLoaded = false;
        bool loading = false;
        bool tooBig = false;
        std::vector<RankedScore> appliedWhileLoading;
    };
    struct Card {
        std::string name;
        std::string country;
        Clock::time_point fetched;
    };

    // Runs `read` on the board's copy (loading it again first when it is old); false when there
    // is no copy to read, and the caller reads the database.
    template <class F> bool WithSnapshot(const std::string& board, F&& read);
    void Reload(const std::string& board, std::unique_lock<std::mutex>& lock);
    std::vector<ScoreEntry> WithCards(const std::vector<RankedScore>& ranked);

    std::vector<ScoreEntry> SqlPage(SqlSession& s, const std::string& board, int64_t offset,
                                    int count);
    int64_t SqlRankOf(SqlSession& s, const std::string& board, int64_t score);

    SqlDatabase& db_;
    size_t maxSnapshot_;
    std::string submitSql_, pageSql_, rankSql_, entrySql_, positionSql_, loadSql_, cardSql_;
    std::mutex boardsMutex_;
    std::map<std::string, Board> boards_;
    std::mutex cardsMutex_;
    std::unordered_map<std::string, Card> cards_;
};

} // namespace pawvane::server

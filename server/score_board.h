// Best-score leaderboards. Each entry keeps its owner's best score only.
//
// Order: higher score first; equal scores by owner id, so every read lists ties the same way and
// an index on (board, score, owner_id) serves the order. Rank is the standard competition rank:
// 1 + the number of entries with a higher score, so equal scores share a rank.
//
// The database is the truth. Reads are served from an in-memory copy of each board
// (RankingSnapshot) that a thread of its own keeps up to date, so that no request ever waits for a
// board to be read: every kSnapshotLife it reads only the scores that changed since its last look
// (by their updated_at, on an index), and the whole board again, in pages, every kFullReload, which
// mends whatever a writer's clock running behind may have hidden from the changes. Scores this
// instance takes enter the copy at once, so a player always sees their own new best; scores taken
// by other instances sharing the database show within kSnapshotLife. The first reads of a board
// wait for its first copy (at most kFirstCopyWait); boards larger than maxSnapshot entries
// (kMaxSnapshot by default), and a board whose first copy cannot be read, are read from the
// database (an index walk for the page plus a count for each rank). Names and countries shown
// with the entries are kept for kCardLife.
//
// The backend's boards ("BestScore_World", "BS") and the games service's live in separate tables
// with the same columns; ScoreTables says which, and whose names the entries carry.
#pragma once

#include "ranking_snapshot.h"
#include "sql_database.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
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
    bool verified = false; // the server replayed the run's journal to this score
};

// A page of a board read by position.
struct ScorePage {
    std::vector<ScoreEntry> entries;
    int64_t offset = 0;                   // the position of the first entry (0: the top)
    int64_t total = 0;                    // entries on the whole board
    std::optional<int64_t> ownerPosition; // where the asking owner's entry stands, if it has one
};

class ScoreBoard {
public:
    static constexpr size_t kMaxSnapshot = 200000;

    // Boards with more than `maxSnapshot` entries are read from the database every time.
    ScoreBoard(SqlDatabase& db, const ScoreTables& tables, size_t maxSnapshot = kMaxSnapshot);
    ~ScoreBoard();
    ScoreBoard(const ScoreBoard&) = delete;
    ScoreBoard& operator=(const ScoreBoard&) = delete;

    // Keeps `score` when it beats the owner's best (or is the first); true when it did. The
    // entry is marked `verified` as the score that made it is.
    bool Submit(const std::string& board, const std::string& owner, int64_t score, int64_t level,
                int64_t nowSeconds, bool verified = false);
    std::vector<ScoreEntry> Top(const std::string& board, int count);
    std::optional<ScoreEntry> Entry(const std::string& board, const std::string& owner);
    // Up to `count` entries with the owner's near the middle; empty when the owner has none.
    std::vector<ScoreEntry> Around(const std::string& board, const std::string& owner, int count);
    // Up to `count` entries from position `offset`, or, without one, the page that holds the
    // owner's entry near its middle (the top when the owner has none); with the board's size and
    // the owner's position either way.
    ScorePage Page(const std::string& board, const std::string& owner,
                   std::optional<int64_t> offset, int count);
    // The owner's name or country changed.
    void ForgetCard(const std::string& owner);

    // Brings the copy of every board read so far up to date on the calling thread, as the
    // refresh thread does each kSnapshotLife (tests use it not to wait). Throws SqlError.
    void Refresh();

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSnapshotLife{1000};
    static constexpr std::chrono::minutes kFullReload{5};
    static constexpr std::chrono::seconds kBigBoardRecheck{60};
    static constexpr std::chrono::seconds kCardLife{30};
    // How far back (in the writers' updated_at seconds) a look for changes reaches, for writes
    // that commit a little after the time they carry; once a board has been quiet that long,
    // the look starts after the newest time seen.
    static constexpr int64_t kChangeOverlapSeconds = 3;
    static constexpr int64_t kLoadPageRows = 10000;
    static constexpr std::chrono::seconds kFirstCopyWait{3};

    struct Board {
        RankingSnapshot snapshot;
        bool ready = false; // the copy has been read whole once and serves reads
        bool tooBig = false;
        bool reloading = false;
        std::vector<RankedScore> appliedWhileReloading;
        Clock::time_point fullReadAt{};
        int64_t newestSeen = 0; // the highest updated_at read so far
        Clock::time_point newestRoseAt{};
    };
    struct Card {
        std::string name;
        std::string country;
        Clock::time_point fetched;
    };

    // Runs `read` on the board's copy; false when there is no copy to read, and the caller reads
    // the database.
    template <class F> bool WithSnapshot(const std::string& board, F&& read);
    void RefreshLoop(std::stop_token stop);
    void RefreshBoard(const std::string& board);
    void ReadWhole(const std::string& board);
    void ReadChanges(const std::string& board);
    std::vector<ScoreEntry> WithCards(const std::vector<RankedScore>& ranked);

    std::vector<ScoreEntry> SqlPage(SqlSession& s, const std::string& board, int64_t offset,
                                    int count);
    int64_t SqlRankOf(SqlSession& s, const std::string& board, int64_t score);

    SqlDatabase& db_;
    size_t maxSnapshot_;
    std::string submitSql_, pageSql_, rankSql_, entrySql_, positionSql_, countSql_, loadPageSql_,
        changesSql_, cardSql_;
    std::mutex boardsMutex_;
    std::map<std::string, Board> boards_;
    std::mutex refreshMutex_; // one refresh at a time
    std::condition_variable_any wake_;
    bool newBoard_ = false; // a board was read for the first time: refresh without waiting
    std::condition_variable_any readied_; // a board's first copy is there
    std::mutex cardsMutex_;
    std::unordered_map<std::string, Card> cards_;
    std::jthread refresher_; // last: it stops before the rest goes
};

} // namespace pawvane::server

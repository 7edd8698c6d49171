// One leaderboard held in memory in rank order: the scores of every owner, sorted by score
// (higher first) and then by owner id (higher first), the order the database index gives.
// Ranks are competition ranks (1 + the number of higher scores). Lookups are O(log n); a change
// moves one entry (O(n) memory moves, cheap next to the I/O it saves for boards of this size).
//
// Not locked: ScoreBoard guards it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pawvane::server {

struct RankedScore {
    int64_t score = 0;
    std::string owner;
    int64_t level = 0;
    int64_t rank = 0;      // filled by the reads
    bool verified = false; // the server replayed the run's journal to this score
};

class RankingSnapshot {
public:
    // Replaces everything; `rows` in any order.
    void Load(std::vector<RankedScore> rows);
    // Raises the owner's entry to `score` (a lower or equal score changes nothing: best scores
    // only rise, and a late report must not undo a newer one).
    void Apply(const std::string& owner, int64_t score, int64_t level, bool verified);

    size_t size() const { return order_.size(); }
    // Entries [offset, offset + count) with their ranks.
    std::vector<RankedScore> Page(size_t offset, size_t count) const;
    // The owner's position in the order (0 for the first), or nullopt.
    std::optional<size_t> PositionOf(const std::string& owner) const;
    int64_t RankOfPosition(size_t position) const;

private:
    // True when a comes before b.
    static bool Before(const RankedScore& a, int64_t score, const std::string& owner);
    size_t LowerBound(int64_t score, const std::string& owner) const;

    std::vector<RankedScore> order_;
    std::unordered_map<std::string, int64_t> scoreOf_;
};

} // namespace pawvane::server

/*
 * Keeps a sorted vector of entries in step with a map from owner to score. The map tells which
 * score an owner is filed under, and a binary search with that score and owner finds the entry. A
 * change must therefore reach both containers. Ranks are worked out from positions when read, as
 * the stored ones are not kept up to date.
 */
#include "ranking_snapshot.h"

#include <algorithm>

namespace pawvane::server {

// With equal scores "b" comes before "a". An entry is never before itself, so LowerBound lands
// exactly on an existing one.
bool RankingSnapshot::Before(const RankedScore& a, int64_t score, const std::string& owner) {
    return a.score != score ? a.score > score : a.owner > owner;
}

size_t RankingSnapshot::LowerBound(int64_t score, const std::string& owner) const {
    // The 0 is only a filler that lower_bound requires; the comparison uses the captured score and
    // owner.
    auto it = std::lower_bound(order_.begin(), order_.end(), 0,
                               [&](const RankedScore& e, int) { return Before(e, score, owner); });
    return static_cast<size_t>(it - order_.begin());
}

void RankingSnapshot::Load(std::vector<RankedScore> rows) {
    std::sort(rows.begin(), rows.end(), [](const RankedScore& a, const RankedScore& b) {
        return Before(a, b.score, b.owner);
    });
    order_ = std::move(rows);
    scoreOf_.clear();
    scoreOf_.reserve(order_.size());
    for (const auto& e : order_)
        scoreOf_[e.owner] = e.score;
}

void RankingSnapshot::Apply(const std::string& owner, int64_t score, int64_t level, bool verified) {
    if (auto it = scoreOf_.find(owner); it != scoreOf_.end()) {
        if (score <= it->second) return;
        // The old entry is found by its old score, and the new position is searched only after the
        // erase, which shifts later entries.
        size_t at = LowerBound(it->second, owner);
        if (at < order_.size() && order_[at].owner == owner) {
            order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    size_t at = LowerBound(score, owner);
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(at),
                  {score, owner, level, 0, verified});
    scoreOf_[owner] = score;
}

std::vector<RankedScore> RankingSnapshot::Page(size_t offset, size_t count) const {
    std::vector<RankedScore> page;
    if (offset >= order_.size()) return page;
    const size_t end = std::min(order_.size(), offset + count);
    page.reserve(end - offset);
    // Scores 90, 70, 70, 50 rank 1, 2, 2, 4. A page from offset 2 searches for its first rank, 2,
    // then gives position 3 rank 4.
    for (size_t i = offset; i < end; ++i) {
        page.push_back(order_[i]);
        // Only the first entry needs a search: after it, a new score ranks at its position and
        // an equal one shares the rank before it.
        if (i == offset) {
            page.back().rank = RankOfPosition(i);
        } else if (order_[i].score == order_[i - 1].score) {
            page.back().rank = page[page.size() - 2].rank;
        } else {
            page.back().rank = static_cast<int64_t>(i) + 1;
        }
    }
    return page;
}

std::optional<size_t> RankingSnapshot::PositionOf(const std::string& owner) const {
    auto it = scoreOf_.find(owner);
    if (it == scoreOf_.end()) return std::nullopt;
    size_t at = LowerBound(it->second, owner);
    if (at >= order_.size() || order_[at].owner != owner) return std::nullopt;
    return at;
}

// A position past the end makes at() throw std::out_of_range.
int64_t RankingSnapshot::RankOfPosition(size_t position) const {
    // The first entry with this score: every entry before it scores higher.
    const int64_t score = order_.at(position).score;
    auto it = std::lower_bound(order_.begin(), order_.end(), score,
                               [](const RankedScore& e, int64_t s) { return e.score > s; });
    return static_cast<int64_t>(it - order_.begin()) + 1;
}

} // namespace pawvane::server

#include "score_board.h"

#include <algorithm>

namespace pawvane::server {

ScoreBoard::ScoreBoard(SqlDatabase& db, const ScoreTables& t) : db_(db) {
    submitSql_ = "INSERT INTO " + t.table +
                 " (board, owner_id, score, level, updated_at) VALUES ($1, $2, $3, $4, $5)"
                 " ON CONFLICT (board, owner_id) DO UPDATE SET score = excluded.score,"
                 " level = excluded.level, updated_at = excluded.updated_at"
                 " WHERE excluded.score > " +
                 t.table + ".score";
    const std::string columns = "SELECT s.owner_id, " + t.nameExpr + ", " + t.countryExpr +
                                ", s.score, s.level FROM " + t.table + " s " + t.join;
    pageSql_ = columns + " WHERE s.board = $1 ORDER BY s.score DESC, s.owner_id DESC"
                         " LIMIT $2 OFFSET $3";
    entrySql_ = columns + " WHERE s.board = $1 AND s.owner_id = $2";
    rankSql_ = "SELECT COUNT(*) FROM " + t.table + " WHERE board = $1 AND score > $2";
    positionSql_ = "SELECT COUNT(*) FROM " + t.table +
                   " WHERE board = $1 AND (score > $2 OR (score = $2 AND owner_id > $3))";
}

bool ScoreBoard::Submit(const std::string& board, const std::string& owner, int64_t score,
                        int64_t level, int64_t nowSeconds) {
    int64_t changed = 0;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        changed = s.Exec(submitSql_, {board, owner, score, level, nowSeconds}).affectedRows;
    });
    if (changed > 0) {
        std::lock_guard lock(cacheMutex_);
        std::erase_if(topCache_, [&](const auto& kept) {
            const auto& [key, page] = kept;
            return key.first == board &&
                   (static_cast<int>(page.entries.size()) < key.second ||
                    page.entries.back().score <= score ||
                    std::any_of(page.entries.begin(), page.entries.end(),
                                [&](const ScoreEntry& e) { return e.ownerId == owner; }));
        });
    }
    return changed > 0;
}

int64_t ScoreBoard::RankOf(SqlSession& s, const std::string& board, int64_t score) {
    auto r = s.Exec(rankSql_, {board, score});
    return 1 + (r.rows.empty() ? 0 : CellInt(r.rows[0][0]));
}

std::vector<ScoreEntry> ScoreBoard::Page(SqlSession& s, const std::string& board, int64_t offset,
                                         int count) {
    auto r = s.Exec(pageSql_, {board, int64_t{count}, offset});
    std::vector<ScoreEntry> entries;
    entries.reserve(r.rows.size());
    for (const auto& row : r.rows) {
        entries.push_back({CellText(row[0]), CellText(row[1]), CellText(row[2]), CellInt(row[3]),
                           CellInt(row[4]), 0});
    }
    // An entry whose score differs from the one before it has exactly its position's number of
    // entries above it; equal scores share the rank of the first of them.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 0) {
            entries[i].rank = offset == 0 ? 1 : RankOf(s, board, entries[i].score);
        } else if (entries[i].score == entries[i - 1].score) {
            entries[i].rank = entries[i - 1].rank;
        } else {
            entries[i].rank = offset + static_cast<int64_t>(i) + 1;
        }
    }
    return entries;
}

std::vector<ScoreEntry> ScoreBoard::Top(const std::string& board, int count) {
    const auto now = std::chrono::steady_clock::now();
    const auto key = std::make_pair(board, count);
    {
        std::lock_guard lock(cacheMutex_);
        if (auto it = topCache_.find(key); it != topCache_.end()) {
            if (now - it->second.fetched < kTopCacheLife) return it->second.entries;
            topCache_.erase(it);
        }
    }
    std::vector<ScoreEntry> entries;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) { entries = Page(s, board, 0, count); });
    std::lock_guard lock(cacheMutex_);
    // Pages for many different counts are not worth keeping; the game asks for a few.
    if (topCache_.size() < 64) topCache_[key] = TopPage{now, entries};
    return entries;
}

std::optional<ScoreEntry> ScoreBoard::Entry(const std::string& board, const std::string& owner) {
    std::optional<ScoreEntry> found;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec(entrySql_, {board, owner});
        if (r.rows.empty()) return;
        const auto& row = r.rows[0];
        found = ScoreEntry{CellText(row[0]), CellText(row[1]), CellText(row[2]),
                           CellInt(row[3]),  CellInt(row[4]),  0};
        found->rank = RankOf(s, board, found->score);
    });
    return found;
}

std::vector<ScoreEntry> ScoreBoard::Around(const std::string& board, const std::string& owner,
                                           int count) {
    std::vector<ScoreEntry> entries;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto mine = s.Exec(entrySql_, {board, owner});
        if (mine.rows.empty()) return;
        const int64_t score = CellInt(mine.rows[0][3]);
        auto pos = s.Exec(positionSql_, {board, score, owner});
        const int64_t position = pos.rows.empty() ? 0 : CellInt(pos.rows[0][0]);
        entries = Page(s, board, std::max<int64_t>(0, position - (count - 1) / 2), count);
    });
    return entries;
}

} // namespace pawvane::server

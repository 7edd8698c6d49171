/*
 * Records best scores and answers ranked reads from memory where it can. Submit writes to the
 * database first and then updates the board's snapshot. Top, Entry and Around ask WithSnapshot,
 * which reloads a stale board, and go to SQL when the board has no snapshot yet or is too big for
 * one. Snapshot entries carry no names, so WithCards adds them from a second cache. boardsMutex_
 * guards the boards and cardsMutex_ the cards; database calls are made with neither held.
 */
#include "score_board.h"

#include <algorithm>

namespace pawvane::server {
namespace {

// A row of the page and entry reads: owner id, name, country, score, level.
ScoreEntry EntryFromRow(const SqlRow& row) {
    return {CellText(row[0]), CellText(row[1]), CellText(row[2]),
            CellInt(row[3]),  CellInt(row[4]),  0};
}

} // namespace

ScoreBoard::ScoreBoard(SqlDatabase& db, const ScoreTables& t, size_t maxSnapshot)
    : db_(db), maxSnapshot_(maxSnapshot) {
    const std::string name = "o." + t.nameColumn;
    // The '' literal stands in for a missing country column so that the column positions
    // EntryFromRow and WithCards rely on stay the same.
    const std::string country = t.countryColumn.empty() ? "''" : "o." + t.countryColumn;
    const std::string join = " JOIN " + t.ownerTable + " o ON o." + t.ownerId + " = s.owner_id";
    // Names of tables and columns cannot be bound as parameters, so they are built into the text
    // once. The WHERE leaves an equal or higher stored score untouched, and then no row counts as
    // affected, which is how Submit learns of it.
    submitSql_ = "INSERT INTO " + t.table +
                 " (board, owner_id, score, level, updated_at) VALUES ($1, $2, $3, $4, $5)"
                 " ON CONFLICT (board, owner_id) DO UPDATE SET score = excluded.score,"
                 " level = excluded.level, updated_at = excluded.updated_at"
                 " WHERE excluded.score > " +
                 t.table + ".score";
    const std::string columns = "SELECT s.owner_id, " + name + ", " + country +
                                ", s.score, s.level FROM " + t.table + " s" + join;
    pageSql_ = columns + " WHERE s.board = $1 ORDER BY s.score DESC, s.owner_id DESC"
                         " LIMIT $2 OFFSET $3";
    entrySql_ = columns + " WHERE s.board = $1 AND s.owner_id = $2";
    rankSql_ = "SELECT COUNT(*) FROM " + t.table + " WHERE board = $1 AND score > $2";
    // Counts the entries ahead in page order, ties included, which gives a zero-based position.
    // With 90, 80, 80 the last entry has position 2, while rankSql_ counts only the 90 and leads
    // to rank 2.
    positionSql_ = "SELECT COUNT(*) FROM " + t.table +
                   " WHERE board = $1 AND (score > $2 OR (score = $2 AND owner_id > $3))";
    loadSql_ = "SELECT owner_id, score, level FROM " + t.table + " WHERE board = $1 LIMIT $2";
    cardSql_ = "SELECT " + name + ", " + country + " FROM " + t.ownerTable + " o WHERE o." +
               t.ownerId + " = $1";
}

bool ScoreBoard::Submit(const std::string& board, const std::string& owner, int64_t score,
                        int64_t level, int64_t nowSeconds) {
    int64_t changed = 0;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        changed = s.Exec(submitSql_, {board, owner, score, level, nowSeconds}).affectedRows;
    });
    if (changed == 0) return false;
    std::lock_guard lock(boardsMutex_);
    if (auto it = boards_.find(board); it != boards_.end()) {
        Board& b = it->second;
        if (b.everLoaded && !b.tooBig) b.snapshot.Apply(owner, score, level);
        // A reload under way may have read the table before this score was committed and will
        // replace the snapshot, so the score is kept for Reload to apply again.
        if (b.loading) b.appliedWhileLoading.push_back({score, owner, level, 0});
    }
    return true;
}

// Called with the lock held and returns with it held, also when the read throws. The lock is
// released during the read so that other callers are not held up; loading keeps a second reload of
// the same board from starting meanwhile.
void ScoreBoard::Reload(const std::string& board, std::unique_lock<std::mutex>& lock) {
    Board& b = boards_[board];
    b.loading = true;
    b.appliedWhileLoading.clear();
    // Age counts from before the read, since the rows may be no newer than that.
    const auto started = Clock::now();
    lock.unlock();
    std::vector<RankedScore> rows;
    try {
        db_.Transaction(TxKind::Read, [&](SqlSession& s) {
            // One row over the limit is enough to tell that the board is too big: with a limit of
            // 3, a fourth row settles it.
            auto r = s.Exec(loadSql_, {board, static_cast<int64_t>(maxSnapshot_ + 1)});
            rows.reserve(r.rows.size());
            for (const auto& row : r.rows) {
                rows.push_back({CellInt(row[1]), CellText(row[0]), CellInt(row[2]), 0});
            }
        });
    } catch (...) {
        // Clearing loading lets a later caller try again; left set, this board would never reload.
        // The earlier snapshot stays in place.
        lock.lock();
        boards_[board].loading = false;
        throw;
    }
    lock.lock();
    Board& now = boards_[board]; // std::map keeps the reference valid, but look it up again
    now.loading = false;
    now.loaded = started;
    now.everLoaded = true;
    now.tooBig = rows.size() > maxSnapshot_;
    now.snapshot.Load(now.tooBig ? std::vector<RankedScore>{} : std::move(rows));
    // Apply ignores scores that are not higher, so replaying one the rows already contain changes
    // nothing.
    if (!now.tooBig) {
        // Scores taken while the rows were read may be missing from them.
        for (const auto& s : now.appliedWhileLoading)
            now.snapshot.Apply(s.owner, s.score, s.level);
    }
    now.appliedWhileLoading.clear();
}

template <class F> bool ScoreBoard::WithSnapshot(const std::string& board, F&& read) {
    std::unique_lock lock(boardsMutex_);
    Board& b = boards_[board];
    const auto life = b.tooBig ? std::chrono::duration_cast<Clock::duration>(kBigBoardRecheck)
                               : std::chrono::duration_cast<Clock::duration>(kSnapshotLife);
    // While another thread reloads, this one does not wait: it uses the old snapshot, or returns
    // false if there has been no load yet, and its caller asks the database.
    if ((!b.everLoaded || Clock::now() - b.loaded >= life) && !b.loading) Reload(board, lock);
    Board& current = boards_[board];
    if (!current.everLoaded || current.tooBig) return false;
    // Runs under boardsMutex_, so read should only copy out what it needs.
    read(current.snapshot);
    return true;
}

std::vector<ScoreEntry> ScoreBoard::WithCards(const std::vector<RankedScore>& ranked) {
    const auto now = Clock::now();
    std::vector<Card> cards(ranked.size());
    std::vector<size_t> missing;
    {
        std::lock_guard lock(cardsMutex_);
        for (size_t i = 0; i < ranked.size(); ++i) {
            auto it = cards_.find(ranked[i].owner);
            if (it != cards_.end() && now - it->second.fetched < kCardLife) {
                cards[i] = it->second;
            } else {
                missing.push_back(i);
            }
        }
    }
    if (!missing.empty()) {
        // A cold page of a hundred entries is one read, not a hundred transactions.
        db_.Transaction(TxKind::Read, [&](SqlSession& s) {
            for (size_t i : missing) {
                // An owner without a row keeps an empty name and country, and that empty card is
                // cached too.
                cards[i] = Card{{}, {}, now};
                auto row = s.Exec(cardSql_, {ranked[i].owner});
                if (!row.rows.empty()) {
                    cards[i].name = CellText(row.rows[0][0]);
                    cards[i].country = CellText(row.rows[0][1]);
                }
            }
        });
        std::lock_guard lock(cardsMutex_);
        for (size_t i : missing) {
            if (cards_.size() > 2 * kMaxSnapshot) cards_.clear();
            cards_[ranked[i].owner] = cards[i];
        }
    }
    std::vector<ScoreEntry> entries;
    entries.reserve(ranked.size());
    for (size_t i = 0; i < ranked.size(); ++i) {
        const RankedScore& r = ranked[i];
        entries.push_back({r.owner, cards[i].name, cards[i].country, r.score, r.level, r.rank});
    }
    return entries;
}

void ScoreBoard::ForgetCard(const std::string& owner) {
    std::lock_guard lock(cardsMutex_);
    cards_.erase(owner);
}

int64_t ScoreBoard::SqlRankOf(SqlSession& s, const std::string& board, int64_t score) {
    auto r = s.Exec(rankSql_, {board, score});
    return 1 + (r.rows.empty() ? 0 : CellInt(r.rows[0][0]));
}

std::vector<ScoreEntry> ScoreBoard::SqlPage(SqlSession& s, const std::string& board, int64_t offset,
                                            int count) {
    auto r = s.Exec(pageSql_, {board, int64_t{count}, offset});
    std::vector<ScoreEntry> entries;
    entries.reserve(r.rows.size());
    for (const auto& row : r.rows)
        entries.push_back(EntryFromRow(row));
    // An entry whose score differs from the one before it has exactly its position's number of
    // entries above it; equal scores share the rank of the first of them.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 0) {
            entries[i].rank = offset == 0 ? 1 : SqlRankOf(s, board, entries[i].score);
        } else if (entries[i].score == entries[i - 1].score) {
            entries[i].rank = entries[i - 1].rank;
        } else {
            // With offset 10 and i 2, twelve entries come before this one, so the rank is 13.
            entries[i].rank = offset + static_cast<int64_t>(i) + 1;
        }
    }
    return entries;
}

std::vector<ScoreEntry> ScoreBoard::Top(const std::string& board, int count) {
    std::vector<RankedScore> page;
    if (WithSnapshot(board, [&](const RankingSnapshot& s) {
            page = s.Page(0, static_cast<size_t>(count));
        })) {
        return WithCards(page);
    }
    std::vector<ScoreEntry> entries;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) { entries = SqlPage(s, board, 0, count); });
    return entries;
}

std::optional<ScoreEntry> ScoreBoard::Entry(const std::string& board, const std::string& owner) {
    std::vector<RankedScore> page;
    if (WithSnapshot(board, [&](const RankingSnapshot& s) {
            if (auto at = s.PositionOf(owner)) page = s.Page(*at, 1);
        })) {
        // A usable snapshot stands for the whole board, so an owner not in it is taken to have no
        // score and the database is not asked.
        if (page.empty()) return std::nullopt;
        return WithCards(page).front();
    }
    std::optional<ScoreEntry> found;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec(entrySql_, {board, owner});
        if (r.rows.empty()) return;
        found = EntryFromRow(r.rows[0]);
        found->rank = SqlRankOf(s, board, found->score);
    });
    return found;
}

std::vector<ScoreEntry> ScoreBoard::Around(const std::string& board, const std::string& owner,
                                           int count) {
    // Rounds down: count 5 puts two entries before the owner, count 4 puts one. Near the top the
    // page starts at 0 and shows more below instead; near the end it is shorter.
    const size_t before = static_cast<size_t>(count - 1) / 2;
    std::vector<RankedScore> page;
    if (WithSnapshot(board, [&](const RankingSnapshot& s) {
            if (auto at = s.PositionOf(owner)) {
                page = s.Page(*at > before ? *at - before : 0, static_cast<size_t>(count));
            }
        })) {
        return WithCards(page);
    }
    std::vector<ScoreEntry> entries;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto mine = s.Exec(entrySql_, {board, owner});
        if (mine.rows.empty()) return;
        const int64_t score = CellInt(mine.rows[0][3]);
        auto pos = s.Exec(positionSql_, {board, score, owner});
        const int64_t position = pos.rows.empty() ? 0 : CellInt(pos.rows[0][0]);
        // The subtraction goes below zero for the leaders, and OFFSET takes no negative number in
        // PostgreSQL.
        entries =
            SqlPage(s, board, std::max<int64_t>(0, position - static_cast<int64_t>(before)), count);
    });
    return entries;
}

} // namespace pawvane::server

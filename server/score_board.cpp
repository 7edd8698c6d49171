/*
 * Keeps score boards in the database and serves reads from an in-memory copy of each board that
 * has been asked for. Submit writes to the database first and then updates the copy; a background
 * thread refreshes the copies, reading either a whole board or its recent changes. Each read tries
 * WithSnapshot and falls back to SQL when the copy is not ready in time or the board is too big,
 * so both paths must order and rank entries alike. boardsMutex_ guards the copies and cardsMutex_
 * the cached names and countries; neither is held during a database read.
 */
#include "score_board.h"

#include "no_wait.h"
#include "platform/log.h"

#include <algorithm>

namespace pawvane::server {
namespace {

// A row of the page and entry reads: owner id, name, country, score, level, verified.
ScoreEntry EntryFromRow(const SqlRow& row) {
    // The rank is left at 0 here; SqlPage and Entry fill it in, since a row does not know what
    // stands above it.
    return {CellText(row[0]),    CellText(row[1]), CellText(row[2]),
            CellInt(row[3]),     CellInt(row[4]),  0,
            CellInt(row[5]) != 0};
}

// A row of the copy's reads: owner id, score, level, verified (then updated_at).
RankedScore RankedFromRow(const SqlRow& row) {
    return {CellInt(row[1]), CellText(row[0]), CellInt(row[2]), 0, CellInt(row[3]) != 0};
}

} // namespace

ScoreBoard::ScoreBoard(SqlDatabase& db, const ScoreTables& t, size_t maxSnapshot)
    : db_(db), maxSnapshot_(maxSnapshot) {
    // Table and column names are joined into the text because SQL parameters can stand for values
    // but not for names.
    const std::string name = "o." + t.nameColumn;
    // A table without a country column selects a constant in its place, so the later columns keep
    // their numbers in EntryFromRow.
    const std::string country = t.countryColumn.empty() ? "''" : "o." + t.countryColumn;
    const std::string join = " JOIN " + t.ownerTable + " o ON o." + t.ownerId + " = s.owner_id";
    // An existing entry is replaced only by a strictly higher score. With 500 stored, another 500
    // changes no row, which Submit sees as affectedRows 0, while 501 replaces the level, time and
    // verified mark too.
    submitSql_ = "INSERT INTO " + t.table +
                 " (board, owner_id, score, level, updated_at, verified)"
                 " VALUES ($1, $2, $3, $4, $5, $6)"
                 " ON CONFLICT (board, owner_id) DO UPDATE SET score = excluded.score,"
                 " level = excluded.level, updated_at = excluded.updated_at,"
                 " verified = excluded.verified"
                 " WHERE excluded.score > " +
                 t.table + ".score";
    const std::string columns = "SELECT s.owner_id, " + name + ", " + country +
                                ", s.score, s.level, s.verified FROM " + t.table + " s" + join;
    pageSql_ = columns + " WHERE s.board = $1 ORDER BY s.score DESC, s.owner_id DESC"
                         " LIMIT $2 OFFSET $3";
    entrySql_ = columns + " WHERE s.board = $1 AND s.owner_id = $2";
    // Rank and position differ on ties. With b at 90, a at 90 and c at 70, a has rank 1, as nobody
    // scored higher, but position 1 counted from 0, as b sorts before it. The position's tie rule
    // must match the ORDER BY of pageSql_, or Around and Page would centre on the wrong row.
    rankSql_ = "SELECT COUNT(*) FROM " + t.table + " WHERE board = $1 AND score > $2";
    positionSql_ = "SELECT COUNT(*) FROM " + t.table +
                   " WHERE board = $1 AND (score > $2 OR (score = $2 AND owner_id > $3))";
    countSql_ = "SELECT COUNT(*) FROM " + t.table + " WHERE board = $1";
    const std::string rows = "SELECT owner_id, score, level, verified, updated_at FROM " + t.table;
    loadPageSql_ = rows + " WHERE board = $1 AND owner_id > $2 ORDER BY owner_id LIMIT $3";
    changesSql_ = rows + " WHERE board = $1 AND updated_at >= $2";
    cardSql_ = "SELECT " + name + ", " + country + " FROM " + t.ownerTable + " o WHERE o." +
               t.ownerId + " = $1";
    // Started last: the thread uses the statements built above as soon as it finds a board to
    // read.
    refresher_ = std::jthread([this](std::stop_token stop) { RefreshLoop(stop); });
}

// Destroying the jthread requests a stop and joins it; the stop token also ends the wait in
// RefreshLoop, so shutdown does not sit out kSnapshotLife.
ScoreBoard::~ScoreBoard() = default;

bool ScoreBoard::Submit(const std::string& board, const std::string& owner, int64_t score,
                        int64_t level, int64_t nowSeconds, bool verified) {
    int64_t changed = 0;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        changed = s.Exec(submitSql_, {board, owner, score, level, nowSeconds, int64_t{verified}})
                      .affectedRows;
    });
    // No row changed means the stored score was at least as good, so the copy must stay as it is.
    if (changed == 0) return false;
    std::lock_guard lock(boardsMutex_);
    // A board nobody has read has no copy to update; its first whole read will find this score in
    // the table.
    if (auto it = boards_.find(board); it != boards_.end()) {
        Board& b = it->second;
        // Both steps can apply to one score: the old copy serves readers until the reload ends,
        // and the list carries the score over into the new copy, whose pages may have been read
        // before this commit.
        if (b.ready && !b.tooBig) b.snapshot.Apply(owner, score, level, verified);
        if (b.reloading) b.appliedWhileReloading.push_back({score, owner, level, 0, verified});
    }
    return true;
}

// Runs `read` on the board's copy and returns true, or returns false when the caller must ask the
// database. `read` runs under boardsMutex_, so it should copy out what it needs and leave database
// work, such as WithCards, until afterwards.
template <class F> bool ScoreBoard::WithSnapshot(const std::string& board, F&& read) {
    std::unique_lock lock(boardsMutex_);
    auto [it, added] = boards_.try_emplace(board);
    if (added) {
        newBoard_ = true;
        wake_.notify_one();
    }
    // The first reads of a board wait for its first copy rather than all asking the database
    // for ranks at once, which would slow that very copy down.
    Board& b = it->second;
    if (!b.ready) {
        CheckMayWait(); // on an event loop: the board is registered, the refresher reads it
        readied_.wait_for(lock, kFirstCopyWait, [&] { return b.ready; });
    }
    // Reached without a copy when the first read took longer than kFirstCopyWait; this request
    // then goes to the database.
    if (!b.ready || b.tooBig) return false;
    read(b.snapshot);
    return true;
}

void ScoreBoard::RefreshLoop(std::stop_token stop) {
    while (!stop.stop_requested()) {
        try {
            Refresh();
        } catch (const SqlError& e) {
            // The copies keep serving what they hold; the next round tries again.
            PV_LOG_WARN("leaderboard refresh failed: %s", e.what());
        }
        std::unique_lock lock(boardsMutex_);
        // Wakes after kSnapshotLife, on a stop, or for a newly registered board. A board added
        // while Refresh was running has already set newBoard_, so the wait returns at once and
        // that notification is not lost.
        wake_.wait_for(lock, stop, kSnapshotLife, [this] { return newBoard_; });
        newBoard_ = false;
    }
}

void ScoreBoard::Refresh() {
    // Held for the whole round, so two rounds never overlap and a board has at most one reload
    // using its reloading flag and list.
    std::lock_guard refreshing(refreshMutex_);
    std::vector<std::string> names;
    {
        // The names are copied so that the lock is free during the database reads that follow.
        std::lock_guard lock(boardsMutex_);
        for (const auto& [name, board] : boards_)
            names.push_back(name);
    }
    for (const auto& name : names)
        RefreshBoard(name);
}

void ScoreBoard::RefreshBoard(const std::string& board) {
    enum class Look { Nothing, Changes, Whole };
    // A board without a first copy keeps this value and is read whole.
    Look look = Look::Whole;
    {
        std::lock_guard lock(boardsMutex_);
        const Board& b = boards_[board];
        const auto sinceWhole = Clock::now() - b.fullReadAt;
        if (b.ready && b.tooBig) {
            // A board that was too big has no copy to patch; it is counted again only once
            // kBigBoardRecheck has passed.
            look = sinceWhole < kBigBoardRecheck ? Look::Nothing : Look::Whole;
        } else if (b.ready) {
            // Changes are found by updated_at, which cannot show a deleted row; such a row leaves
            // the copy at the next whole read.
            look = sinceWhole < kFullReload ? Look::Changes : Look::Whole;
        }
    }
    if (look == Look::Whole) ReadWhole(board);
    if (look == Look::Changes) ReadChanges(board);
}

void ScoreBoard::ReadWhole(const std::string& board) {
    const auto started = Clock::now();
    {
        std::lock_guard lock(boardsMutex_);
        Board& b = boards_[board];
        // From here Submit also records its scores in appliedWhileReloading. This must be set
        // before the first page is read, or a score committed in between could be lost.
        b.reloading = true;
        b.appliedWhileReloading.clear();
    }
    std::vector<RankedScore> rows;
    int64_t newest = 0;
    bool tooBig = false;
    try {
        db_.Transaction(TxKind::Read, [&](SqlSession& s) {
            auto r = s.Exec(countSql_, {board});
            // Counting first avoids loading a board that will not be kept. The check after each
            // page catches one that still turns out larger.
            tooBig = !r.rows.empty() && CellInt(r.rows[0][0]) > static_cast<int64_t>(maxSnapshot_);
            // In pages by owner, so that reading a board never holds more than one page of rows
            // beside the copy being built.
            for (std::string after; !tooBig;) {
                auto page = s.Exec(loadPageSql_, {board, after, kLoadPageRows});
                for (const auto& row : page.rows) {
                    rows.push_back(RankedFromRow(row));
                    newest = std::max(newest, CellInt(row[4]));
                }
                tooBig = rows.size() > maxSnapshot_;
                // A short page is the last one. With pages of 100, 250 rows take three reads, and
                // exactly 200 also take three, the third empty. Leaving here also keeps back() off
                // an empty page.
                if (page.rows.size() < static_cast<size_t>(kLoadPageRows)) break;
                after = CellText(page.rows.back()[0]);
            }
        });
    } catch (...) {
        // Without this reset Submit would go on recording scores for a reload that has ended. An
        // earlier copy stays in place and keeps serving.
        std::lock_guard lock(boardsMutex_);
        boards_[board].reloading = false;
        throw;
    }
    RankingSnapshot fresh; // sorted here, away from the readers' lock
    if (!tooBig) fresh.Load(std::move(rows));
    std::lock_guard lock(boardsMutex_);
    Board& b = boards_[board];
    b.reloading = false;
    // Set for a board that is too big as well, so that waiting readers stop waiting and turn to
    // the database.
    b.ready = true;
    b.tooBig = tooBig;
    b.fullReadAt = started;
    std::swap(b.snapshot, fresh); // the old copy goes when `fresh` does, after the lock
    if (!tooBig) {
        // Scores taken while the pages were read may be missing from them.
        for (const auto& s : b.appliedWhileReloading)
            b.snapshot.Apply(s.owner, s.score, s.level, s.verified);
    }
    b.appliedWhileReloading.clear();
    // A board found too big may have been read in part or not at all, so its newest time must not
    // pull newestSeen back.
    b.newestSeen = std::max(b.newestSeen, newest);
    // Writes that were committing while the pages were read are looked for again.
    b.newestRoseAt = started;
    readied_.notify_all();
}

void ScoreBoard::ReadChanges(const std::string& board) {
    const auto now = Clock::now();
    int64_t since = 0;
    {
        std::lock_guard lock(boardsMutex_);
        const Board& b = boards_[board];
        // A score gets its time before its transaction commits, so a row can appear with a time
        // older than one already seen. While newestSeen has risen lately, the read therefore
        // reaches back: with an overlap of 10 and newestSeen 1000 it starts at 990. Once quiet it
        // starts at 1001 and stops fetching the same rows every round.
        const bool quiet = now - b.newestRoseAt > std::chrono::seconds(kChangeOverlapSeconds);
        since = quiet ? b.newestSeen + 1 : b.newestSeen - kChangeOverlapSeconds;
    }
    std::vector<RankedScore> changed;
    int64_t newest = 0;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec(changesSql_, {board, since});
        changed.reserve(r.rows.size());
        for (const auto& row : r.rows) {
            changed.push_back(RankedFromRow(row));
            newest = std::max(newest, CellInt(row[4]));
        }
    });
    if (changed.empty()) return;
    std::lock_guard lock(boardsMutex_);
    Board& b = boards_[board];
    for (const auto& c : changed)
        b.snapshot.Apply(c.owner, c.score, c.level, c.verified);
    // Rows read again within the overlap do not count as a rise; otherwise they would keep the
    // board from ever becoming quiet.
    if (newest > b.newestSeen) {
        b.newestSeen = newest;
        b.newestRoseAt = now;
    }
    // Changes and submitted scores can push a copy past the limit. It is then dropped, and reads
    // go to the database until a later whole read finds the board small enough.
    if (b.snapshot.size() > maxSnapshot_) {
        b.tooBig = true;
        b.snapshot = RankingSnapshot();
    }
}

// Adds names and countries to ranked entries, keeping their order. Cached cards younger than
// kCardLife are used; the rest are read in one transaction with cardsMutex_ released.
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
                // An owner without a row keeps this blank card, which is cached too, so it is not
                // looked up again for every page.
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
            // Keeps the cache bounded by emptying it whole. This call is unaffected, because
            // `cards` holds its own copies.
            if (cards_.size() > 2 * kMaxSnapshot) cards_.clear();
            cards_[ranked[i].owner] = cards[i];
        }
    }
    std::vector<ScoreEntry> entries;
    entries.reserve(ranked.size());
    for (size_t i = 0; i < ranked.size(); ++i) {
        const RankedScore& r = ranked[i];
        entries.push_back(
            {r.owner, cards[i].name, cards[i].country, r.score, r.level, r.rank, r.verified});
    }
    return entries;
}

// Makes the next lookup of this owner miss the cache, so a changed name shows without waiting for
// kCardLife to pass.
void ScoreBoard::ForgetCard(const std::string& owner) {
    std::lock_guard lock(cardsMutex_);
    cards_.erase(owner);
}

int64_t ScoreBoard::SqlRankOf(SqlSession& s, const std::string& board, int64_t score) {
    auto r = s.Exec(rankSql_, {board, score});
    // Scores 90, 90 and 70 get ranks 1, 1 and 3.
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
            // The entries above the first one lie outside the page, so its rank needs a query,
            // except at the top of the board.
            entries[i].rank = offset == 0 ? 1 : SqlRankOf(s, board, entries[i].score);
        } else if (entries[i].score == entries[i - 1].score) {
            entries[i].rank = entries[i - 1].rank;
        } else {
            // At offset 10, the entry with i = 2 has 12 entries above it and so rank 13.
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
        // The copy holds the whole board, so an owner missing from it has no entry and the
        // database is not asked.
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
    // The owner stands in the middle, or just above it for an even count: 5 gives two entries
    // before it, 4 gives one before and two after.
    const size_t before = static_cast<size_t>(count - 1) / 2;
    std::vector<RankedScore> page;
    if (WithSnapshot(board, [&](const RankingSnapshot& s) {
            if (auto at = s.PositionOf(owner)) {
                // Compared before subtracting because the type is unsigned: position 1 minus 2
                // would wrap to a huge number instead of stopping at 0.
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
        entries =
            SqlPage(s, board, std::max<int64_t>(0, position - static_cast<int64_t>(before)), count);
    });
    return entries;
}

ScorePage ScoreBoard::Page(const std::string& board, const std::string& owner,
                           std::optional<int64_t> offset, int count) {
    const int64_t before = (count - 1) / 2;
    ScorePage page;
    std::vector<RankedScore> ranked;
    // Total, position and entries are taken under one lock, so they describe the same state of the
    // board.
    if (WithSnapshot(board, [&](const RankingSnapshot& s) {
            page.total = static_cast<int64_t>(s.size());
            if (auto at = s.PositionOf(owner)) page.ownerPosition = static_cast<int64_t>(*at);
            // Without a given offset the page is centred on the owner, or starts at the top when
            // the owner has no entry. ownerPosition must be set before this.
            page.offset =
                offset ? *offset : std::max<int64_t>(0, page.ownerPosition.value_or(0) - before);
            ranked = s.Page(static_cast<size_t>(page.offset), static_cast<size_t>(count));
        })) {
        page.entries = WithCards(ranked);
        return page;
    }
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto total = s.Exec(countSql_, {board});
        page.total = total.rows.empty() ? 0 : CellInt(total.rows[0][0]);
        auto mine = s.Exec(entrySql_, {board, owner});
        if (!mine.rows.empty()) {
            auto pos = s.Exec(positionSql_, {board, CellInt(mine.rows[0][3]), owner});
            // Counted from 0 and including ties sorted above the owner, so it can differ from the
            // entry's rank by more than one.
            page.ownerPosition = pos.rows.empty() ? 0 : CellInt(pos.rows[0][0]);
        }
        page.offset =
            offset ? *offset : std::max<int64_t>(0, page.ownerPosition.value_or(0) - before);
        page.entries = SqlPage(s, board, page.offset, count);
    });
    return page;
}

} // namespace pawvane::server

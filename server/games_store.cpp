/*
 * Keeps players, one-time codes and achievement progress in SQL tables, one transaction per call,
 * with no state here beyond the database reference. Results leave each transaction through
 * variables its lambda captures by reference. Where requests can race, a single statement decides:
 * an insert that skips a taken key, a delete that returns its row, or an upsert with a condition.
 * The affected-row count or the returned row then tells the caller which request won. Times come
 * from the caller in seconds, so expiry follows the caller's clock and not the database's.
 */
#include "games_store.h"

#include <algorithm>

namespace pawvane::server {

namespace {
// Reaching this value is what unlocks an achievement: 10000 does, 9999 (99.99 percent) does not.
constexpr int64_t kFullProgress = 10000;
}

std::optional<GamesPlayer> GamesStore::FindPlayer(const std::string& playerId) {
    std::optional<GamesPlayer> found;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec("SELECT player_id, user_name, secret_hash FROM gs_players"
                        " WHERE player_id = $1",
                        {playerId});
        if (!r.rows.empty()) {
            found =
                GamesPlayer{CellText(r.rows[0][0]), CellText(r.rows[0][1]), CellText(r.rows[0][2])};
        }
    });
    return found;
}

// ON CONFLICT DO NOTHING turns a taken id into zero affected rows instead of an error. Of two
// first sign-ins racing on one id, one gets true; the other gets false and its secret hash is not
// stored.
bool GamesStore::CreatePlayer(const GamesPlayer& p, int64_t nowSeconds) {
    int64_t inserted = 0;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        inserted = s.Exec("INSERT INTO gs_players (player_id, user_name, secret_hash, created_at)"
                          " VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING",
                          {p.playerId, p.userName, p.secretHash, nowSeconds})
                       .affectedRows;
    });
    return inserted == 1;
}

void GamesStore::SetUserName(const std::string& playerId, const std::string& userName) {
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        s.Exec("UPDATE gs_players SET user_name = $2 WHERE player_id = $1", {playerId, userName});
    });
}

void GamesStore::SetSecretHash(const std::string& playerId, const std::string& secretHash) {
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        // Changes the hash alone; ending the player's sessions is left to the caller.
        s.Exec("UPDATE gs_players SET secret_hash = $2 WHERE player_id = $1",
               {playerId, secretHash});
    });
}

void GamesStore::AddCode(const std::string& codeHash, const std::string& playerId,
                         int64_t expiresAt, int64_t nowSeconds) {
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        // The same boundary as in ConsumeCode: with expires_at 1000, a code still works at 999 and
        // is gone at 1000.
        s.Exec("DELETE FROM gs_codes WHERE expires_at <= $1", {nowSeconds});
        s.Exec("INSERT INTO gs_codes (code_hash, player_id, expires_at) VALUES ($1, $2, $3)",
               {codeHash, playerId, expiresAt});
    });
}

std::optional<std::string> GamesStore::ConsumeCode(const std::string& codeHash,
                                                   int64_t nowSeconds) {
    std::optional<std::string> player;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        // Reading and removing are one statement, so the second of two racing requests finds no
        // row.
        auto r = s.Exec("DELETE FROM gs_codes WHERE code_hash = $1 RETURNING player_id, expires_at",
                        {codeHash});
        // An unknown code and an expired one both leave the result empty, and the caller cannot
        // tell them apart.
        if (!r.rows.empty() && CellInt(r.rows[0][1]) > nowSeconds) player = r.rows[0][0];
    });
    return player;
}

AchievementProgress GamesStore::ReportProgress(const std::string& playerId,
                                               const std::string& achievementId,
                                               int64_t progressCenti, int64_t nowSeconds,
                                               bool& newlyUnlocked) {
    // Out-of-range reports are pulled to the nearest end: 12000 counts as 10000, -5 as 0.
    const int64_t reported = std::clamp<int64_t>(progressCenti, 0, kFullProgress);
    const SqlParam unlockedAt = reported >= kFullProgress ? SqlParam(nowSeconds) : nullptr;
    // Assumes the report will be stored; when it is not, the row's own values replace these below.
    AchievementProgress state{achievementId, reported, reported >= kFullProgress};
    newlyUnlocked = false;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        // The comparison is the database's, on the row it holds locked: two reports racing on
        // one achievement cannot both read the old progress and the lower one write last. A row
        // only changes when its progress rises, and full progress cannot rise, so an unlock
        // keeps its time and only the report that reached it says it unlocked.
        const int64_t raised =
            s.Exec("INSERT INTO gs_achievements (player_id, achievement_id, progress_centi,"
                   " unlocked_at) VALUES ($1, $2, $3, $4) ON CONFLICT (player_id, achievement_id)"
                   " DO UPDATE SET progress_centi = excluded.progress_centi,"
                   " unlocked_at = excluded.unlocked_at"
                   " WHERE excluded.progress_centi > gs_achievements.progress_centi",
                   {playerId, achievementId, reported, unlockedAt})
                .affectedRows;
        // One row means an insert or a rise. With 4000 stored, a report of 6000 gives 1 and is
        // returned as it stands; a report of 3000 gives 0, and the 4000 is read back. A repeated
        // 10000 also gives 0, so newlyUnlocked stays false.
        if (raised == 1) {
            newlyUnlocked = state.unlocked;
            return;
        }
        auto r = s.Exec("SELECT progress_centi, unlocked_at FROM gs_achievements"
                        " WHERE player_id = $1 AND achievement_id = $2",
                        {playerId, achievementId});
        if (!r.rows.empty()) {
            state.progressCenti = CellInt(r.rows[0][0]);
            // A stored unlock time is what marks the row unlocked; it is null below full progress.
            state.unlocked = r.rows[0][1].has_value();
        }
    });
    return state;
}

std::vector<AchievementProgress> GamesStore::Progress(const std::string& playerId) {
    std::vector<AchievementProgress> out;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        // Achievements never reported have no row and are missing from the result, and the rows
        // come in no set order.
        auto r = s.Exec("SELECT achievement_id, progress_centi, unlocked_at FROM gs_achievements"
                        " WHERE player_id = $1",
                        {playerId});
        for (const auto& row : r.rows) {
            out.push_back({CellText(row[0]), CellInt(row[1]), row[2].has_value()});
        }
    });
    return out;
}

} // namespace pawvane::server

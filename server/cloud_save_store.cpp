/*
 * Keeps each player's save as rows keyed by user id, the lists by user id and position, with one
 * transaction per call. Writes insert or overwrite in a single statement, so a first save and a
 * later one take the same path and the last write wins. Reads copy their result into a local
 * declared outside the transaction's lambda, and a player without rows gives an empty result, not
 * an error.
 */
#include "cloud_save_store.h"

namespace pawvane::server {

void CloudSaveStore::PutUserData(const std::string& userId, const UserRecord& r,
                                 int64_t nowSeconds) {
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        s.Exec(
            "INSERT INTO user_data (user_id, level, gold, level_exp, jewel, map_num,"
            " package_item_id, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)"
            " ON CONFLICT (user_id) DO UPDATE SET level = excluded.level,"
            " gold = excluded.gold, level_exp = excluded.level_exp, jewel = excluded.jewel,"
            " map_num = excluded.map_num, package_item_id = excluded.package_item_id,"
            " updated_at = excluded.updated_at",
            {userId, r.level, r.gold, r.levelExp, r.jewel, r.mapNum, r.packageItemId, nowSeconds});
    });
}

std::optional<UserRecord> CloudSaveStore::GetUserData(const std::string& userId) {
    std::optional<UserRecord> found;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec("SELECT level, gold, level_exp, jewel, map_num, package_item_id"
                        " FROM user_data WHERE user_id = $1",
                        {userId});
        // Leaves only the lambda; `found` stays empty, which is how a caller tells "never saved"
        // from a record of zeros.
        if (r.rows.empty()) return;
        const auto& row = r.rows[0];
        // Cells are taken by index, so the SELECT's columns and UserRecord's fields must keep the
        // same order; all six are int64_t, and a swap would still compile.
        found = UserRecord{CellInt(row[0]), CellInt(row[1]), CellInt(row[2]),
                           CellInt(row[3]), CellInt(row[4]), CellInt(row[5])};
    });
    return found;
}

void CloudSaveStore::PutLists(const std::string& userId,
                              std::span<const std::pair<int, std::string>> lists,
                              int64_t nowSeconds) {
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        // When a position comes twice in `lists`, the later text wins; positions not named keep
        // their stored text.
        for (const auto& [position, items] : lists) {
            s.Exec("INSERT INTO user_lists (user_id, position, items, updated_at)"
                   " VALUES ($1, $2, $3, $4) ON CONFLICT (user_id, position) DO UPDATE"
                   " SET items = excluded.items, updated_at = excluded.updated_at",
                   {userId, int64_t{position}, items, nowSeconds});
        }
    });
}

StoredLists CloudSaveStore::GetLists(const std::string& userId) {
    StoredLists lists;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec("SELECT position, items FROM user_lists WHERE user_id = $1", {userId});
        for (const auto& row : r.rows) {
            // The -1 handed to CellInt lies outside the range check below, so a row that yields it
            // is skipped instead of landing in slot 0.
            int64_t p = CellInt(row[0], -1);
            if (p >= 0 && p < kStateListCount) lists[static_cast<size_t>(p)] = row[1];
        }
    });
    return lists;
}

std::optional<std::string> CloudSaveStore::GetList(const std::string& userId, int position) {
    std::optional<std::string> found;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec("SELECT items FROM user_lists WHERE user_id = $1 AND position = $2",
                        {userId, int64_t{position}});
        if (!r.rows.empty()) found = r.rows[0][0];
    });
    return found;
}

std::vector<PlayerCard> CloudSaveStore::FindByLevel(int64_t level, const std::string& exceptUserId,
                                                    int limit) {
    std::vector<PlayerCard> cards;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        // The inner join leaves out players without an accounts row, and ordering by user id makes
        // the LIMIT cut at the same place for the same data.
        auto r = s.Exec("SELECT d.user_id, a.display_name, d.level FROM user_data d"
                        " JOIN accounts a ON a.user_id = d.user_id"
                        " WHERE d.level = $1 AND d.user_id <> $2 ORDER BY d.user_id LIMIT $3",
                        {level, exceptUserId, int64_t{limit}});
        for (const auto& row : r.rows) {
            cards.push_back({CellText(row[0]), CellText(row[1]), CellInt(row[2])});
        }
    });
    return cards;
}

} // namespace pawvane::server

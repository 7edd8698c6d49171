/*
 * Stores and reads cloud saves through SQL: one user_data row per player, and one user_lists row
 * per player and list position. The two Put methods go through WriteOrHandOver, while the reads
 * run in a Read transaction and fill a local result that is returned afterwards. List texts are
 * stored and returned unparsed; only RelayFromLists looks inside them, to build the relay cats
 * that GetRelays joins with the user levels.
 */
#include "cloud_save_store.h"

#include "handed_over_write.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace pawvane::server {
namespace {

// Where the relay's cat ids (by slot) and every cat's level (by cat id) stand among the twelve
// lists. The levels come from the cats' own list, as the score check reads them, not from the
// relay's copy of them.
constexpr int kRelayCatsList = 0;
// These positions index kStateLists for the item keys and are also the `position` values queried
// in user_lists, so both uses must agree.
constexpr int kCatLevelsList = 5;
// A relay has four slots; a longer list shows its first four.
constexpr size_t kRelaySlots = 4;

// Item `index` of a stored list text ({"<key>_<index>":"<decimal>"}), or nullopt.
std::optional<int64_t> ListItem(const nlohmann::json& list, std::string_view key, size_t index) {
    // Text that failed to parse arrives here as a discarded JSON value, which is not an object, so
    // a broken list reads as having no items.
    if (!list.is_object()) return std::nullopt;
    auto it = list.find(std::string(key) + "_" + std::to_string(index));
    if (it == list.end() || !it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12x", an empty string or a value beyond 64 bits gives
    // nullopt, not a partial result.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "$<first>, $<first + 1>, ..." for `count` parameters.
std::string Placeholders(size_t first, size_t count) {
    // Placeholders(3, 2) gives "$3, $4". Only the numbering is built into the SQL; the values
    // themselves are bound as parameters.
    std::string list;
    for (size_t i = 0; i < count; ++i)
        list += (i ? ", $" : "$") + std::to_string(first + i);
    return list;
}

} // namespace

void CloudSaveStore::PutUserData(const std::string& userId, const UserRecord& r,
                                 int64_t nowSeconds) {
    // The write may be handed over, so the lambda holds its own copies; capturing by reference
    // could leave it reading arguments that are gone.
    WriteOrHandOver(db_, [userId, r, nowSeconds](SqlSession& s) {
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
        // No row leaves `found` empty, so a player who never saved differs from one whose six
        // numbers are all 0.
        if (r.rows.empty()) return;
        const auto& row = r.rows[0];
        found = UserRecord{CellInt(row[0]), CellInt(row[1]), CellInt(row[2]),
                           CellInt(row[3]), CellInt(row[4]), CellInt(row[5])};
    });
    return found;
}

void CloudSaveStore::PutLists(const std::string& userId,
                              std::vector<std::pair<int, std::string>> lists, int64_t nowSeconds) {
    // The texts are moved into the lambda, which then owns them for as long as the write needs.
    WriteOrHandOver(db_, [userId, lists = std::move(lists), nowSeconds](SqlSession& s) {
        // Positions not named here keep their stored text. If one position appears twice, the
        // later entry wins, as the statements run in order.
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
            // The fallback of -1 lies outside the accepted range, so such a row is skipped, and no
            // stored position can index past the array.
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

std::vector<RelayCat> CloudSaveStore::RelayFromLists(const std::string& catIds,
                                                     const std::string& levels) {
    // With exceptions off, unreadable text gives a discarded value instead of throwing. Bad cat
    // ids then give an empty relay; bad levels give level 1 to every cat.
    const auto ids = nlohmann::json::parse(catIds, nullptr, false);
    const auto lvs = nlohmann::json::parse(levels, nullptr, false);
    std::vector<RelayCat> cats;
    // With ids 7, -1 and 3 in slots 0 to 2 and only cat 7's level stored, as 5, the result is {7,
    // 5}, {3, 1}. Slot order is kept, but the slot numbers are not.
    for (size_t slot = 0; slot < kRelaySlots; ++slot) {
        const auto id = ListItem(ids, kStateLists[kRelayCatsList].itemKey, slot);
        // The sign is checked before the id is cast to size_t below, where a negative id would
        // become a huge index.
        if (!id || *id < 0) continue;
        const auto level =
            ListItem(lvs, kStateLists[kCatLevelsList].itemKey, static_cast<size_t>(*id));
        // An owned cat's level 0 is level 1, as the run plays it.
        cats.push_back({*id, std::max<int64_t>(1, level.value_or(1))});
    }
    return cats;
}

std::unordered_map<std::string, RelayCard>
CloudSaveStore::GetRelays(std::span<const std::string> userIds) {
    std::unordered_map<std::string, RelayCard> cards;
    // Without ids the queries would contain an empty IN list, which PostgreSQL rejects as a syntax
    // error.
    if (userIds.empty()) return cards;
    // The two list positions take $1 and $2, so the user ids start at $3. The levels query reuses
    // this vector without its first two entries, so its own placeholders start at $1.
    std::vector<SqlParam> params{int64_t{kRelayCatsList}, int64_t{kCatLevelsList}};
    params.insert(params.end(), userIds.begin(), userIds.end());
    const std::string among = Placeholders(3, userIds.size());
    const std::string listsSql = "SELECT user_id, position, items FROM user_lists"
                                 " WHERE position IN ($1, $2) AND user_id IN (" +
                                 among + ")";
    const std::string levelsSql = "SELECT user_id, level FROM user_data WHERE user_id IN (" +
                                  Placeholders(1, userIds.size()) + ")";
    // By user id: the cat ids' text first, the levels' text second. A list with no row stays an
    // empty string, which RelayFromLists reads as a list without items.
    std::unordered_map<std::string, std::pair<std::string, std::string>> lists;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        // Both maps are filled from outside the body, so clearing them makes each run of it start
        // from nothing.
        lists.clear();
        cards.clear();
        for (const auto& row : s.Exec(listsSql, params).rows) {
            auto& texts = lists[CellText(row[0])];
            (CellInt(row[1]) == kRelayCatsList ? texts.first : texts.second) = CellText(row[2]);
        }
        for (const auto& row : s.Exec(levelsSql, std::span<const SqlParam>(params).subspan(2)).rows)
            cards[CellText(row[0])].userLevel = CellInt(row[1]);
    });
    // Done after the transaction, so no JSON is parsed while it is open. A player with lists but
    // no user record gets a card with userLevel 0; one with only a record gets a card without
    // cats.
    for (const auto& [user, texts] : lists)
        cards[user].cats = RelayFromLists(texts.first, texts.second);
    return cards;
}

std::vector<PlayerCard> CloudSaveStore::FindByLevel(int64_t level, const std::string& exceptUserId,
                                                    int limit) {
    std::vector<PlayerCard> cards;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        // The inner join leaves out a record that has no account row. Ordering by user id makes
        // the limit keep the lowest ids, so equal data gives the same players.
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

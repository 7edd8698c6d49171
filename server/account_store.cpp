/*
 * Every call here is one transaction around a single statement on the accounts table, so no state
 * is kept between calls and none has to come before another. The three lookups differ only in
 * their WHERE clause and share FindBy, which turns a row into an Account. Uniqueness is left to
 * the database: inserts and links go ahead without looking first, and the row count or a conflict
 * error tells whether they took.
 */
#include "account_store.h"

namespace pawvane::server {
namespace {

// FindBy reads cells by position in this order and Create lists its values in it, so a column
// added or moved here must change in both.
#define PV_ACCOUNT_COLUMNS "user_id, user_name, display_name, password_hash, gs_player_id, country"

SqlParam Optional(const std::optional<std::string>& v) {
    return v ? SqlParam(*v) : SqlParam(nullptr);
}

} // namespace

bool AccountStore::Create(const Account& a, int64_t nowSeconds) {
    int64_t inserted = 0;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        inserted = s.Exec("INSERT INTO accounts (" PV_ACCOUNT_COLUMNS ", created_at)"
                          " VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT DO NOTHING",
                          {a.userId, a.userName, a.displayName, Optional(a.passwordHash),
                           Optional(a.gsPlayerId), a.country, nowSeconds})
                       .affectedRows;
    });
    // A unique key already taken makes the insert affect 0 rows, so a duplicate comes back as
    // false and not as an exception.
    return inserted == 1;
}

std::optional<Account> AccountStore::FindBy(const char* sql, const std::string& key) {
    std::optional<Account> found;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec(sql, {key});
        if (r.rows.empty()) return;
        const auto& row = r.rows[0];
        found = Account{CellText(row[0]), CellText(row[1]), CellText(row[2]),
                        row[3],           row[4],           CellText(row[5])};
    });
    return found;
}

std::optional<Account> AccountStore::FindByUserName(const std::string& userName) {
    return FindBy("SELECT " PV_ACCOUNT_COLUMNS " FROM accounts WHERE user_name = $1", userName);
}

std::optional<Account> AccountStore::FindById(const std::string& userId) {
    return FindBy("SELECT " PV_ACCOUNT_COLUMNS " FROM accounts WHERE user_id = $1", userId);
}

std::optional<Account> AccountStore::FindByGamesPlayer(const std::string& playerId) {
    return FindBy("SELECT " PV_ACCOUNT_COLUMNS " FROM accounts WHERE gs_player_id = $1", playerId);
}

bool AccountStore::LinkGamesPlayer(const std::string& userId, const std::string& playerId) {
    int64_t changed = 0;
    try {
        db_.Transaction(TxKind::Write, [&](SqlSession& s) {
            changed = s.Exec("UPDATE accounts SET gs_player_id = $2"
                             " WHERE user_id = $1 AND gs_player_id IS NULL",
                             {userId, playerId})
                          .affectedRows;
        });
    } catch (const SqlConflict&) {
        // The player is another account's: the unique key decides, so that a link racing this
        // one cannot slip in between a look and the write.
        return false;
    }
    // 0 rows means the user id is unknown or the account already has a link, even one to this same
    // player, so repeating a successful link returns false.
    return changed == 1;
}

// An unknown user id matches no row and passes silently, here and in the two setters below.
void AccountStore::SetPasswordHash(const std::string& userId, const std::string& hash) {
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        s.Exec("UPDATE accounts SET password_hash = $2 WHERE user_id = $1", {userId, hash});
    });
}

void AccountStore::SetClientVersion(const std::string& userId, const std::string& mark) {
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        s.Exec("UPDATE accounts SET client_version = $2 WHERE user_id = $1", {userId, mark});
    });
}

void AccountStore::SetCountry(const std::string& userId, const std::string& country) {
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        s.Exec("UPDATE accounts SET country = $2 WHERE user_id = $1", {userId, country});
    });
}

#undef PV_ACCOUNT_COLUMNS

} // namespace pawvane::server

/*
 * Issues, looks up and ends bearer tokens, with the database as the authority and a map in front
 * of it that spares Resolve most reads. Both are keyed by the token's hash, so neither holds a
 * token. The mutex guards the map and the purge counter and is never held during a transaction, so
 * a slow database doesn't block lookups the cache can answer.
 */
#include "session_store.h"

#include "secure_token.h"

namespace pawvane::server {

SessionStore::SessionStore(SqlDatabase& db, SessionTable table, int64_t lifetimeSeconds)
    : db_(db), lifetime_(lifetimeSeconds) {
    // Table and column names can't be bound as parameters, so they become part of the SQL text and
    // must come from the program's own constants.
    const std::string t(table.table);
    const std::string owner(table.ownerColumn);
    insertSql_ =
        "INSERT INTO " + t + " (token_hash, " + owner + ", expires_at) VALUES ($1, $2, $3)";
    selectSql_ = "SELECT " + owner + ", expires_at FROM " + t + " WHERE token_hash = $1";
    purgeSql_ = "DELETE FROM " + t + " WHERE expires_at <= $1";
    revokeSql_ = "DELETE FROM " + t + " WHERE token_hash = $1";
    revokeAllSql_ = "DELETE FROM " + t + " WHERE " + owner + " = $1";
}

std::string SessionStore::Create(const std::string& ownerId, int64_t nowSeconds) {
    std::string token = RandomToken();
    const int64_t expires = nowSeconds + lifetime_;
    bool purge = false;
    {
        std::lock_guard lock(mutex_);
        // Every 1024th creation also clears out expired rows. The decision is taken under the
        // lock, so only one thread gets it.
        if (++createdSincePurge_ >= kPurgeEvery) {
            createdSincePurge_ = 0;
            purge = true;
        }
    }
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        if (purge) s.Exec(purgeSql_, {nowSeconds});
        s.Exec(insertSql_, {TokenHash(token), ownerId, expires});
    });
    return token;
}

std::optional<std::string> SessionStore::Resolve(std::string_view token, int64_t nowSeconds) {
    // A token is 64 hex digits; anything else cannot be one and costs no lookup.
    if (token.size() != 64) return std::nullopt;
    const std::string hash = TokenHash(token);
    {
        std::lock_guard lock(mutex_);
        if (auto it = cache_.find(hash); it != cache_.end()) {
            // A session is over in the very second it expires, the same bound as the purge's <=.
            if (it->second.expiresAt <= nowSeconds) {
                cache_.erase(it);
                return std::nullopt;
            }
            // An entry checked at second 100 is served through 104; at 105 the database is asked
            // again.
            if (nowSeconds - it->second.checkedAt < kRecheckSeconds) return it->second.owner;
        }
    }
    std::optional<Cached> found;
    db_.Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec(selectSql_, {hash});
        if (!r.rows.empty()) {
            found = Cached{CellText(r.rows[0][0]), CellInt(r.rows[0][1]), nowSeconds};
        }
    });
    std::lock_guard lock(mutex_);
    if (!found || found->expiresAt <= nowSeconds) {
        cache_.erase(hash);
        return std::nullopt;
    }
    // A full cache is dropped whole; the cost is one database read for each session still in use.
    if (cache_.size() >= kMaxCached) cache_.clear();
    cache_.insert_or_assign(hash, *found);
    return found->owner;
}

void SessionStore::Revoke(std::string_view token) {
    const std::string hash = TokenHash(token);
    db_.Transaction(TxKind::Write, [&](SqlSession& s) { s.Exec(revokeSql_, {hash}); });
    // Deleted from the database first: with the order reversed, a Resolve in between could find
    // the row and cache it again.
    std::lock_guard lock(mutex_);
    cache_.erase(hash);
}

void SessionStore::RevokeAll(const std::string& ownerId) {
    db_.Transaction(TxKind::Write, [&](SqlSession& s) { s.Exec(revokeAllSql_, {ownerId}); });
    std::lock_guard lock(mutex_);
    std::erase_if(cache_, [&](const auto& entry) { return entry.second.owner == ownerId; });
}

} // namespace pawvane::server

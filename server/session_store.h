// Sessions: random bearer tokens, kept in the database as hashes with an expiry.
//
// The same store serves the backend's sessions (table sessions, owner user_id) and the games
// service's (gs_sessions, player_id). A session ends when it expires, when its player signs out,
// or when the player's secret changes (all of them). Resolved sessions are cached in memory and
// checked against the database again once kRecheckSeconds old: instances sharing a database see
// each other's new sessions at once, and a session ended on one instance stops working there at
// once and on the others within kRecheckSeconds.
#pragma once

#include "sql_database.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pawvane::server {

struct SessionTable {
    std::string_view table;       // "sessions" or "gs_sessions"
    std::string_view ownerColumn; // "user_id" or "player_id"
};

class SessionStore {
public:
    SessionStore(SqlDatabase& db, SessionTable table, int64_t lifetimeSeconds);

    // A new session for `ownerId`; returns its token (shown once, never stored as such).
    std::string Create(const std::string& ownerId, int64_t nowSeconds);
    // The owner of a live session, or nullopt for an unknown, ended or expired token.
    std::optional<std::string> Resolve(std::string_view token, int64_t nowSeconds);
    // Ends one session (a sign-out).
    void Revoke(std::string_view token);
    // Ends every session of `ownerId` (a new secret).
    void RevokeAll(const std::string& ownerId);

    static constexpr int64_t kRecheckSeconds = 5;

private:
    struct Cached {
        std::string owner;
        int64_t expiresAt;
        int64_t checkedAt;
    };
    static constexpr size_t kMaxCached = 200000;
    static constexpr int kPurgeEvery = 1024;

    SqlDatabase& db_;
    int64_t lifetime_;
    std::string insertSql_;
    std::string selectSql_;
    std::string purgeSql_;
    std::string revokeSql_;
    std::string revokeAllSql_;
    std::mutex mutex_;
    std::unordered_map<std::string, Cached> cache_;
    int createdSincePurge_ = 0;
};

} // namespace pawvane::server

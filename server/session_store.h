// Sessions: random bearer tokens, kept in the database as hashes with an expiry.
//
// The same store serves the backend's sessions (table sessions, owner user_id) and the games
// service's (gs_sessions, player_id). Resolved sessions are cached in memory until they expire:
// a session only ends by expiring, so a cached answer is never stale, and instances sharing a
// database see each other's sessions through it.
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
    // The owner of a live session, or nullopt for an unknown or expired token.
    std::optional<std::string> Resolve(std::string_view token, int64_t nowSeconds);

private:
    struct Cached {
        std::string owner;
        int64_t expiresAt;
    };
    static constexpr size_t kMaxCached = 200000;
    static constexpr int kPurgeEvery = 1024;

    SqlDatabase& db_;
    int64_t lifetime_;
    std::string insertSql_;
    std::string selectSql_;
    std::string purgeSql_;
    std::mutex mutex_;
    std::unordered_map<std::string, Cached> cache_;
    int createdSincePurge_ = 0;
};

} // namespace pawvane::server

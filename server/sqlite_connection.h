// One SQLite connection of the server: opened in WAL mode, with every statement prepared once and
// kept for the connection's life (the server runs the same few dozen statements over and over).
#pragma once

#include "sql_database.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace pawvane::server {

class SqliteConnection final : public SqlSession {
public:
    // `synchronous` is SQLite's own setting: "full" flushes every commit to the disk itself,
    // "normal" leaves the log's flushing to checkpoints (or to the caller). Throws SqlError.
    SqliteConnection(const std::filesystem::path& path, const std::string& synchronous);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool InTransaction() const;
    // Rolls back the open transaction after a failure; one that an error has ended already is
    // nothing to roll back, so its refusal is ignored.
    void RollBack();
    // The write-ahead log's file as SQLite names it (next to the database file, symbolic links
    // resolved).
    std::filesystem::path LogPath() const;
    // Runs SQL text that takes no parameters and keeps no prepared statement (PRAGMAs).
    void Run(const char* sql);
    SqlResult Exec(std::string_view sql, std::span<const SqlParam> params = {}) override;
    using SqlSession::Exec;

private:
    sqlite3_stmt* Prepare(std::string_view sql);

    // Looked up by the caller's SQL text as it stands, without copying it into a key first.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

} // namespace pawvane::server

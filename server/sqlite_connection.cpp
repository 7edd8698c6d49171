/*
 * Runs the server's SQL on one SQLite handle. Exec fetches a cached statement through Prepare,
 * binds the parameters, steps through the rows as text and resets the statement for its next use;
 * failures become SqlError, or SqlConflict for a duplicate key. The handle and the statement cache
 * have no lock, so one thread at a time may use a connection.
 */
#include "sqlite_connection.h"

#include "sql_placeholders.h"

#include <sqlite3.h>

namespace pawvane::server {
namespace {

// SQLite counts parameters from 1. An empty string is bound as empty text, not as NULL.
void Bind(sqlite3_stmt* stmt, int index, const SqlParam& param) {
    if (const auto* i = std::get_if<int64_t>(&param)) {
        sqlite3_bind_int64(stmt, index, *i);
    } else if (const auto* s = std::get_if<std::string>(&param)) {
        // The parameter outlives the statement's run (Finish unbinds it), so SQLite need not
        // copy the text.
        sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

// Ready for its next run, holding no pointer into this run's parameters.
void Finish(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

} // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& path,
                                   const std::string& synchronous) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open can still leave a handle to be closed, and its message has to be copied
        // before that.
        sqlite3_close(db_);
        throw SqlError("cannot open the SQLite database " + path.string() + ": " + why);
    }
    sqlite3_busy_timeout(db_, 10000);
    // Where WAL can't be used SQLite keeps the old mode without an error, so success here doesn't
    // prove WAL is on.
    Run("PRAGMA journal_mode=WAL");
    Run(synchronous == "full" ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

SqliteConnection::~SqliteConnection() {
    // SQLite refuses to close a handle that still has unfinalized statements.
    for (auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

bool SqliteConnection::InTransaction() const {
    // Autocommit is off exactly between BEGIN and the COMMIT or ROLLBACK.
    return sqlite3_get_autocommit(db_) == 0;
}

void SqliteConnection::RollBack() {
    try {
        Exec("ROLLBACK", {});
    } catch (const SqlError&) {
        // Nothing was open any more.
    }
}

std::filesystem::path SqliteConnection::LogPath() const {
    const char* wal = sqlite3_filename_wal(sqlite3_db_filename(db_, "main"));
    return wal ? wal : "";
}

void SqliteConnection::Run(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw SqlError(why);
    }
}

SqlResult SqliteConnection::Exec(std::string_view sql, std::span<const SqlParam> params) {
    sqlite3_stmt* stmt = Prepare(sql);
    for (size_t i = 0; i < params.size(); ++i)
        Bind(stmt, static_cast<int>(i) + 1, params[i]);
    SqlResult result;
    const int columns = sqlite3_column_count(stmt);
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            // Message and code are read before Finish, as later calls on the handle may overwrite
            // them.
            std::string why = sqlite3_errmsg(db_);
            const int code = sqlite3_extended_errcode(db_);
            Finish(stmt);
            if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
                throw SqlConflict(why);
            }
            throw SqlError(why);
        }
        SqlRow row;
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
            } else {
                // The text must be fetched before its size: the call converts the value, so an
                // integer 42 becomes "42" with 2 bytes.
                const auto* text = sqlite3_column_text(stmt, c);
                int size = sqlite3_column_bytes(stmt, c);
                row.emplace_back(
                    std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)));
            }
        }
        result.rows.push_back(std::move(row));
    }
    // Counts the rows of the latest INSERT, UPDATE or DELETE; a SELECT doesn't reset it.
    result.affectedRows = sqlite3_changes(db_);
    Finish(stmt);
    return result;
}

sqlite3_stmt* SqliteConnection::Prepare(std::string_view sql) {
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    std::string native = ToNumberedQuestionMarks(sql);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, native.c_str(), static_cast<int>(native.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        throw SqlError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db_));
    }
    // Keyed by the caller's text, not the translated one, since that is what the lookup above
    // compares.
    statements_.emplace(std::string(sql), stmt);
    return stmt;
}

} // namespace pawvane::server

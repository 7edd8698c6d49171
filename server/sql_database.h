// The one storage interface of the server: a pool of SQL connections that runs a piece of work
// inside one transaction. Two implementations, SQLite (the embedded default) and PostgreSQL.
//
// Every statement is parameterised: outside input travels only as parameters, never inside the
// SQL text. The SQL is written once, in PostgreSQL's placeholder style ($1, $2, ...), and uses
// nothing beyond what both engines (and PostgreSQL-compatible distributed databases) accept:
// plain tables, B-tree indexes, INSERT ... ON CONFLICT, DELETE ... RETURNING. Results come back as
// text cells, so both engines answer in one form.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pawvane::server {

using SqlParam = std::variant<std::nullptr_t, int64_t, std::string>;
using SqlCell = std::optional<std::string>; // nullopt is SQL NULL
using SqlRow = std::vector<SqlCell>;

struct SqlResult {
    std::vector<SqlRow> rows;
    int64_t affectedRows = 0;
};

// The database could not be reached or refused a statement. The request that hit it answers
// "storage_unavailable"; nothing of it is committed.
class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write met a unique key another row holds, as when two requests race to take the same name or
// link: the caller can tell the loser its answer. Nothing of the transaction is committed.
class SqlConflict : public SqlError {
public:
    using SqlError::SqlError;
};

// One connection, leased for the length of a transaction.
class SqlSession {
public:
    virtual ~SqlSession() = default;
    virtual SqlResult Exec(std::string_view sql, std::span<const SqlParam> params = {}) = 0;
    SqlResult Exec(std::string_view sql, std::initializer_list<SqlParam> params) {
        return Exec(sql, std::span<const SqlParam>(params.begin(), params.size()));
    }
};

enum class TxKind { Read, Write };

class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;
    // Runs `work` in one transaction: committed when it returns, rolled back when it throws
    // (the exception goes on to the caller). Safe to call from many threads at once.
    virtual void Transaction(TxKind kind, const std::function<void(SqlSession&)>& work) = 0;
    // Runs `work`, which owns what it uses, in one write transaction and calls `done` once it is
    // committed (with nullptr) or failed (with what it threw). Where WritesLater() this returns at
    // once and `done` runs on the database's own thread, so it must be quick and must not wait;
    // elsewhere it is Transaction() on the caller's thread.
    virtual void WriteLater(std::function<void(SqlSession&)> work,
                            std::function<void(std::exception_ptr)> done);
    // Whether WriteLater() queues the write instead of running it on the caller's thread.
    virtual bool WritesLater() const { return false; }
    // "sqlite" or "postgresql", for the log and the health reply.
    virtual std::string_view Engine() const = 0;
};

// Reads a cell as an integer; NULL or text that is not an integer reads as `fallback`.
int64_t CellInt(const SqlCell& cell, int64_t fallback = 0);
std::string CellText(const SqlCell& cell);

} // namespace pawvane::server

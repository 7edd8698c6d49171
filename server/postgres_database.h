// PostgreSQL storage through libpq, for when several server instances share one database.
//
// A pool of connections, each leased for one transaction. Statements are prepared once per
// connection and sent with text parameters. A connection that breaks is dropped and a new one is
// opened for the next transaction. Read work runs without BEGIN/COMMIT (each statement in its
// own snapshot), which saves two round trips on every read.
#pragma once

#include "sql_database.h"

#include <memory>

namespace pawvane::server {

struct PostgresOptions {
    // A libpq connection string, e.g. "host=/var/run/postgresql dbname=pawvane". Never logged:
    // it may hold a password.
    std::string conninfo;
    int connections = 16;
};

class PostgresDatabase final : public SqlDatabase {
public:
    // Opens one connection at once so that a wrong connection string fails at start (SqlError).
    explicit PostgresDatabase(const PostgresOptions& options);
    ~PostgresDatabase() override;

    void Transaction(TxKind kind, const std::function<void(SqlSession&)>& work) override;
    std::string_view Engine() const override { return "postgresql"; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pawvane::server

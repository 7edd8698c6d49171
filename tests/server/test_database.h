// A fresh database for one test: a SQLite file in a temporary folder, or a schema of its own in
// the test PostgreSQL database (so tests running side by side never meet).
//
// PostgreSQL is found through PAWVANE_TEST_PG (a libpq connection string; default
// "dbname=pawvane_test", the local socket with the caller's own role). When it cannot be reached
// the test is skipped, except in CI (CI=true), where that is a failure.
#pragma once

#include "sql_database.h"

#include <filesystem>
#include <memory>
#include <string>

namespace pawvane::server::testing {

class TestDatabase {
public:
    // `kind` "sqlite" or "postgresql". Check available() before use; skipReason() says why not.
    explicit TestDatabase(const std::string& kind);
    ~TestDatabase();

    bool available() const { return db_ != nullptr; }
    const std::string& skipReason() const { return skipReason_; }
    SqlDatabase& db() { return *db_; }
    // The libpq connection string of this database's own schema (PostgreSQL only).
    const std::string& conninfo() const { return conninfo_; }
    // Opens another connection pool on the same data (as a second server instance would).
    std::unique_ptr<SqlDatabase> OpenAnother() const;

private:
    std::string kind_;
    std::filesystem::path dir_;
    std::string conninfo_;
    std::string schema_;
    std::unique_ptr<SqlDatabase> db_;
    std::string skipReason_;
};

// True when CI=true: missing services are failures there, not skips.
bool RunningInCi();

} // namespace pawvane::server::testing

// Which database the server keeps its data in, and opening it with the schema brought up to
// date. Shared by the executable, the embedded server, the tests and the load generator.
#pragma once

#include "sql_database.h"

#include <memory>
#include <string>

namespace pawvane::server {

struct DatabaseOptions {
    std::string kind = "sqlite"; // "sqlite" or "postgresql"
    std::string sqlitePath = "pawvane-server.db";
    std::string sqliteSync = "full";
    // libpq connection string; libpq's own PG* variables and password file apply as well.
    std::string pgConninfo;
    int connections = 16;
};

// Opens the database and applies the schema migrations. Throws SqlError (or
// std::invalid_argument for an unknown kind) when it cannot.
std::unique_ptr<SqlDatabase> OpenDatabase(const DatabaseOptions& options);

} // namespace pawvane::server

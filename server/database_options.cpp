/*
 * Picks the engine from the text in `kind`, opens it and migrates its schema, then hands ownership
 * to the caller.
 */
#include "database_options.h"

#include "postgres_database.h"
#include "schema_migrations.h"
#include "sqlite_database.h"

#include <stdexcept>

namespace pawvane::server {

std::unique_ptr<SqlDatabase> OpenDatabase(const DatabaseOptions& options) {
    std::unique_ptr<SqlDatabase> db;
    if (options.kind == "sqlite") {
        db = std::make_unique<SqliteDatabase>(
            SqliteOptions{options.sqlitePath, options.sqliteSync, options.connections});
    } else if (options.kind == "postgresql") {
        db = std::make_unique<PostgresDatabase>(
            PostgresOptions{options.pgConninfo, options.connections});
    } else {
        throw std::invalid_argument("unknown database \"" + options.kind +
                                    "\" (use sqlite or postgresql)");
    }
    // Runs before the caller gets the database; if it throws, `db` is destroyed on the way out and
    // nothing half-migrated is returned.
    MigrateSchema(*db);
    return db;
}

} // namespace pawvane::server

// The database schema, as numbered steps applied in order at start. A database records the steps
// it has taken in schema_version, so several instances starting on one database apply each step
// once; a database newer than this server is refused rather than guessed at.
//
// A new step is appended to the list in schema_migrations.cpp; a released step is never edited.
#pragma once

#include "sql_database.h"

namespace pawvane::server {

// Brings the database up to the latest schema. Returns the schema version now in force. Throws
// SqlError when the database cannot be migrated or is newer than this server knows.
int MigrateSchema(SqlDatabase& db);
int LatestSchemaVersion();

} // namespace pawvane::server

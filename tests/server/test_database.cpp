/*
 * Creates an isolated database for a test and removes it afterwards. The constructor makes a
 * temporary folder or a PostgreSQL schema under a random tag and then opens a pool on it; the
 * destructor closes the pool first and then deletes the storage. If the schema can't be created,
 * db_ stays null and skipReason_ holds the explanation.
 */
#include "test_database.h"

#include "database_options.h"
#include "postgres_database.h"
#include "secure_token.h"

#include <cstdlib>

namespace pawvane::server::testing {

bool RunningInCi() {
    // getenv gives null for an unset variable, so the pointer is tested before a string is built
    // from it.
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

namespace {

std::string BaseConninfo() {
    const char* env = std::getenv("PAWVANE_TEST_PG");
    // A variable that is set but empty counts as unset and gives the default.
    return env && *env ? env : "dbname=pawvane_test";
}

} // namespace

TestDatabase::TestDatabase(const std::string& kind) : kind_(kind) {
    const std::string tag = RandomId();
    if (kind == "sqlite") {
        dir_ = std::filesystem::temp_directory_path() / ("pawvane-test-" + tag);
        std::filesystem::create_directories(dir_);
        DatabaseOptions options;
        options.sqlitePath = (dir_ / "server.db").string();
        options.connections = 4;
        db_ = OpenDatabase(options);
        return;
    }
    schema_ = "t_" + tag;
    try {
        PostgresDatabase admin({BaseConninfo(), 1});
        admin.Transaction(TxKind::Write,
                          [&](SqlSession& s) { s.Exec("CREATE SCHEMA " + schema_); });
    } catch (const SqlError& e) {
        // Cleared so that the destructor doesn't try to drop a schema that was not created.
        schema_.clear();
        skipReason_ = std::string("PostgreSQL is not reachable (") + e.what() +
                      "); set PAWVANE_TEST_PG or start it (scripts/start-test-postgres.sh)";
        return;
    }
    // With this search_path, unqualified table names resolve to the test's own schema. It must be
    // set before OpenAnother, which reads conninfo_.
    conninfo_ = BaseConninfo() + " options='-c search_path=" + schema_ + "'";
    db_ = OpenAnother();
}

std::unique_ptr<SqlDatabase> TestDatabase::OpenAnother() const {
    DatabaseOptions options;
    options.kind = kind_;
    options.sqlitePath = (dir_ / "server.db").string();
    options.pgConninfo = conninfo_;
    options.connections = 4;
    return OpenDatabase(options);
}

TestDatabase::~TestDatabase() {
    // The pool goes first, so its connections no longer use the schema or the file when these are
    // removed.
    db_.reset();
    if (!schema_.empty()) {
        try {
            PostgresDatabase admin({BaseConninfo(), 1});
            admin.Transaction(TxKind::Write, [&](SqlSession& s) {
                s.Exec("DROP SCHEMA " + schema_ + " CASCADE");
            });
        } catch (const SqlError&) {
            // Left behind for the next cluster reset; it holds only test data.
        }
    }
    if (!dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

} // namespace pawvane::server::testing

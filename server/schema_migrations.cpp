#include "schema_migrations.h"

#include <array>
#include <ctime>
#include <string_view>
#include <vector>

namespace pawvane::server {
namespace {

// Types are the ones both engines read the same way: TEXT, BIGINT, INTEGER.
const std::vector<std::vector<std::string_view>> kSteps = {
    // 1: accounts, sessions, the cloud save, scores and the games service.
    {
        "CREATE TABLE accounts ("
        " user_id TEXT PRIMARY KEY,"
        " user_name TEXT NOT NULL UNIQUE,"
        " display_name TEXT NOT NULL,"
        " password_hash TEXT,"
        " gs_player_id TEXT UNIQUE,"
        " country TEXT NOT NULL DEFAULT '',"
        " client_version TEXT NOT NULL DEFAULT '',"
        " created_at BIGINT NOT NULL)",
        "CREATE TABLE sessions ("
        " token_hash TEXT PRIMARY KEY,"
        " user_id TEXT NOT NULL,"
        " expires_at BIGINT NOT NULL)",
        "CREATE INDEX sessions_by_expiry ON sessions (expires_at)",
        "CREATE TABLE user_data ("
        " user_id TEXT PRIMARY KEY,"
        " level BIGINT NOT NULL,"
        " gold BIGINT NOT NULL,"
        " level_exp BIGINT NOT NULL,"
        " jewel BIGINT NOT NULL,"
        " map_num BIGINT NOT NULL,"
        " package_item_id BIGINT NOT NULL,"
        " updated_at BIGINT NOT NULL)",
        "CREATE INDEX user_data_by_level ON user_data (level, user_id)",
        "CREATE TABLE user_lists ("
        " user_id TEXT NOT NULL,"
        " position INTEGER NOT NULL,"
        " items TEXT NOT NULL,"
        " updated_at BIGINT NOT NULL,"
        " PRIMARY KEY (user_id, position))",
        "CREATE TABLE scores ("
        " board TEXT NOT NULL,"
        " owner_id TEXT NOT NULL,"
        " score BIGINT NOT NULL,"
        " level BIGINT NOT NULL,"
        " updated_at BIGINT NOT NULL,"
        " PRIMARY KEY (board, owner_id))",
        "CREATE INDEX scores_by_rank ON scores (board, score, owner_id)",
        "CREATE TABLE gs_players ("
        " player_id TEXT PRIMARY KEY,"
        " user_name TEXT NOT NULL,"
        " secret_hash TEXT NOT NULL,"
        " created_at BIGINT NOT NULL)",
        "CREATE TABLE gs_sessions ("
        " token_hash TEXT PRIMARY KEY,"
        " player_id TEXT NOT NULL,"
        " expires_at BIGINT NOT NULL)",
        "CREATE INDEX gs_sessions_by_expiry ON gs_sessions (expires_at)",
        "CREATE TABLE gs_codes ("
        " code_hash TEXT PRIMARY KEY,"
        " player_id TEXT NOT NULL,"
        " expires_at BIGINT NOT NULL)",
        "CREATE INDEX gs_codes_by_expiry ON gs_codes (expires_at)",
        "CREATE TABLE gs_achievements ("
        " player_id TEXT NOT NULL,"
        " achievement_id TEXT NOT NULL,"
        " progress_centi BIGINT NOT NULL,"
        " unlocked_at BIGINT,"
        " PRIMARY KEY (player_id, achievement_id))",
        "CREATE TABLE gs_scores ("
        " board TEXT NOT NULL,"
        " owner_id TEXT NOT NULL,"
        " score BIGINT NOT NULL,"
        " level BIGINT NOT NULL,"
        " updated_at BIGINT NOT NULL,"
        " PRIMARY KEY (board, owner_id))",
        "CREATE INDEX gs_scores_by_rank ON gs_scores (board, score, owner_id)",
    },
    // 2: a new secret ends every session of its player.
    {
        "CREATE INDEX sessions_by_user ON sessions (user_id)",
        "CREATE INDEX gs_sessions_by_player ON gs_sessions (player_id)",
    },
    // 3: the leaderboards' copies read only the scores that changed.
    {
        "CREATE INDEX scores_by_update ON scores (board, updated_at)",
        "CREATE INDEX gs_scores_by_update ON gs_scores (board, updated_at)",
    },
    // 4: scores the server replayed from the run's journal are marked (entries from before stay
    // unverified), and each run it took is kept by the hash of its final state, so that one
    // run cannot be taken for a second player.
    {
        "ALTER TABLE scores ADD COLUMN verified INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE gs_scores ADD COLUMN verified INTEGER NOT NULL DEFAULT 0",
        "CREATE TABLE verified_runs ("
        " state_hash TEXT PRIMARY KEY,"
        " owner_id TEXT NOT NULL,"
        " score BIGINT NOT NULL,"
        " taken_at BIGINT NOT NULL)",
    },
    // 5: the house ads' one-time view tokens (ad_views.h), by their hash.
    {
        "CREATE TABLE ad_views ("
        " token_hash TEXT PRIMARY KEY,"
        " player_id TEXT NOT NULL,"
        " network TEXT NOT NULL,"
        " opened_at BIGINT NOT NULL,"
        " redeemed_at BIGINT)",
        "CREATE INDEX ad_views_by_age ON ad_views (opened_at)",
    },
    // 6: the game's analytics events, one row each, counted by day and name.
    {
        "CREATE TABLE analytics_events ("
        " user_id TEXT NOT NULL,"
        " name TEXT NOT NULL,"
        " value TEXT NOT NULL,"
        " day TEXT NOT NULL,"
        " created_at BIGINT NOT NULL)",
        "CREATE INDEX analytics_by_day ON analytics_events (day, name)",
    },
    // 7: the id a game gives each analytics event, so that a batch sent again after its answer
    // was lost is stored once. Events without one (older games) are all kept.
    {
        "ALTER TABLE analytics_events ADD COLUMN event_id TEXT",
        "CREATE UNIQUE INDEX analytics_by_event_id ON analytics_events (event_id)",
    },
};

int CurrentVersion(SqlSession& s) {
    // MAX over an empty table returns one row holding NULL rather than no row, hence the 0 passed
    // to CellInt for a new database.
    auto r = s.Exec("SELECT MAX(version) FROM schema_version");
    return r.rows.empty() ? 0 : static_cast<int>(CellInt(r.rows[0][0], 0));
}

} // namespace

// The version is the count of steps: the step at index 0 leads to version 1.
int LatestSchemaVersion() {
    return static_cast<int>(kSteps.size());
}

int MigrateSchema(SqlDatabase& db) {
    // Done first and on its own because CurrentVersion selects from this table; a database that
    // already has it is left as it is.
    db.Transaction(TxKind::Write, [](SqlSession& s) {
        s.Exec("CREATE TABLE IF NOT EXISTS schema_version ("
               " version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
    });
    int version = 0;
    // Two instances may race for the same step: the loser's insert of the version row fails, its
    // transaction rolls back, and the next round sees the step as taken.
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            db.Transaction(TxKind::Write, [&](SqlSession& s) {
                // Read inside the transaction and again in every round, so that steps another
                // instance has committed since the last round are not repeated.
                version = CurrentVersion(s);
                if (version > LatestSchemaVersion()) {
                    throw SqlError("the database schema (version " + std::to_string(version) +
                                   ") is newer than this server knows (" +
                                   std::to_string(LatestSchemaVersion()) + ")");
                }
                // At version 0 with one step in the list, the loop runs index 0 and records
                // version 1; at version 1 it does nothing.
                for (int step = version; step < LatestSchemaVersion(); ++step) {
                    for (std::string_view sql : kSteps[static_cast<size_t>(step)])
                        s.Exec(sql);
                    // The row goes into the same transaction as the step's statements, so on
                    // PostgreSQL, where CREATE TABLE can be rolled back, neither is kept without
                    // the other.
                    s.Exec("INSERT INTO schema_version (version, applied_at) VALUES ($1, $2)",
                           {int64_t{step + 1}, static_cast<int64_t>(std::time(nullptr))});
                }
                version = LatestSchemaVersion();
            });
            return version;
        } catch (const SqlError&) {
            // Retrying cannot help against a newer schema, so that error leaves at once; others
            // leave after the third round. If the COMMIT fails, version already equals the latest,
            // which still allows another round.
            if (attempt == 2 || version > LatestSchemaVersion()) throw;
        }
    }
    return version;
}

} // namespace pawvane::server

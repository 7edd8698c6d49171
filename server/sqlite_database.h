// SQLite storage: one database file in WAL mode, the server's embedded default.
//
// Writes go through one connection (SQLite allows a single writer; taking turns here is cheaper
// than meeting SQLITE_BUSY), with group commit (sqlite_group_commit.h): the writes waiting at one
// moment run in one transaction, each in its own savepoint, and are acknowledged after its one
// commit. A write that fails rolls back to its savepoint and changes nothing; the others of the
// batch still commit. At synchronous "full" the log is flushed after each commit by a thread of
// its own while the next batch runs, and a write is answered once its commit is on the disk.
// Checkpoints run on a thread of their own (the writer's automatic ones are off), so no commit
// waits for one; the log starts over from its beginning once it holds 16 MiB, and its file is
// emptied should it ever pass 64 MiB.
// Reads run on a pool of further connections beside it, which WAL lets see the last committed
// state without waiting for the writer. Prepared statements are kept per connection.
#pragma once

#include "sql_database.h"

#include <filesystem>
#include <memory>

namespace pawvane::server {

struct SqliteOptions {
    std::filesystem::path path; // ":memory:" keeps everything in one private connection
    // "normal": a commit survives a crash of the process, not always one of the machine;
    // "full": every commit is flushed to the disk before the request is answered.
    std::string synchronous = "full";
    int readConnections = 8;
};

class SqliteDatabase final : public SqlDatabase {
public:
    // Opens (creating when needed) the database; throws SqlError when it cannot.
    explicit SqliteDatabase(const SqliteOptions& options);
    ~SqliteDatabase() override;

    void Transaction(TxKind kind, const std::function<void(SqlSession&)>& work) override;
    // Queued to the group commit: `done` runs on its thread once the write is on the disk.
    void WriteLater(std::function<void(SqlSession&)> work,
                    std::function<void(std::exception_ptr)> done) override;
    bool WritesLater() const override { return true; }
    std::string_view Engine() const override { return "sqlite"; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pawvane::server

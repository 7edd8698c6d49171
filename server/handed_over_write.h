// A request answered on an event loop (no_wait.h) may still make one write, without a thread
// waiting for it: inside a HandOverScope, WriteOrHandOver() keeps the write instead of running
// it, and the scope's owner (ApiRouter::HandleWithoutWaiting) gives it to the database's own
// thread (SqlDatabase::WriteLater) and sends the request's reply once the write is on the disk,
// or the write's error instead. Where the database cannot queue a write, or for a second write
// of one request, it is a wait (CheckMayWait): the request runs again on the pool, and as nothing
// handed over has run yet, the first try changed nothing.
//
// So a caller that may run in a scope passes work that owns what it uses (it runs after the
// caller returned), and does nothing after the call that needs the write done.
#pragma once

#include "sql_database.h"

#include <functional>

namespace pawvane::server {

// Opened inside a NoWaitScope only, whose owner catches MustWait.
class HandOverScope {
public:
    explicit HandOverScope(SqlDatabase& db);
    ~HandOverScope();
    HandOverScope(const HandOverScope&) = delete;
    HandOverScope& operator=(const HandOverScope&) = delete;

    // The write handed over in the scope, or an empty function.
    std::function<void(SqlSession&)> Take() { return std::move(write_); }

private:
    friend void WriteOrHandOver(SqlDatabase& db, std::function<void(SqlSession&)> work);

    SqlDatabase& db_;
    std::function<void(SqlSession&)> write_;
    HandOverScope* outer_;
};

// One write transaction of `db`: handed over inside a HandOverScope of `db` on this thread, run
// and waited for anywhere else.
void WriteOrHandOver(SqlDatabase& db, std::function<void(SqlSession&)> work);

} // namespace pawvane::server

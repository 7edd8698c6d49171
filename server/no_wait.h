// Requests answered from memory run on an event loop's own thread (http_connection.h), where
// waiting on anything (a database transaction, a leaderboard's first copy) would stall every
// connection of that loop. They run inside a NoWaitScope; each place that may wait calls
// CheckMayWait() first, which inside a scope throws MustWait, and the request is handed to the
// handler pool and run again there. So a route that is meant to be answered from memory but
// finds its session, board or names not cached costs one extra try, never a stalled loop.
//
// Only routes that change nothing before they could wait may run in a scope: whatever ran
// before the throw runs a second time on the pool.
#pragma once

namespace pawvane::server {

// Not a std::exception: the router's catch-all for failed requests must let it through.
struct MustWait {};

class NoWaitScope {
public:
    NoWaitScope();
    ~NoWaitScope();
    NoWaitScope(const NoWaitScope&) = delete;
    NoWaitScope& operator=(const NoWaitScope&) = delete;

private:
    bool outer_;
};

// Throws MustWait inside a NoWaitScope on this thread; does nothing elsewhere.
void CheckMayWait();

} // namespace pawvane::server

// The server's small pieces that need no running server.
#include "api_router.h"
#include "database_options.h"
#include "failure_backoff.h"
#include "http_server.h"
#include "rate_limiter.h"
#include "replay_pool.h"
#include "replayed_run.h"
#include "run_start_check.h"
#include "server_options.h"
#include "sql_placeholders.h"
#include "state_list_wire.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <sched.h>
#include <set>

#include <gtest/gtest.h>

namespace pawvane::server {
namespace {

// The number is carried over whole: $12 becomes ?12, not ?1 followed by a 2.
TEST(SqlPlaceholders, NumberedPlaceholdersBecomeQuestionMarksOutsideQuotes) {
    EXPECT_EQ(ToNumberedQuestionMarks("SELECT a FROM t WHERE b = $1 AND c = $12"),
              "SELECT a FROM t WHERE b = ?1 AND c = ?12");
    // Both kinds of quotes protect their text, so only $3 changes, and it keeps its number.
    EXPECT_EQ(ToNumberedQuestionMarks("SELECT '$1', \"$2\" WHERE x = $3"),
              "SELECT '$1', \"$2\" WHERE x = ?3");
}

TEST(ListEncoding, AcceptsTheGamesEncodingOnly) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Values must be strings holding an integer in its plain form, up to 2147483647, or empty; one
    // more overflows and is refused. Keys must be the prefix, an underscore and an index without
    // leading zeros. Nested values, other top-level types and trailing text are refused too.
    const Case cases[] = {
        {R"({})", true},
        {R"({"catS_0":"3","catS_1":"0","catS_2":"-1"})", true},
        {R"({"catS_0":""})", true},
        {R"({"catS_0":"2147483647"})", true},
        {R"({"catS_0":"2147483648"})", false},
        {R"({"catS_0":"+1"})", false},
        {R"({"catS_0":" 1"})", false},
        {R"({"catS_0":3})", false},
        {R"({"catS_x":"3"})", false},
        {R"({"catS_00":"3"})", false},
        {R"({"catS0":"3"})", false},
        {R"({"catP_0":"3"})", false},
        {R"({"catS_0":"1","catS_1":null})", false},
        {R"({"catS_0":{"catS_1":"2"}})", false},
        {R"({"catS_0":["1"]})", false},
        {R"(["catS_0"])", false},
        {R"("catS_0")", false},
        {R"({"catS_0":"1"} {})", false},
        {R"({"catS_0":"1")", false},
        {R"(not json)", false},
    };
    for (const auto& c : cases) {
        // CheckListEncoding returns the complaint, or nothing when the text is fine, hence the
        // negation.
        EXPECT_EQ(!CheckListEncoding(c.text, "catS").has_value(), c.ok) << c.text;
    }
    // Builds a well-formed list of `count` items, so that the count alone can make it fail: 1000
    // pass and 1001 do not.
    auto items = [](int count) {
        std::string text = "{";
        for (int i = 0; i < count; ++i)
            text += (i ? ",\"catS_" : "\"catS_") + std::to_string(i) + "\":\"1\"";
        return text + "}";
    };
    EXPECT_FALSE(CheckListEncoding(items(1000), "catS").has_value());
    EXPECT_EQ(CheckListEncoding(items(1001), "catS"), "has too many items");
}

// Times are passed in as milliseconds, so no test has to wait. With 2 attempts a minute one comes
// back every 30 s: at 1000 "a" has regained only a thirtieth of one, at 31000 just over one, which
// allows a single attempt and not a second.
TEST(RateLimiter, RefillsOverAMinuteAndKeepsKeysApart) {
    RateLimiter limiter(2);
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_FALSE(limiter.Allow("a", 1000));
    EXPECT_TRUE(limiter.Allow("b", 1000));
    EXPECT_TRUE(limiter.Allow("a", 31000)); // half a minute gives one attempt back
    EXPECT_FALSE(limiter.Allow("a", 31000));
    // A limit of 0 turns limiting off rather than refusing everything.
    RateLimiter off(0);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(off.Allow("a", 0));
}

TEST(FailureBackoff, WaitsStopAtTheirCapAndAreForgottenAfterAQuietHour) {
    FailureBackoff backoff;
    int64_t t = 0;
    // Forty failures at one instant are far more than a growing wait needs to reach its cap, and
    // the result must be exactly the cap.
    for (int i = 0; i < 40; ++i)
        backoff.Failed("k", t);
    EXPECT_EQ(backoff.WaitMs("k", t), FailureBackoff::kMaxWaitMs);
    EXPECT_EQ(backoff.WaitMs("other", t), 0);
    // One millisecond past the forgetting time, so the test does not depend on how the exact
    // boundary is treated.
    t += FailureBackoff::kForgetAfterMs + 1;
    EXPECT_EQ(backoff.WaitMs("k", t), 0);
    backoff.Failed("k", t); // one failure after the quiet hour is free again
    EXPECT_EQ(backoff.WaitMs("k", t), 0);
}

// No more event loops than the cores the server may run on (two loops on one core take turns,
// and every connection of the waiting one waits), and at most 4 on a big machine.
TEST(ServerOptions, EventLoopsDefaultToTheCoresTheServerMayRunOn) {
    // The mask the test started with, kept so that it can be put back after each round.
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) allowed.push_back(cpu);
    }
    for (size_t cores : {size_t{1}, size_t{2}, size_t{6}}) {
        // A machine with fewer allowed cores skips the rounds it cannot set up.
        if (cores > allowed.size()) continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (size_t i = 0; i < cores; ++i)
            CPU_SET(allowed[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof(some), &some), 0);
        ServerOptions o;
        std::string error;
        const bool parsed = ParseServerOptions({}, nullptr, o, error);
        // Restored before the assertions: a fatal one returns from the test at once and would
        // leave the narrowed mask in force for the tests after it.
        sched_setaffinity(0, sizeof(all), &all);
        ASSERT_TRUE(parsed) << error;
        // 1 core gives 1 loop, 2 give 2, and 6 are capped at 4.
        EXPECT_EQ(o.http.ioThreads, static_cast<int>(std::min<size_t>(cores, 4))) << cores;
    }
}

TEST(ServerOptions, ParsesTheCommandLineAndRefusesMistakes) {
    ServerOptions o;
    std::string error;
    ASSERT_TRUE(ParseServerOptions({"--port", "0", "--db", "postgresql", "--version-mark", "v2",
                                    "--session-hours", "2", "--log-level", "warning",
                                    "--trusted-proxies", "10.0.0.0/8", "--max-headers", "32",
                                    "--replay-cpu-ms", "1500", "--unverified-scores", "keep"},
                                   "dbname=x", o, error))
        << error;
    EXPECT_EQ(o.http.port, 0);
    EXPECT_EQ(o.http.host, "127.0.0.1");
    EXPECT_EQ(o.database.kind, "postgresql");
    EXPECT_EQ(o.database.pgConninfo, "dbname=x");
    EXPECT_EQ(o.settings.versionMark, "v2");
    EXPECT_EQ(o.settings.sessionSeconds, 7200);
    EXPECT_EQ(o.logLevel, LogLevel::Warning);
    EXPECT_TRUE(o.http.trustedProxies.Contains("10.9.8.7"));
    EXPECT_EQ(o.http.maxHeaders, 32);
    EXPECT_DOUBLE_EQ(o.settings.scoreCheck.maxCpuSeconds, 1.5);
    EXPECT_TRUE(o.settings.scoreCheck.keepUnverified);

    // Each entry is wrong in its own way: a value out of range, an unknown choice, an unknown
    // option, a missing value, or a prefix longer than the 32 bits of an IPv4 address.
    for (std::vector<std::string> bad :
         std::vector<std::vector<std::string>>{{"--port", "70000"},
                                               {"--db", "mysql"},
                                               {"--nothing"},
                                               {"--port"},
                                               {"--log-level", "loud"},
                                               {"--replay-cpu-ms", "0"},
                                               {"--unverified-scores", "maybe"},
                                               {"--trusted-proxies", "10.0.0.0/40"}}) {
        ServerOptions b;
        EXPECT_FALSE(ParseServerOptions(bad, nullptr, b, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
    ServerOptions h;
    // Asking for help counts as a successful parse; the caller has to look at `help` to tell it
    // from a normal start.
    EXPECT_TRUE(ParseServerOptions({"--help"}, nullptr, h, error));
    EXPECT_TRUE(h.help);
    EXPECT_NE(ServerHelpText().find("--db sqlite|postgresql"), std::string::npos);
}

} // namespace
} // namespace pawvane::server

namespace pawvane::server {
namespace {

TEST(HttpServer, ASecondServerCannotTakeAPortInUse) {
    auto db = OpenDatabase({"sqlite", ":memory:", "normal", "", 1});
    ApiRouter router(*db, ServerSettings{});
    HttpServerOptions options;
    options.port = 0;
    HttpServer first(router, options);
    // Port 0 asks the system for a free port, and Bind returns the one it got, so the second
    // server aims at a port known to be taken.
    options.port = first.Bind();
    HttpServer second(router, options);
    EXPECT_THROW(second.Bind(), std::runtime_error);
}

TEST(RunStartCheck, TheJournalsStartMustBeThePlayersOwnSave) {
    // The save: cat 3 in slot 0 at level 4, cat 0 in slot 1 never levelled, Forest and Block open.
    StoredLists save;
    // The lists sit at their positions in the save: 0 holds the relay, 5 the cat levels, 10 the
    // maps. An empty relay slot is -1.
    save[0] = R"({"SelectCat_0":"3","SelectCat_1":"0","SelectCat_2":"-1","SelectCat_3":"-1"})";
    save[5] = R"({"catL_0":"0","catL_1":"1","catL_2":"1","catL_3":"4"})";
    save[10] = R"({"mapS_0":"1","mapS_1":"1","mapS_2":"0"})";
    // Agrees with the save above: cat 0's stored level 0 counts as 1, cat 3 is at 4, and map 2000
    // is open, while 3000 is still locked.
    const RunStart own{"me", {3, 0, -1, -1}, {1, 1, 1, 4}, 2000};
    struct Case {
        const char* name;
        void (*change)(RunStart&);
        bool agrees;
    };
    // Each case makes one change to a fresh copy of `own`, so a refusal can come only from that
    // change. Levels matter just for cats in the relay: raising cat 2 is accepted, raising cat 3
    // is not. Cutting the levels to two entries leaves cat 3 without one.
    const Case cases[] = {
        {"the same start (level 0 plays as 1)", [](RunStart&) {}, true},
        {"another player's", [](RunStart& s) { s.playerId = "you"; }, false},
        {"signed out", [](RunStart& s) { s.playerId.clear(); }, false},
        {"another cat in a slot", [](RunStart& s) { s.relay[1] = 2; }, false},
        {"a cat in an empty slot", [](RunStart& s) { s.relay[2] = 1; }, false},
        {"a relay cat levelled higher", [](RunStart& s) { s.catLevels[3] = 5; }, false},
        {"a cat outside the relay levelled", [](RunStart& s) { s.catLevels[2] = 9; }, true},
        {"no level for a relay cat", [](RunStart& s) { s.catLevels.resize(2); }, false},
        {"a locked map", [](RunStart& s) { s.map = 3000; }, false},
        {"no such map", [](RunStart& s) { s.map = 1500; }, false},
    };
    for (const Case& c : cases) {
        RunStart start = own;
        c.change(start);
        EXPECT_EQ(!RunStartDifference(start, "me", save).has_value(), c.agrees) << c.name;
    }
    EXPECT_TRUE(RunStartDifference(own, "me", StoredLists{}).has_value()) << "nothing saved";
}

TEST(ReplayedRun, ReadsWhatItWritesAndNothingElse) {
    ReplayedRun run;
    run.verdict = ReplayVerdict::Mismatch;
    run.why = "edited";
    run.score = 1234;
    run.gold = 56;
    run.keys = 2;
    run.gameSeconds = 400.5;
    run.start = {"me", {0, -1, -1, -1}, {1, 0}, 1000};
    auto back = DecodeReplayedRun(EncodeReplayedRun(run));
    ASSERT_TRUE(back);
    // Comparing the encoded texts checks every field that is written, without needing an equality
    // operator on the struct.
    EXPECT_EQ(EncodeReplayedRun(*back), EncodeReplayedRun(run));
    for (const char* bad : {"", "[]", R"({"verdict":"finished"})",
                            R"({"verdict":"failed","why":"","score":0,"gold":0,"keys":0,)"
                            R"("gameSeconds":0,"cpuSeconds":0,"playerId":"","relay":[],)"
                            R"("catLevels":[],"map":0})"}) {
        EXPECT_FALSE(DecodeReplayedRun(bad)) << bad;
    }
}

// The jobs block on a shared future, which holds the pool full for as long as the test needs: with
// 2 threads and a queue of 1, three jobs are taken and the fourth is refused at once instead of
// waiting. Nothing before the release may leave the test early, since the pool's destructor would
// then wait for jobs that are never let go.
TEST(ReplayPool, RefusesBeyondItsThreadsAndQueueAndRunsWhatItTook) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> ran{0};
    std::mutex seen;
    std::set<size_t> threads;
    auto job = [&](size_t thread) {
        released.wait();
        std::lock_guard lock(seen);
        threads.insert(thread);
        ++ran;
    };
    ReplayPool pool(2, 1); // after what its jobs use: it runs them to the end when it goes
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pool.TryRun(job)) << i;
    EXPECT_FALSE(pool.TryRun(job)) << "two running and one waiting: full";
    EXPECT_EQ(pool.load(), 3u);
    release.set_value();
    // The load counts waiting jobs as well as running ones, so 0 means that all three are done and
    // `ran` and `threads` can be read.
    while (pool.load() > 0)
        std::this_thread::yield();
    EXPECT_EQ(ran, 3);
    for (size_t thread : threads)
        EXPECT_LT(thread, 2u) << "each job is told its thread";
    // The future is already set, so this job does not block and the pool can finish it while being
    // destroyed.
    EXPECT_TRUE(pool.TryRun(job)) << "room again";
}

} // namespace
} // namespace pawvane::server

// The server's small pieces that need no running server.
#include "api_router.h"
#include "database_options.h"
#include "failure_backoff.h"
#include "http_server.h"
#include "rate_limiter.h"
#include "server_options.h"
#include "sql_placeholders.h"
#include "state_list_wire.h"

#include <gtest/gtest.h>

namespace pawvane::server {
namespace {

TEST(SqlPlaceholders, NumberedPlaceholdersBecomeQuestionMarksOutsideQuotes) {
    EXPECT_EQ(ToNumberedQuestionMarks("SELECT a FROM t WHERE b = $1 AND c = $12"),
              "SELECT a FROM t WHERE b = ?1 AND c = ?12");
    EXPECT_EQ(ToNumberedQuestionMarks("SELECT '$1', \"$2\" WHERE x = $3"),
              "SELECT '$1', \"$2\" WHERE x = ?3");
}

TEST(ListEncoding, AcceptsTheGamesEncodingOnly) {
    struct Case {
        const char* text;
        bool ok;
    };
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
        {R"(["catS_0"])", false},
        {R"(not json)", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!CheckListEncoding(c.text, "catS").has_value(), c.ok) << c.text;
    }
}

TEST(RateLimiter, RefillsOverAMinuteAndKeepsKeysApart) {
    RateLimiter limiter(2);
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_FALSE(limiter.Allow("a", 1000));
    EXPECT_TRUE(limiter.Allow("b", 1000));
    EXPECT_TRUE(limiter.Allow("a", 31000)); // half a minute gives one attempt back
    EXPECT_FALSE(limiter.Allow("a", 31000));
    RateLimiter off(0);
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(off.Allow("a", 0));
}

TEST(FailureBackoff, WaitsStopAtTheirCapAndAreForgottenAfterAQuietHour) {
    FailureBackoff backoff;
    int64_t t = 0;
    for (int i = 0; i < 40; ++i)
        backoff.Failed("k", t);
    EXPECT_EQ(backoff.WaitMs("k", t), FailureBackoff::kMaxWaitMs);
    EXPECT_EQ(backoff.WaitMs("other", t), 0);
    t += FailureBackoff::kForgetAfterMs + 1;
    EXPECT_EQ(backoff.WaitMs("k", t), 0);
    backoff.Failed("k", t); // one failure after the quiet hour is free again
    EXPECT_EQ(backoff.WaitMs("k", t), 0);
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
    options.port = first.Bind();
    HttpServer second(router, options);
    EXPECT_THROW(second.Bind(), std::runtime_error);
}

} // namespace
} // namespace pawvane::server

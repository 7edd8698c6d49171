// Clients that do not play by the rules: framing the server cannot be sure of, pipelining, slow
// and idle connections, header and connection floods, forged forwarding headers and log lines.
// The server refuses what it must, closes what it must, and keeps answering a well-behaved
// client throughout. Long and heavy versions of these: tools/loadgen/hostile.sh.
#include "platform/log.h"
#include "raw_http_client.h"
#include "transport_fixture.h"

#include <mutex>
#include <vector>

namespace pawvane::server::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string kHealth = "GET /v1/health HTTP/1.1\r\nHost: t\r\n\r\n";

std::string Post(const std::string& path, const std::string& body, const std::string& extra = {}) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
           extra + "\r\n" + body;
}

std::string Fields(const std::string& line, int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += line;
    return all;
}

// Waits for the server's connection count, which follows accepts and closes a moment later.
bool ConnectionsReach(HttpServer& server, size_t count) {
    const auto deadline = Clock::now() + 3s;
    while (server.connections() != count && Clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    return server.connections() == count;
}

using HostileClientTest = TransportTest;

TEST_F(HostileClientTest, FramingTheServerCannotBeSureOfIsRefusedAndClosesTheConnection) {
    Start();
    const std::string post = "POST /v1/nowhere HTTP/1.1\r\nHost: t\r\n";
    const std::string chunkedBody = "2\r\n{}\r\n0\r\n\r\n";
    struct Case {
        const char* name;
        std::string request;
        int status;
        bool closes;
    };
    const Case cases[] = {
        {"two different lengths", post + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}x", 400,
         true},
        {"a list of different lengths", post + "Content-Length: 2, 3\r\n\r\n{}x", 400, true},
        {"a signed length", post + "Content-Length: +2\r\n\r\n{}", 400, true},
        {"a negative length", post + "Content-Length: -1\r\n\r\n", 400, true},
        {"a length that is no number", post + "Content-Length: 2x\r\n\r\n{}", 400, true},
        {"a length, then chunked",
         post + "Content-Length: 11\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedBody, 400,
         true},
        {"chunked, then a length",
         post + "Transfer-Encoding: chunked\r\nContent-Length: 11\r\n\r\n" + chunkedBody, 400,
         true},
        {"chunked in HTTP/1.0",
         "POST /v1/nowhere HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedBody, 400,
         true},
        {"a coding but chunked", post + "Transfer-Encoding: gzip\r\n\r\n{}", 400, true},
        {"chunked, then another coding", post + "Transfer-Encoding: chunked, gzip\r\n\r\n", 400,
         true},
        {"chunked twice",
         post + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedBody,
         400, true},
        {"bare line feeds", "GET /v1/health HTTP/1.1\nHost: t\n\n", 400, true},
        {"a control byte in the path", "GET /v1/he\x01lth HTTP/1.1\r\nHost: t\r\n\r\n", 400, true},
        {"a space before a colon", "GET /v1/health HTTP/1.1\r\nHost : t\r\n\r\n", 400, true},
        {"more header fields than allowed",
         "GET /v1/health HTTP/1.1\r\n" + Fields("A: b\r\n", 65) + "\r\n", 431, true},
        {"the same length twice", post + "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}", 404,
         false},
        {"chunked in HTTP/1.1", post + "Transfer-Encoding: chunked\r\n\r\n" + chunkedBody, 404,
         false},
        {"as many header fields as allowed",
         "GET /v1/health HTTP/1.1\r\n" + Fields("A: b\r\n", 64) + "\r\n", 200, false},
    };
    for (const Case& c : cases) {
        RawConnection connection(port());
        ASSERT_TRUE(connection.connected());
        connection.Send(c.request);
        RawReply reply = connection.ReadReply();
        EXPECT_EQ(reply.status, c.status) << c.name;
        if (c.closes) {
            EXPECT_TRUE(reply.HasHeader("Connection: close")) << c.name;
            EXPECT_TRUE(connection.ClosedWithin(3s)) << c.name;
        } else {
            connection.Send(kHealth);
            EXPECT_EQ(connection.ReadReply().status, 200) << c.name << ": the connection goes on";
        }
    }
}

TEST_F(HostileClientTest, PipelinedRequestsAreAllAnsweredInOrder) {
    Start();
    RawConnection connection(port());
    std::string burst;
    for (int i = 0; i < 20; ++i)
        burst += i % 2 ? Post("/v1/nowhere", "{}") : kHealth;
    burst += "GET /v1/health HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n";
    ASSERT_TRUE(connection.Send(burst));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(connection.ReadReply().status, i % 2 ? 404 : 200) << "reply " << i;
    RawReply last = connection.ReadReply();
    EXPECT_EQ(last.status, 200);
    EXPECT_TRUE(last.HasHeader("Connection: close"));
    EXPECT_TRUE(connection.ClosedWithin(3s));
}

TEST_F(HostileClientTest, SlowAndIdleConnectionsDoNotStopTheService) {
    Start(); // deadlines of 30 s: nothing below is cut off while the test runs
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 300; ++i) {
        auto& c = held.emplace_back(std::make_unique<RawConnection>(port(), "127.0.0.2"));
        ASSERT_TRUE(c->connected());
        if (i % 3 == 1) c->Send("POST /v1/events HTTP/1.1\r\nHost: t\r\n"); // a header without end
        if (i % 3 == 2) c->Send(Post("/v1/events", "{}").substr(0, 60) + "\r\n\r\n{"); // a body
    }
    EXPECT_TRUE(NormalClientServed(20));
    for (auto& c : held)
        c->Send("X");
    EXPECT_TRUE(NormalClientServed(20));
    EXPECT_GE(server().connections(), held.size());
}

TEST_F(HostileClientTest, ABurstOfConnectionsWaitsInTheBacklogInsteadOfBeingDropped) {
    Listen(); // nothing is accepted yet: every connection below must fit in the listen backlog
    std::vector<std::unique_ptr<RawConnection>> burst;
    for (int i = 0; i < 300; ++i) {
        burst.push_back(std::make_unique<RawConnection>(port(), "127.0.0.2"));
        ASSERT_TRUE(burst.back()->connected()) << "connection " << i << " found the backlog full";
    }
    Serve();
    for (auto& c : burst) {
        ASSERT_TRUE(c->Send(kHealth));
        EXPECT_EQ(c->ReadReply().status, 200);
    }
}

TEST_F(HostileClientTest, ARequestThatTakesTooLongIsCutOffHoweverSteadilyItComes) {
    HttpServerOptions options = TestOptions();
    options.requestSeconds = 1;
    Start(options);
    RawConnection header(port(), "127.0.0.2");
    RawConnection body(port(), "127.0.0.2");
    header.Send("POST /v1/nowhere HTTP/1.1\r\n");
    body.Send("POST /v1/nowhere HTTP/1.1\r\nHost: t\r\nContent-Length: 1000\r\n\r\n");
    // A byte every 50 ms: every read finds something, only the request as a whole is late.
    bool headerCut = false;
    bool bodyCut = false;
    for (auto until = Clock::now() + 4s; Clock::now() < until && !(headerCut && bodyCut);) {
        headerCut = headerCut || !header.Send("X-Drip: 1\r\n") || header.ClosedWithin(0ms);
        bodyCut = bodyCut || !body.Send("x") || body.ClosedWithin(0ms);
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(headerCut);
    EXPECT_TRUE(bodyCut);
    EXPECT_TRUE(NormalClientServed());
}

TEST_F(HostileClientTest, AHeaderFloodEndsAtTheLimit) {
    Start();
    RawConnection flood(port(), "127.0.0.2");
    flood.Send("GET /v1/health HTTP/1.1\r\nHost: t\r\n");
    const std::string lines = Fields("X-Flood: aaaaaaaaaaaaaaaa\r\n", 100);
    while (!flood.Readable() && flood.bytesSent() < (64u << 20) && flood.Send(lines)) {
    }
    EXPECT_EQ(flood.ReadReply().status, 431);
    EXPECT_TRUE(flood.ClosedWithin(3s));
    EXPECT_TRUE(NormalClientServed());
}

TEST_F(HostileClientTest, ABodyOverTheLimitIsRefusedBeforeItIsSent) {
    Start();
    RawConnection big(port());
    big.Send("POST /v1/events HTTP/1.1\r\nHost: t\r\nContent-Length: 100000000\r\n\r\n");
    RawReply reply = big.ReadReply();
    EXPECT_EQ(reply.status, 413);
    EXPECT_NE(reply.body.find("body_too_large"), std::string::npos);
    EXPECT_TRUE(big.ClosedWithin(3s));

    // A client that asks first is told to go on, and its body is read.
    RawConnection asking(port());
    asking.Send("POST /v1/nowhere HTTP/1.1\r\nHost: t\r\nContent-Length: 2\r\n"
                "Expect: 100-continue\r\n\r\n");
    EXPECT_EQ(asking.ReadReply().status, 100);
    asking.Send("{}");
    EXPECT_EQ(asking.ReadReply().status, 404);
}

TEST_F(HostileClientTest, ConnectionFloodsMeetTheLimitsPerAddressAndInAll) {
    HttpServerOptions options = TestOptions();
    options.maxConnectionsPerAddress = 20;
    options.maxConnections = 50;
    Start(options);
    std::vector<std::unique_ptr<RawConnection>> flood;
    // Each sends half a request, so the server cannot close it to make room for another.
    auto open = [&](const std::string& from, int count) {
        for (int i = 0; i < count; ++i) {
            flood.push_back(std::make_unique<RawConnection>(port(), from));
            flood.back()->Send("GET /v1/health HTTP/1.1\r\n");
        }
    };
    open("127.0.0.2", 20);
    ASSERT_TRUE(ConnectionsReach(server(), 20));
    RawConnection oneTooMany(port(), "127.0.0.2");
    RawReply refused = oneTooMany.ReadReply();
    EXPECT_EQ(refused.status, 429);
    EXPECT_NE(refused.body.find("too_many_connections"), std::string::npos);
    EXPECT_TRUE(NormalClientServed()) << "another address has connections of its own";

    ASSERT_TRUE(ConnectionsReach(server(), 20));
    open("127.0.0.3", 20);
    open("127.0.0.4", 10);
    ASSERT_TRUE(ConnectionsReach(server(), 50));
    RawConnection full(port(), "127.0.0.5");
    EXPECT_EQ(full.ReadReply().status, 503);

    flood.resize(40); // the last ten go away, and their slots with them
    ASSERT_TRUE(ConnectionsReach(server(), 40));
    EXPECT_TRUE(NormalClientServed());
}

TEST_F(HostileClientTest, AServerFullOfIdleConnectionsClosesTheOldestForANewClient) {
    HttpServerOptions options = TestOptions();
    options.maxConnections = 20;
    Start(options);
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 20; ++i)
        idle.push_back(std::make_unique<RawConnection>(port(), "127.0.0.2"));
    ASSERT_TRUE(ConnectionsReach(server(), 20));
    EXPECT_TRUE(NormalClientServed());
    int closed = 0;
    for (auto& c : idle)
        closed += c->ClosedWithin(100ms);
    EXPECT_GE(closed, 1);
    EXPECT_LE(server().connections(), 20u);
}

TEST_F(HostileClientTest, IdleConnectionsCloseAndStoppingDoesNotWaitForThem) {
    ServerSettings settings = TestSettings();
    settings.keepAliveSeconds = 1;
    Start(TestOptions(), settings);
    RawConnection silent(port(), "127.0.0.2");
    RawConnection done(port(), "127.0.0.2");
    done.Send(kHealth);
    EXPECT_EQ(done.ReadReply().status, 200);
    EXPECT_TRUE(silent.ClosedWithin(3s));
    EXPECT_TRUE(done.ClosedWithin(3s));

    Start(); // idle time 30 s
    RawConnection held(port());
    held.Send(kHealth);
    EXPECT_EQ(held.ReadReply().status, 200);
    const auto before = Clock::now();
    Stop();
    EXPECT_LT(Clock::now() - before, 10s);
    EXPECT_TRUE(held.ClosedWithin(1s));
}

TEST_F(HostileClientTest, ForwardedForIsBelievedFromTrustedProxiesOnly) {
    HttpServerOptions options = TestOptions();
    std::string error;
    ASSERT_TRUE(TrustedProxies::Parse("127.0.0.1", options.trustedProxies, error)) << error;
    ServerSettings settings = TestSettings();
    settings.authPerAddressPerMinute = 2;
    Start(options, settings);
    int attempts = 0;
    auto signIn = [&](const std::string& from, const std::string& forwardedFor) {
        RawConnection c(port(), from);
        const std::string body = R"({"userName":"nobody-)" + std::to_string(attempts++) +
                                 R"(","password":"0123456789abcdef0123"})";
        c.Send(Post("/v1/accounts/authenticate", body,
                    forwardedFor.empty() ? "" : "X-Forwarded-For: " + forwardedFor + "\r\n"));
        return c.ReadReply().status;
    };
    // Behind our proxy, each player is counted at the address the proxy saw.
    EXPECT_EQ(signIn("127.0.0.1", "203.0.113.5"), 401);
    EXPECT_EQ(signIn("127.0.0.1", "203.0.113.5"), 401);
    EXPECT_EQ(signIn("127.0.0.1", "203.0.113.5"), 429);
    EXPECT_EQ(signIn("127.0.0.1", "203.0.113.6"), 401);
    // A client cannot buy a fresh address by writing one in front of what the proxy saw.
    EXPECT_EQ(signIn("127.0.0.1", "198.51.100.1, 203.0.113.5"), 429);
    // From anyone else the header means nothing.
    EXPECT_EQ(signIn("127.0.0.9", "203.0.113.7"), 401);
    EXPECT_EQ(signIn("127.0.0.9", "203.0.113.8"), 401);
    EXPECT_EQ(signIn("127.0.0.9", "203.0.113.9"), 429);
}

std::mutex g_logMutex;
std::vector<std::string> g_logLines;
void KeepLine(LogLevel, std::string_view line) {
    std::lock_guard lock(g_logMutex);
    g_logLines.emplace_back(line);
}

TEST_F(HostileClientTest, ARequestCannotForgeOrColourLogLines) {
    HttpServerOptions options = TestOptions();
    options.logRequests = true;
    const LogLevel level = GetLogLevel();
    SetLogLevel(LogLevel::Info);
    LogSink previous = SetLogSink(KeepLine);
    Start(options);
    RawConnection c(port());
    c.Send("GET /v1/%0a[info]%20forged\xc2\x9b"
           "31m\xff HTTP/1.1\r\nHost: t\r\n\r\n");
    EXPECT_EQ(c.ReadReply().status, 404);
    Stop();
    SetLogSink(previous);
    SetLogLevel(level);
    std::lock_guard lock(g_logMutex);
    std::vector<std::string> requests;
    for (const std::string& line : g_logLines) {
        if (line.rfind("GET ", 0) == 0) requests.push_back(line);
    }
    ASSERT_EQ(requests.size(), 1u);
    const std::string& line = requests[0];
    EXPECT_EQ(line.rfind("GET /v1/%0a[info]%20forged\\xc2\\x9b31m\\xff 404 ", 0), 0u) << line;
    for (char ch : line)
        EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "a raw byte " << int(ch) << " in " << line;
}

} // namespace
} // namespace pawvane::server::testing

// The server's requests without the HTTP around them: a method, a path, a JSON body, the
// Authorization header and the client's address in; a status and a JSON body out. The HTTP layer
// (http_server.h), the tests and the fuzz target all go through here.
//
// Every reply is a JSON object with "hasErrors". Errors add "error" (a stable code) and
// "message", and change nothing: each request's writes are one transaction, made only after the
// whole request has been checked. Paths and shapes: server/README.md.
#pragma once

#include "account_service.h"
#include "analytics_api.h"
#include "event_handlers.h"
#include "games_api.h"
#include "leaderboard_api.h"
#include "password_hasher.h"
#include "server_settings.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pawvane::server {

struct ApiRequest {
    std::string method; // "GET" or "POST"
    std::string path;
    std::string body;
    std::string authorization; // the header's value, "Bearer <token>", or empty
    std::string remoteAddress;
};

struct ApiResponse {
    int status = 200;
    std::string body;
    // For the request log: whose request it was (user or player id) and the error code, if any.
    std::string subject;
    std::string errorCode;
    // Set by HandleWithoutWaiting when the request handed its write over (handed_over_write.h):
    // this reply stands once FinishWrite says the write is on the disk.
    std::function<void(SqlSession&)> write;
};

class ApiRouter {
public:
    ApiRouter(SqlDatabase& db, ServerSettings settings, ClockFn clock = SystemClockMs());
    ~ApiRouter();

    ApiResponse Handle(const ApiRequest& request);
    // The reply when the request's route is answered from memory and it was, without waiting
    // (no_wait.h); nullopt when it must go to Handle() on a thread that may wait. Called on the
    // event loops; unknown paths and wrong methods are answered here too.
    std::optional<ApiResponse> HandleWithoutWaiting(const ApiRequest& request);
    // Makes the write a reply of HandleWithoutWaiting handed over, and calls `done` with the reply
    // once it is durable, or with the error reply when it failed; on the database's own thread.
    void FinishWrite(ApiResponse reply, const std::string& path,
                     std::function<void(ApiResponse)> done);
    const ServerSettings& settings() const { return settings_; }

    static std::string ErrorBody(const std::string& code, const std::string& message);

private:
    struct Context {
        const ApiRequest& request;
        ApiResponse& response;
        std::string bearer;
    };
    using Route = std::function<nlohmann::ordered_json(Context&)>;
    // Whether a route may run on an event loop (HandleWithoutWaiting): Never waits, waits for
    // one write only, which it hands over (on a database that WritesLater), or Maybe waits.
    enum class Waits { Never, HandsOverItsWrite, Maybe };
    struct RouteEntry {
        std::string method;
        Waits waits;
        Route run;
    };

    void AddRoutes();
    // Inside a catch block: the error reply for what was thrown.
    static void Fail(ApiResponse& response, const std::string& path);
    nlohmann::json Body(const Context& c) const;
    std::string BackendUser(Context& c);
    std::string GamesPlayer(Context& c);

    SqlDatabase& db_;
    ServerSettings settings_;
    ClockFn clock_;
    PasswordHasher hasher_;
    AccountService accounts_;
    ScoreBoard backendScores_;
    EventHandlers events_;
    LeaderboardApi leaderboards_;
    AnalyticsApi analytics_;
    GamesApi games_;
    std::map<std::string, RouteEntry, std::less<>> routes_; // by path
};

} // namespace pawvane::server

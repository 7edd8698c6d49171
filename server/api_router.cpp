#include "api_router.h"

#include "api_error.h"
#include "platform/log.h"
#include "request_fields.h"
#include "schema_migrations.h"

#include <chrono>
#include <thread>

namespace pawvane::server {
namespace {

using Json = nlohmann::ordered_json;

int HashParallel(int configured) {
    if (configured > 0) return configured;
    unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 2 : static_cast<int>(cores);
}

std::string BearerToken(const std::string& header) {
    constexpr std::string_view kScheme = "bearer ";
    if (header.size() <= kScheme.size()) return {};
    for (size_t i = 0; i < kScheme.size(); ++i) {
        char c = header[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != kScheme[i]) return {};
    }
    return header.substr(kScheme.size());
}

} // namespace

ClockFn SystemClockMs() {
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
}

ApiRouter::ApiRouter(SqlDatabase& db, ServerSettings settings, ClockFn clock)
    : db_(db), settings_(std::move(settings)), clock_(std::move(clock)),
      hasher_(HashParallel(settings_.hashParallel)), accounts_(db, settings_, clock_, hasher_),
      backendScores_(db, LeaderboardApi::BackendTables()),
      events_(db, settings_, clock_, backendScores_), leaderboards_(backendScores_),
      games_(db, settings_, clock_, hasher_) {
    AddRoutes();
}

ApiRouter::~ApiRouter() = default;

std::string ApiRouter::ErrorBody(const std::string& code, const std::string& message) {
    Json body;
    body["hasErrors"] = true;
    body["error"] = code;
    body["message"] = message;
    return body.dump();
}

nlohmann::json ApiRouter::Body(const Context& c) const {
    return ParseRequestObject(c.request.body);
}

std::string ApiRouter::BackendUser(Context& c) {
    std::string user = accounts_.RequireSession(c.bearer);
    c.response.subject = user;
    return user;
}

std::string ApiRouter::GamesPlayer(Context& c) {
    std::string player = games_.RequireSession(c.bearer);
    c.response.subject = "gs:" + player;
    return player;
}

void ApiRouter::AddRoutes() {
    auto post = [this](const char* path, Route route) {
        routes_.emplace(path, std::make_pair(std::string("POST"), std::move(route)));
    };
    routes_.emplace("/v1/health", std::make_pair(std::string("GET"), Route([this](Context&) {
                                                     Json reply;
                                                     reply["hasErrors"] = false;
                                                     reply["status"] = "ok";
                                                     reply["database"] = std::string(db_.Engine());
                                                     reply["schemaVersion"] = LatestSchemaVersion();
                                                     return reply;
                                                 })));
    post("/v1/accounts/register", [this](Context& c) {
        Json reply = accounts_.Register(Body(c), c.request.remoteAddress);
        c.response.subject = reply["userId"];
        return reply;
    });
    post("/v1/accounts/authenticate", [this](Context& c) {
        Json reply = accounts_.Authenticate(Body(c), c.request.remoteAddress);
        c.response.subject = reply["userId"];
        return reply;
    });
    post("/v1/accounts/connect", [this](Context& c) {
        Json reply = accounts_.Connect(Body(c), c.request.remoteAddress, c.bearer);
        c.response.subject = reply["userId"];
        return reply;
    });
    post("/v1/accounts/signout", [this](Context& c) {
        BackendUser(c);
        return accounts_.SignOut(c.bearer);
    });
    post("/v1/accounts/password", [this](Context& c) {
        Json reply = accounts_.ChangePassword(Body(c), c.request.remoteAddress, c.bearer);
        c.response.subject = reply["userId"];
        return reply;
    });
    post("/v1/events", [this](Context& c) {
        const std::string user = BackendUser(c);
        EventRequest event = ParseEventRequest(Body(c));
        c.response.subject += " " + event.eventKey;
        Json reply;
        reply["hasErrors"] = false;
        reply["scriptData"] = events_.Handle(user, event);
        return reply;
    });
    post("/v1/leaderboards/entries",
         [this](Context& c) { return leaderboards_.Entries(BackendUser(c), Body(c)); });
    post("/v1/leaderboards/social",
         [this](Context& c) { return leaderboards_.Social(BackendUser(c), Body(c)); });
    post("/v1/leaderboards/around",
         [this](Context& c) { return leaderboards_.Around(BackendUser(c), Body(c)); });
    post("/v1/games/signin", [this](Context& c) {
        Json reply = games_.SignIn(Body(c), c.request.remoteAddress);
        c.response.subject = "gs:" + reply["playerId"].get<std::string>();
        return reply;
    });
    post("/v1/games/signout", [this](Context& c) {
        GamesPlayer(c);
        return games_.SignOut(c.bearer);
    });
    post("/v1/games/secret", [this](Context& c) {
        GamesPlayer(c);
        return games_.ChangeSecret(Body(c), c.request.remoteAddress, c.bearer);
    });
    post("/v1/games/code", [this](Context& c) { return games_.IssueCode(GamesPlayer(c)); });
    post("/v1/games/achievements/report",
         [this](Context& c) { return games_.ReportAchievement(GamesPlayer(c), Body(c)); });
    post("/v1/games/achievements/list",
         [this](Context& c) { return games_.ListAchievements(GamesPlayer(c)); });
    post("/v1/games/scores/submit",
         [this](Context& c) { return games_.SubmitScore(GamesPlayer(c), Body(c)); });
    post("/v1/games/scores/top", [this](Context& c) {
        GamesPlayer(c);
        return games_.TopScores(Body(c));
    });
    post("/v1/games/scores/around",
         [this](Context& c) { return games_.AroundScores(GamesPlayer(c), Body(c)); });
}

ApiResponse ApiRouter::Handle(const ApiRequest& request) {
    ApiResponse response;
    auto fail = [&](int status, const std::string& code, const std::string& message) {
        response.status = status;
        response.errorCode = code;
        response.body = ErrorBody(code, message);
    };
    try {
        auto it = routes_.find(request.path);
        if (it == routes_.end()) {
            fail(404, "not_found", "there is no such request");
            return response;
        }
        if (it->second.first != request.method) {
            fail(405, "method_not_allowed", "use " + it->second.first + " for this request");
            return response;
        }
        if (request.body.size() > settings_.maxBodyBytes) {
            fail(413, "body_too_large", "the request body is larger than the server takes");
            return response;
        }
        Context context{request, response, BearerToken(request.authorization)};
        response.body = it->second.second(context).dump();
        response.status = 200;
    } catch (const ApiError& e) {
        fail(e.status(), e.code(), e.what());
    } catch (const SqlError& e) {
        PV_LOG_ERROR("storage failed on %s: %s", request.path.c_str(), e.what());
        fail(503, "storage_unavailable", "the server cannot reach its database; try again");
    } catch (const std::exception& e) {
        PV_LOG_ERROR("request %s failed: %s", request.path.c_str(), e.what());
        fail(500, "internal_error", "the server failed on this request");
    }
    return response;
}

} // namespace pawvane::server

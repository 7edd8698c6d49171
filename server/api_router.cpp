#include "api_router.h"

#include "api_error.h"
#include "handed_over_write.h"
#include "no_wait.h"
#include "platform/log.h"
#include "request_fields.h"
#include "schema_migrations.h"

#include <chrono>
#include <thread>

namespace pawvane::server {
namespace {

using Json = nlohmann::ordered_json;

// Zero or less means "as many as the machine has": 0 on 8 cores gives 8, while 3 stays 3. The
// standard library may report 0 cores when it cannot tell, hence the fallback to 2.
int HashParallel(int configured) {
    if (configured > 0) return configured;
    unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 2 : static_cast<int>(cores);
}

// The scheme is matched without regard to ASCII case: "BEARER abc" gives "abc", while "Basic abc"
// and a bare "Bearer " give an empty string. RequireSession answers that with no_session, so a
// malformed header is treated like a missing one.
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

// Gives milliseconds; AccountService divides by 1000 where it needs seconds. A fixed clock can be
// passed to the router in its place.
ClockFn SystemClockMs() {
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
}

ApiRouter::ApiRouter(SqlDatabase& db, ServerSettings settings, ClockFn clock)
    : db_(db), settings_(std::move(settings)), clock_(std::move(clock)),
      hasher_(HashParallel(settings_.hashParallel), settings_.hashWorker),
      accounts_(db, settings_, clock_, hasher_),
      backendScores_(db, LeaderboardApi::BackendTables()),
      events_(db, settings_, clock_, backendScores_), leaderboards_(backendScores_, db),
      analytics_(db, settings_, clock_), games_(db, settings_, clock_, hasher_) {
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

// The subject is set once the session has resolved, and a later failure leaves it in place, so the
// request log can still name the user.
std::string ApiRouter::BackendUser(Context& c) {
    std::string user = accounts_.RequireSession(c.bearer);
    c.response.subject = user;
    return user;
}

std::string ApiRouter::GamesPlayer(Context& c) {
    std::string player = games_.RequireSession(c.bearer);
    // The prefix tells a player id from a user id in the log; callers get the id without it.
    c.response.subject = "gs:" + player;
    return player;
}

// Which routes run on the event loops (HandleWithoutWaiting), and why. Handing a request to the
// handler pool and back costs two thread wake-ups, about a fifth of the server's time on reads
// answered from memory; a request that waits on an event loop stalls every connection of it.
// So a route is Waits::Never when it reads memory only once warm and changes nothing:
// - health: the engine's name and the schema version;
// - the leaderboard pages (backend and games service): the boards' in-memory copies and the
//   names cached with them (score_board.h), behind a session check answered from the session
//   cache (session_store.h).
// When one of them is cold (a session due for its recheck, a board before its first copy, a
// name not cached, a board too big to copy) it reaches a point that would wait, gives up there
// (no_wait.h) and runs again on the pool. The custom events hand their one write over when they
// have one (Waits::HandsOverItsWrite, below). Every other route writes, hashes a password, counts
// attempts or reads the database on each call, and is Waits::Maybe.
void ApiRouter::AddRoutes() {
    auto add = [this](const char* method, const char* path, Waits waits, Route route) {
        routes_.emplace(path, RouteEntry{method, waits, std::move(route)});
    };
    auto post = [&](const char* path, Route route) {
        add("POST", path, Waits::Maybe, std::move(route));
    };
    auto postFromMemory = [&](const char* path, Route route) {
        add("POST", path, Waits::Never, std::move(route));
    };
    add("GET", "/v1/health", Waits::Never, [this](Context&) {
        Json reply;
        reply["hasErrors"] = false;
        reply["status"] = "ok";
        reply["database"] = std::string(db_.Engine());
        reply["schemaVersion"] = LatestSchemaVersion();
        return reply;
    });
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
    // The cloud save's writes are handed over where the database queues them: the event loop
    // reads, checks and answers, and no thread waits for the commit (handed_over_write.h). Its
    // other events give up on the loop before they do anything (EventHandlers::Handle).
    add("POST", "/v1/events", db_.WritesLater() ? Waits::HandsOverItsWrite : Waits::Maybe,
        [this](Context& c) {
            const std::string user = BackendUser(c);
            EventRequest event = ParseEventRequest(Body(c));
            c.response.subject += " " + event.eventKey;
            Json reply;
            reply["hasErrors"] = false;
            reply["scriptData"] = events_.Handle(user, event);
            return reply;
        });
    postFromMemory("/v1/leaderboards/entries",
                   [this](Context& c) { return leaderboards_.Entries(BackendUser(c), Body(c)); });
    postFromMemory("/v1/leaderboards/social",
                   [this](Context& c) { return leaderboards_.Social(BackendUser(c), Body(c)); });
    postFromMemory("/v1/leaderboards/around",
                   [this](Context& c) { return leaderboards_.Around(BackendUser(c), Body(c)); });
    // Reads the players' relays from their cloud saves, so it may wait on the database.
    post("/v1/leaderboards/ranking",
         [this](Context& c) { return leaderboards_.Ranking(BackendUser(c), Body(c)); });
    post("/v1/analytics/events",
         [this](Context& c) { return analytics_.Record(BackendUser(c), Body(c)); });
    post("/v1/analytics/counts",
         [this](Context& c) { return analytics_.Counts(c.bearer, Body(c)); });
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
    postFromMemory("/v1/games/scores/top", [this](Context& c) {
        GamesPlayer(c);
        return games_.TopScores(Body(c));
    });
    postFromMemory("/v1/games/scores/around",
                   [this](Context& c) { return games_.AroundScores(GamesPlayer(c), Body(c)); });
    post("/v1/games/ads/view",
         [this](Context& c) { return games_.OpenAdView(GamesPlayer(c), Body(c)); });
    post("/v1/games/ads/complete",
         [this](Context& c) { return games_.CompleteAdView(GamesPlayer(c), Body(c)); });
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
        if (it->second.method != request.method) {
            fail(405, "method_not_allowed", "use " + it->second.method + " for this request");
            return response;
        }
        if (request.body.size() > settings_.maxBodyBytes) {
            fail(413, "body_too_large", "the request body is larger than the server takes");
            return response;
        }
        Context context{request, response, BearerToken(request.authorization)};
        response.body = it->second.run(context).dump();
        response.status = 200;
    } catch (const std::exception&) {
        Fail(response, request.path);
    }
    return response;
}

void ApiRouter::Fail(ApiResponse& response, const std::string& path) {
    auto fail = [&](int status, const std::string& code, const std::string& message) {
        response.status = status;
        response.errorCode = code;
        response.body = ErrorBody(code, message);
        response.write = nullptr;
    };
    try {
        throw;
    } catch (const ApiError& e) {
        fail(e.status(), e.code(), e.what());
    } catch (const SqlError& e) {
        PV_LOG_ERROR("storage failed on %s: %s", path.c_str(), e.what());
        fail(503, "storage_unavailable", "the server cannot reach its database; try again");
    } catch (const std::exception& e) {
        PV_LOG_ERROR("request %s failed: %s", path.c_str(), e.what());
        fail(500, "internal_error", "the server failed on this request");
    } catch (...) {
        PV_LOG_ERROR("request %s failed", path.c_str());
        fail(500, "internal_error", "the server failed on this request");
    }
}

std::optional<ApiResponse> ApiRouter::HandleWithoutWaiting(const ApiRequest& request) {
    auto it = routes_.find(request.path);
    if (it != routes_.end() && it->second.waits == Waits::Maybe) return std::nullopt;
    NoWaitScope scope;
    // Only a route that hands its write over may: any other that would write waits instead.
    std::optional<HandOverScope> handOver;
    if (it != routes_.end() && it->second.waits == Waits::HandsOverItsWrite) handOver.emplace(db_);
    try {
        ApiResponse response = Handle(request);
        // A request that failed after handing its write over answers its error, writing nothing.
        if (handOver && response.status == 200) response.write = handOver->Take();
        return response;
    } catch (const MustWait&) {
        return std::nullopt;
    }
}

void ApiRouter::FinishWrite(ApiResponse reply, const std::string& path,
                            std::function<void(ApiResponse)> done) {
    auto write = std::move(reply.write);
    db_.WriteLater(std::move(write), [reply = std::move(reply), path,
                                      done = std::move(done)](std::exception_ptr error) mutable {
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (...) {
                Fail(reply, path);
            }
        }
        done(std::move(reply));
    });
}

} // namespace pawvane::server

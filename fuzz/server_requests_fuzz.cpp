// Fuzzes the server's request handling below HTTP: the JSON body parser, the event request and
// every event handler's attribute checks, the leaderboard reads and the games-service endpoints,
// on an in-memory database with a signed-in player. Every reply must be a JSON object whose
// "hasErrors" agrees with the status.
//
// Input: byte 0 picks the request. For a custom event, byte 1 picks the event key and the rest is
// taken as the attributes' JSON (so the fuzzer reaches each handler's checks quickly); otherwise
// the rest is the raw body. Registration and authentication are left out: their Argon2id hash
// takes tens of milliseconds by design.
#include "account_store.h"
#include "api_router.h"
#include "database_options.h"
#include "event_handlers.h"
#include "games_store.h"
#include "leaderboard_api.h"
#include "platform/log.h"
#include "session_store.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace pawvane::server;

struct Harness {
    std::unique_ptr<SqlDatabase> db;
    std::unique_ptr<ApiRouter> router;
    std::unique_ptr<EventHandlers> keysOnly;
    std::vector<std::string> eventKeys;
    std::string userToken;
    std::string gamesToken;

    Harness() {
        pawvane::SetLogLevel(pawvane::LogLevel::Off);
        DatabaseOptions options;
        options.sqlitePath = ":memory:";
        db = OpenDatabase(options);
        ServerSettings settings;
        settings.hashParallel = 1;
        auto clock = [] { return int64_t{1700000000000}; };
        router = std::make_unique<ApiRouter>(*db, settings, clock);
        ScoreBoard scores(*db, LeaderboardApi::BackendTables());
        eventKeys = EventHandlers(*db, settings, clock, scores).EventKeys();

        AccountStore accounts(*db);
        accounts.Create(
            {"fuzzuser0000000000000000", "device-fuzz", "Fuzz", std::nullopt, std::nullopt, ""},
            1700000000);
        userToken = SessionStore(*db, {"sessions", "user_id"}, 3600)
                        .Create("fuzzuser0000000000000000", 1700000000);
        GamesStore games(*db);
        games.CreatePlayer({"player-fuzz", "Fuzz", "$argon2id$unused"}, 1700000000);
        gamesToken =
            SessionStore(*db, {"gs_sessions", "player_id"}, 3600).Create("player-fuzz", 1700000000);
    }
};

struct Route {
    const char* path;
    bool games;
};

constexpr Route kRoutes[] = {
    {"/v1/events", false},
    {"/v1/events", false}, // raw body
    {"/v1/leaderboards/entries", false},
    {"/v1/leaderboards/social", false},
    {"/v1/leaderboards/around", false},
    {"/v1/accounts/connect", false},
    {"/v1/games/code", true},
    {"/v1/games/achievements/report", true},
    {"/v1/games/achievements/list", true},
    {"/v1/games/scores/submit", true},
    {"/v1/games/scores/top", true},
    {"/v1/games/scores/around", true},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness h;
    if (size < 2) return 0;
    const Route& route = kRoutes[data[0] % std::size(kRoutes)];
    std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);

    ApiRequest request;
    request.method = "POST";
    request.path = route.path;
    request.remoteAddress = "127.0.0.1";
    request.authorization = "Bearer " + (route.games ? h.gamesToken : h.userToken);
    if (data[0] % std::size(kRoutes) == 0) {
        const std::string& key = h.eventKeys[data[1] % h.eventKeys.size()];
        auto attributes = nlohmann::json::parse(rest, nullptr, false);
        nlohmann::json body = {{"eventKey", key}};
        if (!attributes.is_discarded()) body["attributes"] = attributes;
        request.body = body.dump();
    } else {
        request.body = std::string(1, static_cast<char>(data[1])) + rest;
    }

    ApiResponse response = h.router->Handle(request);
    auto reply = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.is_object() || !reply.contains("hasErrors") || !reply["hasErrors"].is_boolean()) {
        std::abort();
    }
    if (reply["hasErrors"].get<bool>() != (response.status != 200)) std::abort();
    if (response.status >= 500) std::abort(); // nothing a client sends may break the server
    return 0;
}

/*
 * Handles the calls of the games service: sessions, codes, achievements, scores and ad views.
 * SignIn and ChangeSecret prove a secret and end in SignedIn, which opens a session;
 * RequireSession turns that session's token back into a player id. Calls that take a player id
 * treat it as already established, so the caller must resolve it first. Refusals made here are
 * thrown as ApiError, and replies start from the same object with hasErrors set to false.
 */
#include "games_api.h"

#include "api_error.h"
#include "games_catalogue.h"
#include "request_fields.h"
#include "secure_token.h"

#include <cmath>
#include <limits>

namespace pawvane::server {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kMaxPlayerId = 64;
constexpr size_t kMaxUserName = 64;
constexpr size_t kMinSecret = 16;
constexpr size_t kMaxSecret = 256;
constexpr int kMaxEntries = 100;

Json Ok() {
    Json reply;
    reply["hasErrors"] = false;
    return reply;
}

// Returns the id only when it names the one leaderboard there is, so the score calls can pass the
// result on without a further test.
std::string LeaderboardField(const nlohmann::json& body) {
    std::string id = RequiredString(body, "leaderboardId", 64);
    if (id != kBestScoreLeaderboard) {
        throw ApiError(404, "unknown_leaderboard", "there is no leaderboard \"" + id + "\"");
    }
    return id;
}

void CheckSecret(const std::string& secret, const std::string& playerId) {
    // The second test matters because a player id can be up to 64 bytes long and so could meet the
    // length rule by itself.
    if (secret.size() < kMinSecret || secret == playerId) {
        throw ApiError(400, "weak_password",
                       "the secret must be at least 16 bytes and differ from the player id");
    }
}

Json EntriesJson(const std::vector<ScoreEntry>& entries) {
    Json list = Json::array();
    for (const auto& e : entries) {
        list.push_back(
            {{"rank", e.rank}, {"playerId", e.ownerId}, {"userName", e.name}, {"score", e.score}});
    }
    return list;
}

} // namespace

GamesApi::GamesApi(SqlDatabase& db, const ServerSettings& settings, ClockFn clock,
                   PasswordHasher& hasher)
    : settings_(settings), clock_(std::move(clock)), hasher_(hasher), store_(db),
      sessions_(db, {"gs_sessions", "player_id"}, settings.sessionSeconds),
      scores_(db, ScoreTables{"gs_scores", "gs_players", "player_id", "user_name", ""}),
      attempts_(settings), codes_(settings.codesPerPlayerPerMinute), ads_(db, settings.ads) {}

// An unknown player id is not an error: the first sign-in with it creates the player with the
// secret given. Later ones must match the stored hash.
nlohmann::ordered_json GamesApi::SignIn(const nlohmann::json& body, const std::string& address) {
    const std::string playerId = RequiredString(body, "playerId", kMaxPlayerId);
    if (!IsPlainIdentifier(playerId, kMaxPlayerId)) {
        throw ApiError(400, "invalid_value",
                       "\"playerId\" may hold only letters, digits and _ . - @");
    }
    const std::string userName = RequiredString(body, "userName", kMaxUserName);
    if (!IsDisplayName(userName, kMaxUserName)) {
        throw ApiError(400, "invalid_value", "\"userName\" must be plain text");
    }
    const std::string secret = RequiredString(body, "secret", kMaxSecret);
    CheckSecret(secret, playerId);
    bool created = false;
    std::optional<GamesPlayer> player;
    // Uses the same "player:" key as ChangeSecret, so attempts through either call go under one
    // name. A true result from the lambda means `player` is set, which the code after the check
    // relies on.
    if (!attempts_.Verify(address, "player:" + playerId, clock_(), [&] {
            player = store_.FindPlayer(playerId);
            if (!player) {
                GamesPlayer fresh{playerId, userName, hasher_.Hash(secret)};
                created = store_.CreatePlayer(fresh, NowSeconds());
                // When creation fails although the lookup found nothing, the id is read again:
                // another request may have created it in between, and the secret is then compared
                // with that player's hash.
                player = created ? std::optional(fresh) : store_.FindPlayer(playerId);
            }
            // A player created just now needs no comparison, as its hash was made from this very
            // secret.
            return created || (player && hasher_.Verify(player->secretHash, secret));
        })) {
        throw ApiError(401, "invalid_credentials", "the player id or the secret is wrong");
    }
    // Runs only after the secret has been accepted, so a failed sign-in cannot rename a player.
    if (player->userName != userName) store_.SetUserName(playerId, userName);
    return SignedIn(playerId, userName, created);
}

nlohmann::ordered_json GamesApi::SignedIn(const std::string& playerId, const std::string& userName,
                                          bool newPlayer) {
    Json reply = Ok();
    reply["playerId"] = playerId;
    reply["userName"] = userName;
    reply["sessionToken"] = sessions_.Create(playerId, NowSeconds());
    reply["newPlayer"] = newPlayer;
    return reply;
}

std::string GamesApi::RequireSession(const std::string& bearer) {
    if (bearer.empty()) throw ApiError(401, "no_session", "sign in to the games service first");
    auto player = sessions_.Resolve(bearer, NowSeconds());
    if (!player) throw ApiError(401, "invalid_session", "the session is unknown or expired");
    return *player;
}

nlohmann::ordered_json GamesApi::SignOut(const std::string& bearer) {
    // Called for its throw alone: a token that no longer resolves gets a 401 here instead of a
    // reply that reports success.
    RequireSession(bearer);
    sessions_.Revoke(bearer);
    return Ok();
}

nlohmann::ordered_json GamesApi::ChangeSecret(const nlohmann::json& body,
                                              const std::string& address,
                                              const std::string& bearer) {
    const std::string playerId = RequireSession(bearer);
    const std::string secret = RequiredString(body, "secret", kMaxSecret);
    const std::string newSecret = RequiredString(body, "newSecret", kMaxSecret);
    // Checked before the old secret, so a weak new one is turned down without an attempt being
    // made.
    CheckSecret(newSecret, playerId);
    std::optional<GamesPlayer> player;
    if (!attempts_.Verify(address, "player:" + playerId, clock_(), [&] {
            player = store_.FindPlayer(playerId);
            return player && hasher_.Verify(player->secretHash, secret);
        })) {
        throw ApiError(401, "invalid_credentials", "the player id or the secret is wrong");
    }
    // The new hash first: a session made after it needs the new secret.
    store_.SetSecretHash(playerId, hasher_.Hash(newSecret));
    // Ends the caller's session as well, so a new one is opened afterwards; the other way round,
    // the fresh session would be revoked too.
    sessions_.RevokeAll(playerId);
    return SignedIn(playerId, player->userName, false);
}

nlohmann::ordered_json GamesApi::IssueCode(const std::string& playerId) {
    if (!codes_.Allow(playerId, clock_())) {
        throw ApiError(429, "rate_limited",
                       "too many codes for this player; try again in a minute");
    }
    std::string code = RandomToken();
    // The store is given the hash, and the code itself goes out only in the reply. The expiry is
    // an absolute time in seconds: issued at 1000 with codeSeconds at 60, it is 1060.
    store_.AddCode(TokenHash(code), playerId, NowSeconds() + settings_.codeSeconds, NowSeconds());
    Json reply = Ok();
    reply["code"] = code;
    reply["expiresIn"] = settings_.codeSeconds;
    return reply;
}

nlohmann::ordered_json GamesApi::ReportAchievement(const std::string& playerId,
                                                   const nlohmann::json& body) {
    const std::string id = RequiredString(body, "achievementId", 128);
    if (!FindAchievement(id)) {
        throw ApiError(404, "unknown_achievement", "there is no achievement \"" + id + "\"");
    }
    const double percent = RequiredNumber(body, "percent", 0.0, 100.0);
    bool newlyUnlocked = false;
    // Progress is kept in hundredths of a percent: 33.33 becomes 3333. Rounding matters, as the
    // product may come out just below the whole number and a plain cast would then lose one
    // hundredth.
    auto state = store_.ReportProgress(playerId, id, std::llround(percent * 100.0), NowSeconds(),
                                       newlyUnlocked);
    Json reply = Ok();
    reply["unlocked"] = state.unlocked;
    reply["newlyUnlocked"] = newlyUnlocked;
    return reply;
}

// Walks the catalogue, not the stored rows, so an achievement without progress is listed at 0 and
// locked, and a stored id the catalogue does not hold is left out.
nlohmann::ordered_json GamesApi::ListAchievements(const std::string& playerId) {
    auto progress = store_.Progress(playerId);
    Json list = Json::array();
    for (const auto& info : kAchievements) {
        AchievementProgress p{std::string(info.id), 0, false};
        for (const auto& stored : progress) {
            if (stored.achievementId == info.id) p = stored;
        }
        list.push_back({{"id", info.id},
                        {"name", info.name},
                        {"progress", static_cast<double>(p.progressCenti) / 100.0},
                        {"unlocked", p.unlocked}});
    }
    Json reply = Ok();
    reply["achievements"] = std::move(list);
    return reply;
}

nlohmann::ordered_json GamesApi::SubmitScore(const std::string& playerId,
                                             const nlohmann::json& body) {
    const std::string board = LeaderboardField(body);
    const int64_t score = RequiredInt(body, "score", 0, std::numeric_limits<int64_t>::max());
    Json reply = Ok();
    reply["newBest"] = scores_.Submit(board, playerId, score, 0, NowSeconds());
    return reply;
}

nlohmann::ordered_json GamesApi::TopScores(const nlohmann::json& body) {
    const std::string board = LeaderboardField(body);
    const int count = static_cast<int>(OptionalInt(body, "count", 1, kMaxEntries, 10));
    Json reply = Ok();
    reply["entries"] = EntriesJson(scores_.Top(board, count));
    return reply;
}

nlohmann::ordered_json GamesApi::AroundScores(const std::string& playerId,
                                              const nlohmann::json& body) {
    const std::string board = LeaderboardField(body);
    const int count = static_cast<int>(OptionalInt(body, "count", 1, kMaxEntries, 10));
    auto entries = scores_.Around(board, playerId, count);
    Json reply = Ok();
    // Stays null when the player is not among the entries returned, which tells "no rank" from a
    // real one.
    reply["rank"] = nullptr;
    for (const auto& e : entries) {
        if (e.ownerId == playerId) reply["rank"] = e.rank;
    }
    reply["entries"] = EntriesJson(entries);
    return reply;
}

nlohmann::ordered_json GamesApi::OpenAdView(const std::string& playerId,
                                            const nlohmann::json& body) {
    const std::string network = RequiredString(body, "network", 16);
    const AdViews::Opened view = ads_.Open(playerId, network, clock_());
    Json reply = Ok();
    reply["fill"] = view.fill;
    if (view.fill) reply["viewToken"] = view.token;
    reply["clipSeconds"] = view.clipSeconds;
    return reply;
}

nlohmann::ordered_json GamesApi::CompleteAdView(const std::string& playerId,
                                                const nlohmann::json& body) {
    const std::string token = RequiredString(body, "viewToken", 128);
    // Paid is the sole case that reaches the reply. The switch has no default, so a new outcome
    // needs a case that throws, or it would go on to report "rewarded" as true.
    switch (ads_.Complete(playerId, token, clock_())) {
    case AdViews::Redeemed::Paid:
        break;
    case AdViews::Redeemed::Unknown:
        throw ApiError(404, "unknown_view", "no such ad view was opened for this player");
    case AdViews::Redeemed::Used:
        throw ApiError(409, "view_used", "this ad view has paid already");
    case AdViews::Redeemed::Expired:
        throw ApiError(410, "view_expired", "this ad view has expired");
    }
    Json reply = Ok();
    reply["rewarded"] = true;
    return reply;
}

} // namespace pawvane::server

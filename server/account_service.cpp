/*
 * Signs players in to accounts, and each successful path but sign-out ends in SignedIn, which
 * opens a session and builds the reply. Requests run in a fixed order: body fields are validated,
 * the attempt limiter is asked, and only then are credentials, codes or stores worked on. Refusals
 * leave as ApiError exceptions, so a method that returns has succeeded. Account creation and
 * linking can lose a race to a parallel request, so their boolean results decide what happens
 * next, not the lookup made before them.
 */
#include "account_service.h"

#include "api_error.h"
#include "request_fields.h"
#include "secure_token.h"

namespace pawvane::server {
namespace {

constexpr size_t kMaxUserName = 128;
constexpr size_t kMaxDisplayName = 64;
constexpr size_t kMinPassword = 16;
constexpr size_t kMaxPassword = 256;
constexpr size_t kMaxCode = 128;
// Accounts made by a games-service connect are named after the player with a prefix that a
// registered user name cannot have (":" is not allowed there).
constexpr const char* kLinkedPrefix = "gs:";

// Never returns, so callers may dereference the optional they have just tested without an else
// branch.
[[noreturn]] void Unauthorized(const char* code, const char* message) {
    throw ApiError(401, code, message);
}

// Checks only the lower bound, in bytes, and the match with the user name; the upper bound is the
// kMaxPassword that callers hand to RequiredString. A 15-byte password is refused, a 16-byte one
// passes unless it equals the user name.
void CheckPassword(const std::string& password, const std::string& userName) {
    if (password.size() < kMinPassword || password == userName) {
        throw ApiError(400, "weak_password",
                       "the password must be at least 16 bytes and differ from the user name");
    }
}

std::string DisplayNameField(const nlohmann::json& body, bool required) {
    auto name = required ? std::optional(RequiredString(body, "displayName", kMaxDisplayName))
                         : OptionalString(body, "displayName", kMaxDisplayName);
    // An absent optional name becomes an empty string, which Connect reads as "not given" and
    // replaces with a fallback.
    if (!name) return {};
    if (!IsDisplayName(*name, kMaxDisplayName)) {
        throw ApiError(400, "invalid_value",
                       "\"displayName\" must be 1 to 64 bytes of text without control characters");
    }
    return *name;
}

} // namespace

// The hasher is kept by reference and must outlive the service.
AccountService::AccountService(SqlDatabase& db, const ServerSettings& settings, ClockFn clock,
                               PasswordHasher& hasher)
    : clock_(std::move(clock)), hasher_(hasher), accounts_(db), games_(db),
      sessions_(db, {"sessions", "user_id"}, settings.sessionSeconds), attempts_(settings) {}

// Every call creates a session, so call it only once nothing can refuse the request any more.
nlohmann::ordered_json AccountService::SignedIn(const Account& account, bool newPlayer) {
    nlohmann::ordered_json reply;
    reply["hasErrors"] = false;
    reply["userId"] = account.userId;
    reply["displayName"] = account.displayName;
    reply["sessionToken"] = sessions_.Create(account.userId, NowSeconds());
    reply["newPlayer"] = newPlayer;
    return reply;
}

bool AccountService::Proves(const std::optional<Account>& account, const std::string& password) {
    // Without a hash to check, a hash is still computed: the answer takes the same time.
    return account && account->passwordHash ? hasher_.Verify(*account->passwordHash, password)
                                            : hasher_.VerifyNothing(password);
}

nlohmann::ordered_json AccountService::Register(const nlohmann::json& body,
                                                const std::string& address) {
    const std::string displayName = DisplayNameField(body, true);
    const std::string userName = RequiredString(body, "userName", kMaxUserName);
    if (!IsPlainIdentifier(userName, kMaxUserName)) {
        throw ApiError(400, "invalid_value",
                       "\"userName\" may hold only letters, digits and _ . - @");
    }
    const std::string password = RequiredString(body, "password", kMaxPassword);
    CheckPassword(password, userName);
    // Taken after the field checks, so a malformed body costs no attempt, and before the lookup
    // and the costly hash, so a limited caller causes neither.
    attempts_.Take(address, "user:" + userName, clock_());
    if (accounts_.FindByUserName(userName)) {
        throw ApiError(409, "account_exists", "an account with this user name exists already");
    }
    Account account{RandomId(), userName, displayName, hasher_.Hash(password), std::nullopt, ""};
    // The lookup above can be out of date by the time the hash is computed; a failed insert
    // therefore gives the same 409 as a name found earlier.
    if (!accounts_.Create(account, NowSeconds())) {
        throw ApiError(409, "account_exists", "an account with this user name exists already");
    }
    return SignedIn(account, true);
}

nlohmann::ordered_json AccountService::Authenticate(const nlohmann::json& body,
                                                    const std::string& address) {
    const std::string userName = RequiredString(body, "userName", kMaxUserName);
    const std::string password = RequiredString(body, "password", kMaxPassword);
    // Declared outside the lambda because the check fills it and the reply below needs it. The
    // dereference there relies on a check without an account never succeeding.
    std::optional<Account> account;
    if (!attempts_.Verify(address, "user:" + userName, clock_(), [&] {
            account = accounts_.FindByUserName(userName);
            return Proves(account, password);
        })) {
        Unauthorized("invalid_credentials", "the user name or the password is wrong");
    }
    return SignedIn(*account, false);
}

nlohmann::ordered_json AccountService::Connect(const nlohmann::json& body,
                                               const std::string& address,
                                               const std::string& bearer) {
    const std::string code = RequiredString(body, "code", kMaxCode);
    const std::string displayName = DisplayNameField(body, false);
    const bool switchIfPossible = OptionalBool(body, "switchIfPossible", false);
    // The body names no account, so the attempt is taken with the address and an empty account
    // key.
    attempts_.Take(address, "", clock_());

    std::optional<std::string> current;
    // Resolved before the code is consumed: a dead session throws here and leaves the code
    // unspent.
    if (!bearer.empty()) current = RequireSession(bearer);
    auto playerId = games_.ConsumeCode(TokenHash(code), NowSeconds());
    if (!playerId) {
        Unauthorized("invalid_code", "the games-service code is unknown, used or expired");
    }
    auto linked = accounts_.FindByGamesPlayer(*playerId);

    if (current) {
        // Linking is tried only when the player has no account yet; an existing link goes straight
        // to the comparison below.
        if (!linked && !accounts_.LinkGamesPlayer(*current, *playerId)) {
            // Either another connect linked the player since the look above, and this one
            // answers as if it had come second, or this account has a player of its own.
            linked = accounts_.FindByGamesPlayer(*playerId);
            if (!linked) {
                throw ApiError(409, "already_linked",
                               "this account is linked to another games-service player");
            }
        }
        // The player belongs to someone else. With switchIfPossible the caller is signed in to
        // that other account, and neither account's link changes; without it the answer is 409.
        if (linked && linked->userId != *current) {
            if (!switchIfPossible) {
                throw ApiError(409, "already_linked",
                               "this games-service player is linked to another account");
            }
            return SignedIn(*linked, false);
        }
        // Here the player is linked to the caller's own account, from before or just now.
        auto account = accounts_.FindById(*current);
        if (!account) Unauthorized("invalid_session", "the session's account is gone");
        return SignedIn(*account, false);
    }
    if (linked) return SignedIn(*linked, false);

    auto player = games_.FindPlayer(*playerId);
    // For player "p1" the user name is "gs:p1". The display name is the requested one, else the
    // player's user name, else "p1". With no password hash, Proves can never verify a password
    // against this account.
    Account account{RandomId(),
                    kLinkedPrefix + *playerId,
                    !displayName.empty() ? displayName : (player ? player->userName : *playerId),
                    std::nullopt,
                    *playerId,
                    ""};
    if (accounts_.Create(account, NowSeconds())) return SignedIn(account, true);
    // Another connect for the same player made the account first.
    linked = accounts_.FindByGamesPlayer(*playerId);
    // No account holds the player either, so the insert failed for some reason other than a
    // parallel connect.
    if (!linked) throw ApiError(409, "account_exists", "the linked account cannot be made");
    return SignedIn(*linked, false);
}

nlohmann::ordered_json AccountService::SignOut(const std::string& bearer) {
    // An unknown or expired token is answered with 401 instead of a successful sign-out.
    RequireSession(bearer);
    sessions_.Revoke(bearer);
    nlohmann::ordered_json reply;
    reply["hasErrors"] = false;
    return reply;
}

nlohmann::ordered_json AccountService::ChangePassword(const nlohmann::json& body,
                                                      const std::string& address,
                                                      const std::string& bearer) {
    const std::string userId = RequireSession(bearer);
    const std::string password = RequiredString(body, "password", kMaxPassword);
    const std::string newPassword = RequiredString(body, "newPassword", kMaxPassword);
    auto account = accounts_.FindById(userId);
    if (!account) Unauthorized("invalid_session", "the session's account is gone");
    // Judged before the attempt is counted, so a weak new password uses none up.
    CheckPassword(newPassword, account->userName);
    // An account made by a games-service connect has no password to prove, and gets none here.
    if (!attempts_.Verify(address, "user:" + account->userName, clock_(),
                          [&] { return Proves(account, password); })) {
        Unauthorized("invalid_credentials", "the user name or the password is wrong");
    }
    // The new hash first: a session made after it needs the new password.
    accounts_.SetPasswordHash(userId, hasher_.Hash(newPassword));
    // This ends the caller's session too, so it must come before SignedIn, or the new token would
    // be revoked with the rest.
    sessions_.RevokeAll(userId);
    return SignedIn(*account, false);
}

std::string AccountService::RequireSession(const std::string& bearer) {
    // A missing token has its own error code, which lets a client tell "never signed in" from a
    // session that has ended.
    if (bearer.empty()) Unauthorized("no_session", "sign in first (Authorization: Bearer)");
    auto user = sessions_.Resolve(bearer, NowSeconds());
    if (!user) Unauthorized("invalid_session", "the session is unknown or expired");
    return *user;
}

} // namespace pawvane::server

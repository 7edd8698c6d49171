// Accounts: registration, authentication and the games-service connect, each answering the user
// id, the display name and a new session token.
//
// Rules that keep accounts safe:
// - the password is stored only as an Argon2id hash and checked in constant time; it must be at
//   least 16 bytes and differ from the user name (the game uses a random 256-bit secret);
// - a wrong password and an unknown user name answer alike, in about the same time;
// - attempts are limited per address and per account (RateLimiter);
// - a connect takes a one-time code issued by the games service, never a bare player id.
#pragma once

#include "account_store.h"
#include "attempt_limiter.h"
#include "games_store.h"
#include "password_hasher.h"
#include "server_settings.h"
#include "session_store.h"

#include <nlohmann/json.hpp>

namespace pawvane::server {

class AccountService {
public:
    AccountService(SqlDatabase& db, const ServerSettings& settings, ClockFn clock,
                   PasswordHasher& hasher);

    nlohmann::ordered_json Register(const nlohmann::json& body, const std::string& address);
    nlohmann::ordered_json Authenticate(const nlohmann::json& body, const std::string& address);
    // `bearer` may be empty; when it names a live session, that account is the one linked.
    nlohmann::ordered_json Connect(const nlohmann::json& body, const std::string& address,
                                   const std::string& bearer);
    // Ends the session `bearer` names.
    nlohmann::ordered_json SignOut(const std::string& bearer);
    // {"password":<current>,"newPassword":...}: ends every session of the account and answers
    // a new one, as a sign-in does.
    nlohmann::ordered_json ChangePassword(const nlohmann::json& body, const std::string& address,
                                          const std::string& bearer);

    // The user id of a live session; throws ApiError 401 otherwise.
    std::string RequireSession(const std::string& bearer);
    AccountStore& accounts() { return accounts_; }

private:
    nlohmann::ordered_json SignedIn(const Account& account, bool newPlayer);
    bool Proves(const std::optional<Account>& account, const std::string& password);
    int64_t NowSeconds() const { return clock_() / 1000; }

    ClockFn clock_;
    PasswordHasher& hasher_;
    AccountStore accounts_;
    GamesStore games_;
    SessionStore sessions_;
    AttemptLimiter attempts_;
};

} // namespace pawvane::server

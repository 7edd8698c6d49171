// Accounts in the database: user id, user name (the sign-in identifier), display name, the
// Argon2id hash of the password, and the games-service player linked to the account.
#pragma once

#include "sql_database.h"

#include <optional>
#include <string>

namespace pawvane::server {

struct Account {
    std::string userId;
    std::string userName;
    std::string displayName;
    std::optional<std::string> passwordHash; // none for accounts made by a games-service connect
    std::optional<std::string> gsPlayerId;
    std::string country;
};

class AccountStore {
public:
    explicit AccountStore(SqlDatabase& db) : db_(db) {}

    // False when the user name (or the linked player) is taken already.
    bool Create(const Account& account, int64_t nowSeconds);
    std::optional<Account> FindByUserName(const std::string& userName);
    std::optional<Account> FindById(const std::string& userId);
    std::optional<Account> FindByGamesPlayer(const std::string& playerId);
    // Links a player to an account that has no link yet; false when either is linked already.
    bool LinkGamesPlayer(const std::string& userId, const std::string& playerId);
    void SetPasswordHash(const std::string& userId, const std::string& hash);
    void SetClientVersion(const std::string& userId, const std::string& mark);
    void SetCountry(const std::string& userId, const std::string& country);

private:
    std::optional<Account> FindBy(const char* sql, const std::string& key);

    SqlDatabase& db_;
};

} // namespace pawvane::server

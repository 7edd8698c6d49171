// Secrets the server hands out (session tokens, one-time codes) and the ids it makes.
//
// Tokens are 256 random bits from libsodium, written as 64 hex digits. The database keeps only a
// hash of each (BLAKE2b-256): a copy of the database gives no usable session. Looking a token up
// by its hash also keeps the comparison away from the secret itself.
#pragma once

#include <string>
#include <string_view>

namespace pawvane::server {

std::string RandomToken();
// 24 hex digits (96 random bits): the user ids of accounts.
std::string RandomId();
std::string TokenHash(std::string_view token);
// Compares in time that depends only on the lengths.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

} // namespace pawvane::server

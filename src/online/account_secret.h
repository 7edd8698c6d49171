// The password of the player's backend account: a random 256-bit secret drawn at the first
// registration and kept in the encrypted preference store under "MyUserSecret". The user name
// stays the account's identifier (the device or games-service id); the secret is what proves it.
#pragma once

#include <string>
#include <string_view>

namespace pawvane {

class PreferenceStore;

inline constexpr std::string_view kMyUserSecretKey = "MyUserSecret";

// 64 hex digits from libsodium's generator.
std::string MakeAccountSecret();
// The stored secret, or a new one stored at once (so a registration in flight is never left
// without it).
std::string LoadOrCreateAccountSecret(PreferenceStore& prefs);

} // namespace pawvane

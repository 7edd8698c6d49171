/*
 * Draws the account password from libsodium and keeps it in the preference store, so later calls
 * return the same one.
 */
#include "account_secret.h"

#include "platform/preference_store.h"

#include <array>
#include <stdexcept>

#include <sodium.h>

namespace pawvane {

std::string MakeAccountSecret() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    std::array<unsigned char, 32> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    // 32 bytes become 64 digits plus the terminator sodium_bin2hex writes, which pop_back removes.
    std::string hex(bytes.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    sodium_memzero(bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

std::string LoadOrCreateAccountSecret(PreferenceStore& prefs) {
    // An empty stored value counts as missing and is replaced.
    if (auto stored = prefs.TryGetString(kMyUserSecretKey); stored && !stored->empty()) {
        return *stored;
    }
    std::string secret = MakeAccountSecret();
    prefs.SetString(kMyUserSecretKey, secret);
    return secret;
}

} // namespace pawvane

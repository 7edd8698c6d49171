/*
 * Makes random hex strings, hashes tokens and compares strings, all through libsodium. Random
 * bytes and digests both leave through Hex, and the functions that make them start the library
 * themselves on first use.
 */
#include "secure_token.h"

#include <array>
#include <mutex>
#include <stdexcept>

#include <sodium.h>

namespace pawvane::server {
namespace {

void EnsureSodium() {
    static std::once_flag once;
    // When sodium_init fails, the exception leaves the flag unset, so the next call tries again.
    std::call_once(once, [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    });
}

std::string Hex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a closing zero: 32 bytes need 65 characters, and dropping the
    // last leaves 64 digits.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

template <size_t N> std::string RandomHex() {
    EnsureSodium();
    std::array<unsigned char, N> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    std::string out = Hex(bytes.data(), bytes.size());
    // Wipes the raw bytes from the stack; a plain fill could be optimised away.
    sodium_memzero(bytes.data(), bytes.size());
    return out;
}

} // namespace

std::string RandomToken() {
    return RandomHex<32>();
}
std::string RandomId() {
    return RandomHex<12>();
}

std::string TokenHash(std::string_view token) {
    EnsureSodium();
    std::array<unsigned char, crypto_generichash_BYTES> digest;
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    return Hex(digest.data(), digest.size());
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace pawvane::server

// Argon2id password hashes (libsodium's crypto_pwhash_str at its interactive limits).
//
// One hash takes tens of milliseconds and 64 MiB, so at most `parallel` run at once; the rest
// wait. A check against an unknown account still runs a full verification (against a fixed dummy
// hash) so that the answer time does not tell which user names exist. Given a worker program,
// each hash and check runs in a child process of its own (see hash_worker.h), with the same
// limits; should the child fail to run, this process does the work itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pawvane::server {

class PasswordHasher {
public:
    explicit PasswordHasher(int parallel, std::string worker = {});
    ~PasswordHasher();
    PasswordHasher(const PasswordHasher&) = delete;
    PasswordHasher& operator=(const PasswordHasher&) = delete;

    std::string Hash(std::string_view password);
    // Constant-time check of `password` against a stored hash; false for a malformed hash.
    bool Verify(std::string_view storedHash, std::string_view password);
    // Spends the time of one verification and answers false.
    bool VerifyNothing(std::string_view password);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pawvane::server

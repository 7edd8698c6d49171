/*
 * Limits how many password hashes run at once and decides where each one runs. Hashing and
 * checking both take a Slot first, then ask the worker program if one is set, and fall back to
 * libsodium in this process when it gives no answer. The slot is held across both tries, so the
 * fallback counts against the same limit.
 */
#include "password_hasher.h"

#include "hash_worker.h"
#include "platform/log.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include <sodium.h>

namespace pawvane::server {

struct PasswordHasher::Impl {
    std::mutex mutex;
    std::condition_variable freed;
    int available = 1;
    std::string worker; // the program hashes run in; empty: this process
    std::once_flag dummyOnce;
    std::string dummyHash;

    // Holds one of the `parallel` slots for as long as it lives.
    struct Slot {
        Impl& impl;
        explicit Slot(Impl& i) : impl(i) {
            std::unique_lock lock(impl.mutex);
            impl.freed.wait(lock, [&] { return impl.available > 0; });
            --impl.available;
        }
        ~Slot() {
            std::lock_guard lock(impl.mutex);
            ++impl.available;
            impl.freed.notify_one();
        }
    };
};

namespace {

std::string HashNow(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("password hashing ran out of memory");
    }
    return out;
}

} // namespace

PasswordHasher::PasswordHasher(int parallel, std::string worker) : impl_(std::make_unique<Impl>()) {
    // sodium_init returns 1 when the library is already initialised, so only a negative value
    // means failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    // With a count of 0 every Slot would wait forever, so anything below 1 becomes 1.
    impl_->available = parallel < 1 ? 1 : parallel;
    impl_->worker = std::move(worker);
}

PasswordHasher::~PasswordHasher() = default;

std::string PasswordHasher::Hash(std::string_view password) {
    Impl::Slot slot(*impl_);
    if (!impl_->worker.empty()) {
        if (std::optional<std::string> hash = HashInWorker(impl_->worker, password)) return *hash;
        PV_LOG_WARN("password hash: the worker did not answer; hashing here");
    }
    return HashNow(password);
}

bool PasswordHasher::Verify(std::string_view storedHash, std::string_view password) {
    // crypto_pwhash_str_verify wants a NUL-terminated hash of bounded length.
    if (storedHash.empty() || storedHash.size() >= crypto_pwhash_STRBYTES) return false;
    std::string hash(storedHash);
    Impl::Slot slot(*impl_);
    if (!impl_->worker.empty()) {
        if (std::optional<bool> match = VerifyInWorker(impl_->worker, hash, password))
            return *match;
        PV_LOG_WARN("password check: the worker did not answer; checking here");
    }
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// The dummy hash is made by the first call; should that throw, call_once lets the next call try
// again. Hash gives its slot back before Verify takes one: holding it across both would deadlock
// when there is a single slot.
bool PasswordHasher::VerifyNothing(std::string_view password) {
    std::call_once(impl_->dummyOnce, [&] { impl_->dummyHash = Hash("no account has this"); });
    Verify(impl_->dummyHash, password);
    return false;
}

} // namespace pawvane::server

#include "sodium_init.h"

#include <stdexcept>

#include <sodium.h>

namespace pawvane {

void EnsureSodium() {
    // A function-local static runs its initialiser exactly once, even with several threads.
    static const int status = sodium_init();
    if (status < 0) throw std::runtime_error("libsodium could not be initialised");
}

} // namespace pawvane

// One place that starts libsodium, whoever needs it first (the preference store's sealing, the
// device identifier's random bytes). sodium_init() is safe to repeat, but doing it once keeps a
// failure loud and in one message.
#pragma once

namespace pawvane {

// Initialises libsodium once per process. Throws std::runtime_error when it cannot start (no
// source of randomness), because nothing that needs it can run safely without it.
void EnsureSodium();

} // namespace pawvane

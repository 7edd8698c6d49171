// Password hashes in a short-lived process of their own.
//
// An Argon2id hash at the interactive limits takes 64 MiB for the tens of milliseconds it runs.
// A process that hashes keeps that much in its peak size however briefly it held it; the game,
// which runs its own server for one player and otherwise needs a fraction of that, hashes in a
// child instead: a small program (pawvane-pwhash) started afresh, not forked, so the child holds
// none of the game's memory, with kHashWorkerArgument as its only argument.
// The secret goes through a pipe, never on the command line or in the environment; the child
// answers on another pipe and exits, and all of its memory goes with it. The limits, the salt
// and the check are libsodium's crypto_pwhash_str ones, exactly as in the server's own process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pawvane::server {

inline constexpr std::string_view kHashWorkerArgument = "--password-hash-worker";

// The child's side: reads one request from standard input, writes the answer to standard output.
// Returns the process's exit status (0 answered, 1 a malformed request or a failed hash).
int RunHashWorker();

// The parent's side, running `program` as the child. Empty when the child could not run or gave
// no answer (the caller then hashes in its own process).
std::optional<std::string> HashInWorker(const std::string& program, std::string_view password);
std::optional<bool> VerifyInWorker(const std::string& program, std::string_view storedHash,
                                   std::string_view password);

} // namespace pawvane::server

// The helper programs a server runs as children (the replay and password-hash workers).
#pragma once

#include <string>
#include <string_view>

namespace pawvane::server {

// `name` beside the running program, or in a server/ folder above it (a build tree: the tests
// and the game find the one built with them). Empty when there is none.
std::string FindWorkerProgram(std::string_view name);

} // namespace pawvane::server

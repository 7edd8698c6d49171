// Base64 (the standard alphabet, with padding) for bytes that travel inside JSON text: a run's
// journal in the best-score event.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pawvane {

std::string ToBase64(std::span<const uint8_t> bytes);
// Nullopt for anything but whole base64 text.
std::optional<std::string> FromBase64(std::string_view text);

} // namespace pawvane

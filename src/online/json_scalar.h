// Reading the backend's scalar JSON values: the server sends some numbers as JSON numbers and
// others as decimal text, so the readers take either form.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace pawvane {

// The text of a JSON string or number, or nullopt for any other value.
std::optional<std::string> JsonScalarText(const nlohmann::json& value);
// A JSON string or number read as a 32-bit integer (decimal text), or nullopt.
std::optional<int> JsonInt32(const nlohmann::json& value);

} // namespace pawvane

// Reading the backend's scalar JSON values. The server sends some numbers as JSON numbers and
// others as decimal text, so JsonScalarText and JsonInt32 take either form; JsonMember reads a
// member of one fixed type.
#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace pawvane {

// The text of a JSON string or number, or nullopt for any other value.
std::optional<std::string> JsonScalarText(const nlohmann::json& value);
// A JSON string or number read as a 32-bit integer (decimal text), or nullopt.
std::optional<int> JsonInt32(const nlohmann::json& value);

// The member `name` of `object` when it holds T's JSON type (string, boolean or number), else
// `fallback`.
template <class T> T JsonMember(const nlohmann::json& object, const char* name, T fallback) {
    auto it = object.find(name);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->get<std::string>() : fallback;
    } else if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else {
        return it->is_number() ? it->get<T>() : fallback;
    }
}

} // namespace pawvane

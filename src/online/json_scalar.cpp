/*
 * Turns a JSON string or number into text and parses that, so 7 and "7" take one path; other kinds
 * give nullopt.
 */
#include "json_scalar.h"

#include "data/table_text.h"

namespace pawvane {

std::optional<std::string> JsonScalarText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

std::optional<int> JsonInt32(const nlohmann::json& value) {
    const std::optional<std::string> text = JsonScalarText(value);
    if (!text) return std::nullopt;
    return ParseIntText(*text);
}

} // namespace pawvane

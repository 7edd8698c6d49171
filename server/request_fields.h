// Reading request bodies: a JSON object whose fields are checked one by one. A body that is not
// a JSON object, a missing field or a field of the wrong type or size throws ApiError with status
// 400 and a message that names the field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pawvane::server {

// Throws the ApiError (status 400) of a request that does not have the shape it must.
[[noreturn]] void BadRequest(const std::string& code, const std::string& message);

// Parses `body` as one JSON object (UTF-8 checked by the parser).
nlohmann::json ParseRequestObject(std::string_view body);

// A string of 1 to maxLength bytes (0 to maxLength when allowEmpty).
std::string RequiredString(const nlohmann::json& object, const char* name, size_t maxLength,
                           bool allowEmpty = false);
std::optional<std::string> OptionalString(const nlohmann::json& object, const char* name,
                                          size_t maxLength);
int64_t RequiredInt(const nlohmann::json& object, const char* name, int64_t min, int64_t max);
int64_t OptionalInt(const nlohmann::json& object, const char* name, int64_t min, int64_t max,
                    int64_t fallback);
bool OptionalBool(const nlohmann::json& object, const char* name, bool fallback);
// A finite number (integer or not) within [min, max].
double RequiredNumber(const nlohmann::json& object, const char* name, double min, double max);
std::vector<std::string> RequiredStringList(const nlohmann::json& object, const char* name,
                                            size_t maxItems, size_t maxLength);

// Identifiers the server makes part of an account: letters, digits and "_.-@", 1 to maxLength.
bool IsPlainIdentifier(std::string_view text, size_t maxLength);
// A name shown to players: 1 to maxBytes bytes of UTF-8 without control characters.
bool IsDisplayName(std::string_view text, size_t maxBytes);

} // namespace pawvane::server

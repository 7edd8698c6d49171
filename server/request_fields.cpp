/*
 * Turns request JSON into checked C++ values. ParseRequestObject comes first, since the field
 * readers look names up in an object. Each reader finds its field through Find, then checks the
 * type before the range or size. The first failure leaves through BadRequest as an exception, so a
 * value taken from the request has passed its checks. The two Is functions only answer true or
 * false and leave the reply to the caller.
 */
#include "request_fields.h"

#include "api_error.h"

#include <cmath>

namespace pawvane::server {
namespace {

// Treats an explicit null like an absent field: {"level": null} is missing to the Required readers
// and gives the fallback or nullopt in the Optional ones. The pointer leads into object and is
// valid only as long as that is.
const nlohmann::json* Find(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

int64_t AsInt(const nlohmann::json& value, const char* name, int64_t min, int64_t max) {
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        // The unsigned comparison comes before the cast: with max 100, 18446744073709551615 is
        // refused here, whereas the cast would make it -1.
        if (u > static_cast<uint64_t>(max) || static_cast<int64_t>(u) < min) {
            BadRequest("invalid_value", std::string("\"") + name + "\" is out of range");
        }
        return static_cast<int64_t>(u);
    }
    // The parser stores negative integers as signed and 5.0 as floating point, so -5 goes on and
    // 5.0 is refused.
    if (!value.is_number_integer()) {
        BadRequest("wrong_type", std::string("\"") + name + "\" must be an integer");
    }
    int64_t v = value.get<int64_t>();
    if (v < min || v > max)
        BadRequest("invalid_value", std::string("\"") + name + "\" is out of range");
    return v;
}

std::string AsString(const nlohmann::json& value, const char* name, size_t maxLength,
                     bool allowEmpty) {
    if (!value.is_string())
        BadRequest("wrong_type", std::string("\"") + name + "\" must be a string");
    const auto& s = value.get_ref<const std::string&>();
    if (s.size() > maxLength || (!allowEmpty && s.empty())) {
        BadRequest("invalid_value", std::string("\"") + name + "\" must be 1 to " +
                                        std::to_string(maxLength) + " bytes");
    }
    return s;
}

} // namespace

void BadRequest(const std::string& code, const std::string& message) {
    throw ApiError(400, code, message);
}

nlohmann::json ParseRequestObject(std::string_view body) {
    // The false turns off parser exceptions; bad input yields a discarded value and gets the same
    // kind of reply as other bad requests.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) BadRequest("malformed_json", "the request body is not valid JSON");
    if (!parsed.is_object()) BadRequest("malformed_json", "the request body must be a JSON object");
    return parsed;
}

std::string RequiredString(const nlohmann::json& object, const char* name, size_t maxLength,
                           bool allowEmpty) {
    const auto* v = Find(object, name);
    if (!v) BadRequest("missing_field", std::string("\"") + name + "\" is missing");
    return AsString(*v, name, maxLength, allowEmpty);
}

std::optional<std::string> OptionalString(const nlohmann::json& object, const char* name,
                                          size_t maxLength) {
    const auto* v = Find(object, name);
    if (!v) return std::nullopt;
    // An empty string is a present value, distinct from nullopt.
    return AsString(*v, name, maxLength, true);
}

int64_t RequiredInt(const nlohmann::json& object, const char* name, int64_t min, int64_t max) {
    const auto* v = Find(object, name);
    if (!v) BadRequest("missing_field", std::string("\"") + name + "\" is missing");
    return AsInt(*v, name, min, max);
}

int64_t OptionalInt(const nlohmann::json& object, const char* name, int64_t min, int64_t max,
                    int64_t fallback) {
    // The fallback is returned as it is, without the range check.
    const auto* v = Find(object, name);
    return v ? AsInt(*v, name, min, max) : fallback;
}

bool OptionalBool(const nlohmann::json& object, const char* name, bool fallback) {
    const auto* v = Find(object, name);
    if (!v) return fallback;
    if (!v->is_boolean())
        BadRequest("wrong_type", std::string("\"") + name + "\" must be true or false");
    return v->get<bool>();
}

double RequiredNumber(const nlohmann::json& object, const char* name, double min, double max) {
    const auto* v = Find(object, name);
    if (!v) BadRequest("missing_field", std::string("\"") + name + "\" is missing");
    if (!v->is_number()) BadRequest("wrong_type", std::string("\"") + name + "\" must be a number");
    double d = v->get<double>();
    // NaN is neither below min nor above max, so the two comparisons alone would let it through.
    if (!std::isfinite(d) || d < min || d > max) {
        BadRequest("invalid_value", std::string("\"") + name + "\" is out of range");
    }
    return d;
}

std::vector<std::string> RequiredStringList(const nlohmann::json& object, const char* name,
                                            size_t maxItems, size_t maxLength) {
    const auto* v = Find(object, name);
    if (!v) BadRequest("missing_field", std::string("\"") + name + "\" is missing");
    if (!v->is_array()) BadRequest("wrong_type", std::string("\"") + name + "\" must be a list");
    if (v->empty() || v->size() > maxItems) {
        BadRequest("invalid_value", std::string("\"") + name + "\" must hold 1 to " +
                                        std::to_string(maxItems) + " items");
    }
    std::vector<std::string> out;
    // One bad item rejects the whole list. A null item is not skipped, since Find is not used
    // here: it fails as a wrong type.
    for (const auto& item : *v)
        out.push_back(AsString(item, name, maxLength, false));
    return out;
}

bool IsPlainIdentifier(std::string_view text, size_t maxLength) {
    if (text.empty() || text.size() > maxLength) return false;
    for (char c : text) {
        // Spelled-out ranges do not depend on the locale and refuse the bytes of non-ASCII
        // letters: "ann_1" passes, "ann 1" does not.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '.' || c == '-' || c == '@';
        if (!ok) return false;
    }
    return true;
}

bool IsDisplayName(std::string_view text, size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and fail the test against 0x20.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    // Only whitespace is no name.
    return text.find_first_not_of(' ') != std::string_view::npos;
}

} // namespace pawvane::server

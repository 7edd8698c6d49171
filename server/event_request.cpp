/*
 * Turns the JSON body of an event into an EventRequest and holds it against the attributes an
 * event takes. ParseEventRequest checks the shape and the value types without knowing the event;
 * EventAttributes then applies the rules its caller found for the event key. Once built, it serves
 * as a typed view of the same request, whose lookups expect the kinds the rules have confirmed.
 */
#include "event_request.h"

#include "api_error.h"
#include "request_fields.h"

#include <limits>

namespace pawvane::server {
namespace {

constexpr size_t kMaxAttributes = 32;
constexpr size_t kMaxNameLength = 64;
constexpr size_t kMaxEventKeyLength = 64;

AttributeValue ToAttribute(const std::string& name, nlohmann::json& value) {
    if (value.is_string()) return std::move(value.get_ref<std::string&>());
    bool fits = false;
    int64_t n = 0;
    // The JSON library keeps a parsed non-negative integer as unsigned and a negative one as
    // signed, so each range is tested in its own type. 2147483648 is refused here;
    // 18446744073709551615 cast to int64_t before the test would turn into -1, which fits.
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        fits = u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        n = static_cast<int64_t>(u);
    } else if (value.is_number_integer()) {
        n = value.get<int64_t>();
        fits = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    } else {
        // Fractions end up here too: 5.0 is parsed as a floating-point number and refused,
        // although its value is whole.
        BadRequest("wrong_type", "attribute \"" + name + "\" must be a text or a 32-bit integer");
    }
    if (!fits) BadRequest("invalid_value", "attribute \"" + name + "\" does not fit in 32 bits");
    return static_cast<int32_t>(n);
}

} // namespace

EventRequest ParseEventRequest(nlohmann::json body) {
    EventRequest request;
    request.eventKey = RequiredString(body, "eventKey", kMaxEventKeyLength);
    // Iterating the object's map directly (not json's iterators) also keeps GCC's
    // -Wnull-dereference quiet about nlohmann's iterator internals at -O3.
    for (const auto& [key, value] : body.get_ref<const nlohmann::json::object_t&>()) {
        if (key != "eventKey" && key != "attributes") {
            BadRequest("unknown_field", "\"" + key + "\" is not a field of an event request");
        }
    }
    auto it = body.find("attributes");
    // Absent and null both mean an event without attributes; whether that is enough is decided
    // later by the event's rules.
    if (it == body.end() || it->is_null()) return request;
    if (!it->is_object()) BadRequest("wrong_type", "\"attributes\" must be an object");
    if (it->size() > kMaxAttributes) BadRequest("invalid_value", "too many attributes");
    // Iterates by non-const reference so that ToAttribute can move long texts out of the body
    // instead of copying them.
    for (auto& [name, value] : it->get_ref<nlohmann::json::object_t&>()) {
        if (name.empty() || name.size() > kMaxNameLength) {
            BadRequest("invalid_value", "an attribute name must be 1 to 64 bytes");
        }
        request.attributes.emplace(name, ToAttribute(name, value));
    }
    return request;
}

// Keeps only a reference, so the request must outlive this object; the rules are needed only
// during the call.
EventAttributes::EventAttributes(const EventRequest& request, std::span<const AttributeRule> rules,
                                 std::string_view sessionUserId)
    : request_(request) {
    for (const auto& [name, value] : request.attributes) {
        if (name == "UserId") {
            const auto* id = std::get_if<std::string>(&value);
            if (!id) BadRequest("wrong_type", "attribute \"UserId\" must be a text");
            if (*id != sessionUserId) {
                throw ApiError(403, "not_your_player",
                               "an event can only act on the signed-in player");
            }
            // Skips the rule lookup, so no event has to list "UserId".
            continue;
        }
        bool known = false;
        for (const auto& rule : rules)
            known = known || rule.name == name;
        if (!known) {
            BadRequest("unknown_attribute",
                       "\"" + request.eventKey + "\" takes no attribute \"" + name + "\"");
        }
    }
    for (const auto& rule : rules) {
        auto it = request.attributes.find(rule.name);
        const std::string name(rule.name);
        if (it == request.attributes.end()) {
            if (rule.required)
                BadRequest("missing_attribute", "attribute \"" + name + "\" is missing");
            // An optional attribute may still be absent after the check, so a handler asks Has or
            // uses NumberOr before relying on it.
            continue;
        }
        if (rule.kind == AttributeKind::Text) {
            const auto* text = std::get_if<std::string>(&it->second);
            if (!text) BadRequest("wrong_type", "attribute \"" + name + "\" must be a text");
            // Counts bytes, not characters: a limit of 16 admits only 8 two-byte UTF-8 letters.
            if (text->size() > rule.maxLength) {
                BadRequest("invalid_value", "attribute \"" + name + "\" is longer than " +
                                                std::to_string(rule.maxLength) + " bytes");
            }
        } else if (!std::holds_alternative<int32_t>(it->second)) {
            BadRequest("wrong_type", "attribute \"" + name + "\" must be a number");
        }
    }
}

bool EventAttributes::Has(std::string_view name) const {
    return request_.attributes.find(name) != request_.attributes.end();
}

const std::string& EventAttributes::Text(std::string_view name) const {
    auto it = request_.attributes.find(name);
    if (it == request_.attributes.end()) throw std::out_of_range("no such attribute");
    // Asking for a number as text makes std::get throw std::bad_variant_access, so the name must
    // have a Text rule.
    return std::get<std::string>(it->second);
}

int32_t EventAttributes::Number(std::string_view name) const {
    auto it = request_.attributes.find(name);
    if (it == request_.attributes.end()) throw std::out_of_range("no such attribute");
    return std::get<int32_t>(it->second);
}

int32_t EventAttributes::NumberOr(std::string_view name, int32_t fallback) const {
    return Has(name) ? Number(name) : fallback;
}

} // namespace pawvane::server

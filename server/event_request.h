// A custom event as it arrives: {"eventKey": "...", "attributes": {name: text or integer}}, and
// the check of its attributes against what the event takes.
//
// An attribute is a JSON string (text) or a JSON integer within 32 bits (number); anything else
// is refused. Each event lists the attributes it takes; a missing required one, one of the wrong
// kind and one the event does not take are all refused before anything is stored. "UserId" may
// come with any event, and must then name the session's own player.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace pawvane::server {

using AttributeValue = std::variant<std::string, int32_t>;

struct EventRequest {
    std::string eventKey;
    std::map<std::string, AttributeValue, std::less<>> attributes;
};

// Throws ApiError 400 for anything but the shape above. The texts are moved out of `body`.
EventRequest ParseEventRequest(nlohmann::json body);

enum class AttributeKind { Text, Number };

struct AttributeRule {
    std::string_view name;
    AttributeKind kind;
    bool required = true;
    size_t maxLength = 64; // for texts
};

// The attributes of one event after their check.
class EventAttributes {
public:
    // Throws ApiError (400, or 403 for a "UserId" that is not `sessionUserId`).
    EventAttributes(const EventRequest& request, std::span<const AttributeRule> rules,
                    std::string_view sessionUserId);

    bool Has(std::string_view name) const;
    // For attributes marked required (or after Has); throws std::out_of_range otherwise.
    const std::string& Text(std::string_view name) const;
    int32_t Number(std::string_view name) const;
    int32_t NumberOr(std::string_view name, int32_t fallback) const;

private:
    const EventRequest& request_;
};

} // namespace pawvane::server

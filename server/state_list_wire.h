// The twelve state lists of the cloud save as they travel: each list's item key, its attribute,
// its single-list set and get events, and its position in "SData" (which is also the attribute
// order of "SetUserDataListAll").
//
// A list travels as the JSON text of an object with one member per item, "<itemKey>_<index>",
// each a decimal text; the server checks that shape and then keeps the text exactly as sent.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pawvane::server {

struct StateListWire {
    int position;
    std::string_view itemKey;
    std::string_view attribute;
    std::string_view setEvent;
    std::string_view getEvent;
};

inline constexpr int kStateListCount = 12;

// In "SData" order.
extern const std::array<StateListWire, kStateListCount> kStateLists;

const StateListWire* StateListByAttribute(std::string_view attribute);

// Longest list text the server keeps.
inline constexpr size_t kMaxListText = 16384;

// Nullopt when `text` is a valid encoding of a list with `itemKey`; otherwise why it is not.
std::optional<std::string_view> CheckListEncoding(std::string_view text, std::string_view itemKey);

} // namespace pawvane::server

/*
 * Holds the fixed table that ties each list's attribute to its wire names, and checks a list's
 * text. StateListByAttribute hands out pointers into that table, so they stay valid for the
 * program's life and are not the caller's to free. CheckListEncoding tests the length before it
 * parses, then the item count, then each name and value, and stops at the first fault.
 */
#include "state_list_wire.h"

#include <charconv>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace pawvane::server {

const std::array<StateListWire, kStateListCount> kStateLists = {{
    {0, "SelectCat", "sCatIDs", "SetSelectCatList", "GetSelectCatList"},
    {1, "Slot", "cSlotStates", "SetSelectCatSlot", "GetSelectCatSlot"},
    {2, "key", "HaveKey", "SetHaveKeyList", "GetHaveKeyList"},
    {3, "catS", "CatStates", "SetCatStates", "GetCatStates"},
    {4, "catP", "CatPieces", "SetCatPieces", "GetCatPieces"},
    {5, "catL", "CatLevels", "SetCatLevels", "GetCatLevels"},
    {6, "mState", "MStates", "SetMissionStates", "GetMissionStates"},
    {7, "mCount", "MCounts", "SetMissionCounts", "GetMissionCounts"},
    {8, "dailyS", "DailyStates", "SetDailyMStates", "GetDailyMStates"},
    {9, "dailyC", "DailyCounts", "SetDailyMCounts", "GetDailyMCounts"},
    {10, "mapS", "MapStates", "SetMapStates", "GetMapStates"},
    {11, "cLv", "selectCatLvs", "SetSelectCatLvList", "GetSelectCatLvList"},
}};

const StateListWire* StateListByAttribute(std::string_view attribute) {
    for (const auto& list : kStateLists) {
        if (list.attribute == attribute) return &list;
    }
    return nullptr;
}

namespace {

constexpr size_t kMaxItems = 1000;

bool IsIndex(std::string_view digits) {
    // Four digits allow 0 to 9999, and refusing leading zeros gives each index one spelling: "7"
    // passes, "07" does not.
    if (digits.empty() || digits.size() > 4) return false;
    if (digits.size() > 1 && digits[0] == '0') return false;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool IsItemValue(std::string_view text) {
    if (text.empty()) return true; // the game skips empty items
    int32_t value = 0;
    // A minus is accepted, a plus or leading space is not. "5x" parses but stops at the x, so the
    // pointer test refuses it; "2147483648" overflows int32_t and sets ec.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

std::optional<std::string_view> CheckListEncoding(std::string_view text, std::string_view itemKey) {
    if (text.size() > kMaxListText) return "is too long";
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return "is not the JSON text of an object";
    if (parsed.size() > kMaxItems) return "has too many items";
    for (const auto& [name, value] : parsed.get_ref<const nlohmann::json::object_t&>()) {
        std::string_view n(name);
        // The length test must come first: it keeps the index and substr below in range. With item
        // key "key", "key_12" is longer than 4, has '_' at 3 and leaves "12".
        if (n.size() <= itemKey.size() + 1 || n.substr(0, itemKey.size()) != itemKey ||
            n[itemKey.size()] != '_' || !IsIndex(n.substr(itemKey.size() + 1))) {
            return "has an item whose name is not <item key>_<index>";
        }
        if (!value.is_string() || !IsItemValue(value.get_ref<const std::string&>())) {
            return "has an item that is not a decimal text";
        }
    }
    return std::nullopt;
}

} // namespace pawvane::server

/*
 * Compares what a journal says its run started from with the lists in the player's cloud save, and
 * returns the first difference found. The player is checked first, then each relay slot with its
 * cat's level, then the map. The lists are parsed into maps from index to number, in which a
 * missing or unreadable item is simply absent, so each comparison names the value that absence
 * stands for.
 */
#include "run_start_check.h"

#include <charconv>
#include <map>

#include <nlohmann/json.hpp>

namespace pawvane::server {
namespace {

constexpr int kSelectCatPosition = 0; // "sCatIDs"
constexpr int kCatLevelPosition = 5;  // "CatLevels"
constexpr int kMapStatePosition = 10; // "MapStates"

// A stored list text ({"<item key>_<index>":"<decimal>"}, checked when it was stored) as its
// items by index; empty items are left out, as the game leaves them out.
std::map<int, int> ListItems(const StoredLists& save, int position) {
    // For example "sCatIDs_2":"14" becomes items[2] = 14. The index starts after the last
    // underscore, so the key itself may contain others.
    std::map<int, int> items;
    const auto& text = save.at(static_cast<size_t>(position));
    if (!text) return items;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) return items;
    for (const auto& [name, value] : parsed.items()) {
        const size_t underscore = name.rfind('_');
        if (underscore == std::string::npos || !value.is_string()) continue;
        const std::string& digits = value.get_ref<const std::string&>();
        int index = 0;
        int number = 0;
        const char* nameEnd = name.data() + name.size();
        auto [at, indexError] = std::from_chars(name.data() + underscore + 1, nameEnd, index);
        auto [end, valueError] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Both numbers must use up their whole text: "12x" or an empty value is skipped, not read
        // in part.
        if (indexError != std::errc() || at != nameEnd || valueError != std::errc() ||
            end != digits.data() + digits.size()) {
            continue;
        }
        items[index] = number;
    }
    return items;
}

int ItemOr(const std::map<int, int>& items, int index, int fallback) {
    auto it = items.find(index);
    return it == items.end() ? fallback : it->second;
}

// Both sides pass through here, so a saved level of 0 agrees with a journal's 1 and the reverse.
int PlayedLevel(int level) {
    return level == 0 ? 1 : level;
}

} // namespace

std::optional<std::string> RunStartDifference(const RunStart& start, const std::string& userId,
                                              const StoredLists& save) {
    if (start.playerId.empty()) return "the run was played while signed out";
    if (start.playerId != userId) return "the run was played by another player";
    const auto relay = ListItems(save, kSelectCatPosition);
    const auto levels = ListItems(save, kCatLevelPosition);
    const auto maps = ListItems(save, kMapStatePosition);
    for (size_t slot = 0; slot < start.relay.size(); ++slot) {
        const int cat = start.relay[slot];
        const std::string where = "relay slot " + std::to_string(slot);
        // A slot absent from the save counts as -1, which matches a slot the journal records as
        // empty.
        if (ItemOr(relay, static_cast<int>(slot), -1) != cat) {
            return where + " holds another cat in your cloud save";
        }
        const size_t at = static_cast<size_t>(cat);
        // An empty slot has no level to compare. The bounds test must come before the subscript,
        // since the journal may list fewer levels than its cat index needs.
        if (cat >= 0 && (at >= start.catLevels.size() ||
                         PlayedLevel(ItemOr(levels, cat, 0)) != PlayedLevel(start.catLevels[at]))) {
            return "the cat of " + where + " has another level in your cloud save";
        }
    }
    // Map 2000 gives index 1, whose saved state must be 1. A number such as 1500 fails on its
    // remainder, and 0 gives index -1.
    const int mapIndex = start.map / 1000 - 1;
    if (start.map % 1000 != 0 || mapIndex < 0 || ItemOr(maps, mapIndex, 0) != 1) {
        return "the map " + std::to_string(start.map) + " is not open in your cloud save";
    }
    return std::nullopt;
}

} // namespace pawvane::server

#include "server_list_merge.h"

#include "data/data_manager.h"
#include "data/server_call_type.h"
#include "json_scalar.h"

#include <algorithm>

namespace pawvane {

namespace {

// SData positions, in the attribute order of "SetUserDataListAll".
enum Position {
    kSelectCat = 0,
    kSlot = 1,
    kKey = 2,
    kCatState = 3,
    kCatPiece = 4,
    kCatLevel = 5,
    kMissionState = 6,
    kMissionCount = 7,
    kDailyState = 8,
    kDailyCount = 9,
    kMapState = 10,
    kSelectCatLv = 11,
};

// Cat 12 is the special Dash cat: a backend copy holding exactly one piece of it does not own it.
constexpr int kSpecialCat = 12;
constexpr int kStarterState = 3; // CatState::select

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

int ServerListMerge::ExpectedLength(int position) const {
    switch (position) {
    case kSelectCat:
    case kSlot:
    case kSelectCatLv:
        return context_.selectCatNum;
    case kKey:
        return context_.keyKindCount;
    case kCatState:
    case kCatPiece:
    case kCatLevel:
        return context_.catCount;
    case kMissionState:
    case kMissionCount:
        return context_.missionCount;
    case kDailyState:
    case kDailyCount:
        return context_.dailyCount;
    case kMapState:
        return context_.mapKindCount;
    default:
        return 0;
    }
}

int ServerListMerge::Adjust(int position, int i, int v, bool appending) const {
    const int level = context_.myLevel;
    const auto& unlock = DataManager::CatSlotUnlockLevels;
    switch (position) {
    case kSelectCat:
        // Only one relay slot can hold cat 0; a further 0 from the backend is read as empty.
        if (v == 0 && std::count(lists_.selectCatArr.begin(), lists_.selectCatArr.end(), 0) > 1)
            return -1;
        return v;
    case kSlot:
        if (i == 0 || i == 1) return level >= unlock[0] ? 0 : v;
        if (i == 2) return level >= unlock[0] ? 0 : (v == 0 ? 1 : v);
        if (i == 3) {
            if (level >= unlock[1]) return 0;
            if (level >= unlock[0]) return 1;
            return v == 0 ? 1 : v;
        }
        return v;
    case kCatState:
        if (!appending) return v;
        if (i == 0 && v == 0) return kStarterState;
        if (i == 1 && Contains(lists_.selectCatArr, 1)) return kStarterState;
        return v;
    case kCatPiece:
    case kCatLevel:
        if (!appending) return v;
        if (i == 0 && v == 0) return 1;
        // Cat 1 in the relay (the lobby tutorial's cat) keeps what the backend holds: a cat
        // levelled up since is never sent back to level 1 by a restore, nor given back the
        // pieces its level-up spent. Only a level the backend lacks becomes its first.
        if (i == 1 && v == 0 && position == kCatLevel && Contains(lists_.selectCatArr, 1)) return 1;
        return v;
    case kMapState:
        return i == 0 && v == 0 ? 1 : v;
    case kSelectCatLv:
        if (v == 0 && i < static_cast<int>(lists_.selectCatArr.size()) &&
            lists_.selectCatArr[static_cast<size_t>(i)] >= 0)
            return lists_.EntryOf(DataListType::catLevel,
                                  lists_.selectCatArr[static_cast<size_t>(i)]);
        return v;
    default:
        return v;
    }
}

// With N = 4, two local entries and four backend items, items 0 and 1 are appended as entries 2
// and 3; the list is then complete, so items 2 and 3 overwrite those same entries. The position
// must have a wire entry, which MergePosition checks.
void ServerListMerge::MergeItems(int position, const nlohmann::json& items, std::vector<int>& list,
                                 int n) {
    const std::string itemKey = WireAtPosition(position)->itemKey;
    const size_t members = items.size();
    const size_t expected = static_cast<size_t>(std::max(0, n));
    for (size_t i = 0; i < members; ++i) {
        const auto it = items.find(ListItemName(itemKey, i));
        if (it == items.end()) continue;
        const std::optional<int> parsed = JsonInt32(*it);
        if (!parsed) continue; // an empty or damaged item is skipped like a missing one
        // Worked out anew for each item, since an append can complete the list halfway through the
        // loop.
        const bool appending = list.size() < expected;
        const int v = Adjust(position, static_cast<int>(i), *parsed, appending);
        if (appending)
            list.push_back(v);
        else if (members == expected && i < list.size())
            list[i] = v;
    }
}

void ServerListMerge::FollowUp(int position, std::vector<int>& list, int n) {
    // Adds at most one zero: a list one short becomes complete, one that is two short stays short.
    const auto padOnce = [&] {
        if (list.size() < static_cast<size_t>(std::max(0, n))) list.push_back(0);
    };
    switch (position) {
    case kCatState:
        padOnce();
        break;
    case kCatPiece:
        padOnce();
        if (list.size() > kSpecialCat && list[kSpecialCat] == 1) {
            if (lists_.CatStateArr.size() > kSpecialCat) lists_.CatStateArr[kSpecialCat] = 0;
            // The state list was handled at an earlier position, so a change made to it from here
            // has to set its store flag itself.
            store_[static_cast<size_t>(DataListType::catState)] = true;
            list[kSpecialCat] = 0;
        }
        break;
    case kCatLevel:
        padOnce();
        // Relies on the pieces being merged first: once the step above has cleared them, a level
        // of 1 is cleared too.
        if (list.size() > kSpecialCat && list[kSpecialCat] == 1 &&
            EntryOr0(lists_.CatPieceArr, kSpecialCat) == 0)
            list[kSpecialCat] = 0;
        break;
    case kMapState:
        padOnce();
        // Entry 2 may not be 1 while entry 1 is 0: 1, 0, 1, 0 becomes 1, 0, 0, 0.
        if (list.size() >= 3 && list[1] == 0 && list[2] == 1) list[2] = 0;
        break;
    default:
        break;
    }
}

void ServerListMerge::MergePosition(int position, const nlohmann::json& items) {
    const ServerListWire* wire = WireAtPosition(position);
    if (!wire || !items.is_object()) return;
    // A reference into the caller's lists, so every edit below takes effect there at once.
    std::vector<int>& list = *lists_.ListOf(wire->list);
    const int n = ExpectedLength(position);
    MergeItems(position, items, list, n);
    FollowUp(position, list, n);
    // The relay lists and the keys are kept only from a backend copy of the expected length.
    const bool exactOnly =
        position == kSelectCat || position == kSlot || position == kKey || position == kSelectCatLv;
    if (!exactOnly || items.size() == static_cast<size_t>(std::max(0, n)))
        store_[static_cast<size_t>(wire->list)] = true;
}

void ServerListMerge::MergeAll(const nlohmann::json& scriptData) {
    if (!scriptData.is_object()) return;
    const auto sdata = scriptData.find("SData");
    if (sdata == scriptData.end() || !sdata->is_array()) return;
    // Caps the walk at the known positions; a shorter array leaves the remaining lists untouched.
    const size_t count = std::min<size_t>(sdata->size(), kServerCallTypeCount);
    for (size_t p = 0; p < count; ++p) {
        const nlohmann::json& entry = (*sdata)[p];
        if (entry.is_null()) continue;
        if (entry.is_object()) {
            MergePosition(static_cast<int>(p), entry);
            continue;
        }
        if (!entry.is_string()) continue;
        // The list travels as JSON text inside the JSON reply.
        const nlohmann::json items =
            nlohmann::json::parse(entry.get<std::string>(), nullptr, /*allow_exceptions=*/false);
        // Text that fails to parse gives a discarded value, which MergePosition turns away because
        // it is not an object.
        MergePosition(static_cast<int>(p), items);
    }
}

} // namespace pawvane

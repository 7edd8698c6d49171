// Merging the backend's copy of the state lists into the profile (the "GetUserDataListAll"
// reply and its "SData" array).
//
// Position p of "SData" holds the JSON text of one list's items object ("<itemKey>_<i>" members,
// decimal texts), in the attribute order of "SetUserDataListAll". For each member index i:
//   - a missing, empty or unparsable item is skipped;
//   - while the local list is shorter than its expected length N, the item is appended;
//   - otherwise, only when the items object has exactly N members, it replaces entry i;
//   - otherwise it is dropped, so a backend list of another length never changes a complete one.
// Each list then has its own adjustments and follow-ups (relay slots by user level, the starter
// cat, cat 12, the first map), and some lists are stored only when the backend's copy had exactly
// N items. The merge touches nothing but the lists it is given and reports which lists to store,
// so it can be run, tested and fuzzed without an engine.
#pragma once

#include "data/user_state_lists.h"

#include <array>

#include <nlohmann/json.hpp>

namespace pawvane {

// The expected lengths and the profile values the adjustments read.
struct ListMergeContext {
    int myLevel = 1;
    int selectCatNum = 4;
    int keyKindCount = 4;
    int mapKindCount = 4;
    int catCount = 0;     // rows of the cat catalogue
    int missionCount = 0; // cumulative missions
    int dailyCount = 0;   // daily missions
};

class ServerListMerge {
public:
    ServerListMerge(UserStateLists& lists, const ListMergeContext& context)
        : lists_(lists), context_(context) {}

    // Merges every position of the reply's "SData" (missing or null: nothing). Non-object items
    // texts and positions beyond 11 are ignored.
    void MergeAll(const nlohmann::json& scriptData);
    // Merges one items object into the list at `position` (0..11; other positions do nothing).
    void MergePosition(int position, const nlohmann::json& items);

    // Whether the list must now be written to the store.
    bool MustStore(DataListType type) const { return store_[static_cast<size_t>(type)]; }

private:
    void MergeItems(int position, const nlohmann::json& items, std::vector<int>& list, int n);
    int Adjust(int position, int index, int value, bool appending) const;
    void FollowUp(int position, std::vector<int>& list, int n);
    int ExpectedLength(int position) const;

    UserStateLists& lists_;
    ListMergeContext context_;
    std::array<bool, 13> store_{};
};

} // namespace pawvane

// The twelve state lists of the profile, addressed by DataListType.
//
// DataManager keeps them (it derives from this), and the cloud-save merge works on them directly,
// so the merge rules can be run and fuzzed without an engine or a store. Reads outside a list
// give 0 and are logged; nothing here ever indexes past an end.
#pragma once

#include "profile_enums.h"

#include <vector>

namespace pawvane {

struct UserStateLists {
    std::vector<int> selectCatArr;          // relay slot -> cat index, -1 empty
    std::vector<int> selectCatLvArr;        // relay slot -> level of its cat
    std::vector<int> selectCatSlotStateArr; // relay slot -> 1 locked, 0 open
    std::vector<int> haveKeyArr;            // key grade - 2000 -> keys held
    std::vector<int> CatStateArr;           // cat -> CatState
    std::vector<int> CatPieceArr;           // cat -> pieces held
    std::vector<int> CatLevels;             // cat -> level, 0 read as 1
    std::vector<int> missionStateArr;       // cumulative mission -> myMissionState
    std::vector<int> mCountArr;             // cumulative mission -> progress
    std::vector<int> missionDailyStateArr;  // daily mission -> myMissionState
    std::vector<int> mDailyCountArr;        // daily mission -> progress
    std::vector<int> mapStateArr;           // map -> 1 open, 0 locked

    // nullptr for `none` or a value outside 1..12.
    std::vector<int>* ListOf(DataListType type);
    const std::vector<int>* ListOf(DataListType type) const;
    // The entry, or 0 (logged) when the list or the entry does not exist.
    int EntryOf(DataListType type, int index) const;

    // The store key of a list; nullptr for `none` or a value outside 1..12.
    static const char* StoreKey(DataListType type);
    // Whether a write to the list adds its value (keys, pieces, mission counts) or replaces.
    static bool AddsOnWrite(DataListType type);
};

// Entry `index` of `list`, or 0 when it does not exist (not logged: for rules that look ahead).
int EntryOr0(const std::vector<int>& list, int index);

} // namespace pawvane

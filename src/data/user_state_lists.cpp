/*
 * Maps a DataListType to its vector, its store key and its write rule, and reads entries with
 * bounds checks. The const ListOf holds the switch that picks the vector; the non-const overload
 * and EntryOf go through it. StoreKey has a switch of its own over the same values, so a new list
 * needs a case in both, and a place in AddsOnWrite if its writes add up.
 */
#include "user_state_lists.h"

#include "platform/log.h"

#include <utility>

namespace pawvane {

std::vector<int>* UserStateLists::ListOf(DataListType type) {
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting the const away is valid because the object was reached through a non-const this.
    return const_cast<std::vector<int>*>(std::as_const(*this).ListOf(type));
}

const std::vector<int>* UserStateLists::ListOf(DataListType type) const {
    switch (type) {
    case DataListType::selectCatList:
        return &selectCatArr;
    case DataListType::selectCatLvList:
        return &selectCatLvArr;
    case DataListType::selectCatSlotList:
        return &selectCatSlotStateArr;
    case DataListType::haveKeyList:
        return &haveKeyArr;
    case DataListType::catState:
        return &CatStateArr;
    case DataListType::catPiece:
        return &CatPieceArr;
    case DataListType::catLevel:
        return &CatLevels;
    case DataListType::missionState:
        return &missionStateArr;
    case DataListType::missionCount:
        return &mCountArr;
    case DataListType::dailyState:
        return &missionDailyStateArr;
    case DataListType::dailyCount:
        return &mDailyCountArr;
    case DataListType::mapState:
        return &mapStateArr;
    case DataListType::none:
        break;
    }
    // The switch has no default, so a value outside the enumeration ends up here together with
    // none.
    return nullptr;
}

int UserStateLists::EntryOf(DataListType type, int index) const {
    const std::vector<int>* list = ListOf(type);
    if (!list) return 0;
    if (index < 0 || static_cast<size_t>(index) >= list->size()) {
        PV_LOG_WARN("state list %d has no entry %d (length %zu)", static_cast<int>(type), index,
                    list->size());
        return 0;
    }
    return (*list)[static_cast<size_t>(index)];
}

// The keys do not always resemble the enumerators: dailyState is kept under "curMissionList" and
// catLevel under "CatLevelDatas". A changed string would no longer match lists saved under the old
// one.
const char* UserStateLists::StoreKey(DataListType type) {
    switch (type) {
    case DataListType::selectCatList:
        return "SelectCatList";
    case DataListType::selectCatLvList:
        return "SelectCatLvList";
    case DataListType::selectCatSlotList:
        return "SelectCatSlotStateList";
    case DataListType::haveKeyList:
        return "HaveKeyList";
    case DataListType::catState:
        return "CatStateList";
    case DataListType::catPiece:
        return "CatPieceList";
    case DataListType::catLevel:
        return "CatLevelDatas";
    case DataListType::missionState:
        return "missionStateList";
    case DataListType::missionCount:
        return "missionCountList";
    case DataListType::dailyState:
        return "curMissionList";
    case DataListType::dailyCount:
        return "dailyMCountList";
    case DataListType::mapState:
        return "MapStateList";
    case DataListType::none:
        break;
    }
    return nullptr;
}

// Writing 2 to an entry that holds 3 gives 5 in an adding list and 2 in a replacing one. The state
// lists of missions replace, while their count lists add.
bool UserStateLists::AddsOnWrite(DataListType type) {
    return type == DataListType::haveKeyList || type == DataListType::catPiece ||
           type == DataListType::missionCount || type == DataListType::dailyCount;
}

// In a list of three, index 2 gives the last entry, and -1 and 3 both give 0.
int EntryOr0(const std::vector<int>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                  : 0;
}

} // namespace pawvane

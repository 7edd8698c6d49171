/*
 * Ties each ServerCallType to the names and position its list uses on the wire, and encodes a list
 * as named text entries and then as JSON. One constant table serves both lookups: WireOf indexes
 * it by enum value, while WireAtPosition searches its position field. ListToDic names the entries
 * through ListItemName in index order, and ListDicToJson carries that order into the text.
 */
#include "server_call_type.h"

#include <array>

#include <nlohmann/json.hpp>

namespace pawvane {

namespace {

using enum ServerCallType;

// In ServerCallType order.
constexpr std::array<ServerListWire, kServerCallTypeCount> kWires{{
    {selectCatList, DataListType::selectCatList, "SelectCat", "sCatIDs", "SetSelectCatList",
     "GetSelectCatList", 0},
    {selectCatLvList, DataListType::selectCatLvList, "cLv", "selectCatLvs", "SetSelectCatLvList",
     "GetSelectCatLvList", 11},
    {selectCatSlotList, DataListType::selectCatSlotList, "Slot", "cSlotStates", "SetSelectCatSlot",
     "GetSelectCatSlot", 1},
    {haveKeyList, DataListType::haveKeyList, "key", "HaveKey", "SetHaveKeyList", "GetHaveKeyList",
     2},
    {catState, DataListType::catState, "catS", "CatStates", "SetCatStates", "GetCatStates", 3},
    {catPiece, DataListType::catPiece, "catP", "CatPieces", "SetCatPieces", "GetCatPieces", 4},
    {catLevel, DataListType::catLevel, "catL", "CatLevels", "SetCatLevels", "GetCatLevels", 5},
    {missionState, DataListType::missionState, "mState", "MStates", "SetMissionStates",
     "GetMissionStates", 6},
    {missionCount, DataListType::missionCount, "mCount", "MCounts", "SetMissionCounts",
     "GetMissionCounts", 7},
    {dailyState, DataListType::dailyState, "dailyS", "DailyStates", "SetDailyMStates",
     "GetDailyMStates", 8},
    {dailyCount, DataListType::dailyCount, "dailyC", "DailyCounts", "SetDailyMCounts",
     "GetDailyMCounts", 9},
    {mapState, DataListType::mapState, "mapS", "MapStates", "SetMapStates", "GetMapStates", 10},
}};

} // namespace

const ServerListWire* WireOf(ServerCallType type) {
    const int i = static_cast<int>(type);
    // The enum value is the index into kWires, so a row moved out of enum order would hand back
    // another list's names. The range check covers values cast from an integer, such as 12.
    return i >= 0 && i < kServerCallTypeCount ? &kWires[static_cast<size_t>(i)] : nullptr;
}

// Positions do not follow the enum: selectCatLvList has value 1 but position 11, and mapState has
// value 11 but position 10. Hence the search instead of an index.
const ServerListWire* WireAtPosition(int position) {
    for (const ServerListWire& w : kWires)
        if (w.position == position) return &w;
    return nullptr;
}

DataListType ListTypeOf(ServerCallType type) {
    const ServerListWire* w = WireOf(type);
    return w ? w->list : DataListType::none;
}

std::string ListItemName(std::string_view itemKey, size_t index) {
    return std::string(itemKey) + "_" + std::to_string(index);
}

ListDic ListToDic(const std::vector<int>& list, std::string_view itemKey) {
    ListDic dic;
    dic.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        dic.emplace_back(ListItemName(itemKey, i), std::to_string(list[i]));
    return dic;
}

std::string ListDicToJson(const ListDic& dic) {
    // ordered_json keeps the members in list order, as they were built.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A repeated name would overwrite the earlier value; pairs from ListToDic cannot collide,
    // since each name ends in its own index.
    for (const auto& [name, value] : dic)
        object[name] = value;
    return object.dump();
}

} // namespace pawvane

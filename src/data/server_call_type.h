// How each state list travels to the backend: its ServerCallType, item key, event names and its
// position in the full download, plus the list encoding both ends share.
//
// A list goes as an object with one member per entry, in index order: "<itemKey>_<index>" holding
// the entry as decimal text. [3, 0, -1] with item key "catS" is {"catS_0":"3","catS_1":"0",
// "catS_2":"-1"}. The pairs are kept in list order here; the backend client writes them as JSON.
#pragma once

#include "profile_enums.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pawvane {

// One state list, for the single-list exchanges. Each is its DataListType minus one.
enum class ServerCallType {
    selectCatList = 0,
    selectCatLvList = 1,
    selectCatSlotList = 2,
    haveKeyList = 3,
    catState = 4,
    catPiece = 5,
    catLevel = 6,
    missionState = 7,
    missionCount = 8,
    dailyState = 9,
    dailyCount = 10,
    mapState = 11,
};
inline constexpr int kServerCallTypeCount = 12;

struct ServerListWire {
    ServerCallType type;
    DataListType list;
    const char* itemKey;   // member names are "<itemKey>_<index>"
    const char* attribute; // the attribute carrying the list in set events and get replies
    const char* setEvent;  // single-list set event
    const char* getEvent;  // single-list get event
    int position;          // entry of the list in the full download's "SData"
};

// The wire names of a kind; nullptr for a value outside the enumeration.
const ServerListWire* WireOf(ServerCallType type);
// The list at a position of "SData" (0..11); nullptr for any other position.
const ServerListWire* WireAtPosition(int position);
DataListType ListTypeOf(ServerCallType type);

// The member name of a list's entry: "<itemKey>_<index>".
std::string ListItemName(std::string_view itemKey, size_t index);

// Member name to decimal text, in list order.
using ListDic = std::vector<std::pair<std::string, std::string>>;
ListDic ListToDic(const std::vector<int>& list, std::string_view itemKey);
// The JSON text of an encoded list ("{}" for an empty one).
std::string ListDicToJson(const ListDic& dic);

} // namespace pawvane

// Random bytes into every table parser of the player data and into the cloud-save list merge.
// Nothing may crash, hang or reach undefined behaviour, whatever a damaged table or a hostile
// reply holds.
#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "data/mission_data_manager.h"
#include "data/package_item_manager.h"
#include "online/server_list_merge.h"
#include "platform/log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

using namespace pawvane;

namespace {

void Tables(std::string_view text) {
    (void)DataManager::ParseLevelTable(text);
    CatDataManager cats;
    cats.LoadTables(text, text);
    for (const CatData& c : cats.CatDataList) {
        (void)cats.getCatNextLevelData(c.CIdx);
        (void)cats.isCatGradeMaxLevel(c.CIdx, c.cGrade);
    }
    MissionDataManager missions;
    missions.LoadTable(text);
    (void)missions.MissionTarget(MissionType::Cumulative, 13);
    BoxDataManager boxes;
    boxes.LoadTable(text);
    for (const std::vector<BoxData>* list :
         {&boxes.FreeBoxDatas, &boxes.BronzeBoxDatas, &boxes.SilverBoxDatas, &boxes.GoldBoxDatas})
        for (int64_t r : {int64_t{0}, int64_t{1}, int64_t{1} << 40, int64_t{-1}})
            (void)BoxDataManager::PickIndexByWeight(*list, r);
    PackageItemManager packages;
    packages.LoadTable(text);
}

void Merge(std::string_view text, uint8_t shape) {
    UserStateLists lists;
    ListMergeContext context;
    context.myLevel = shape % 21;
    context.catCount = shape % 17;
    context.missionCount = shape % 5;
    context.dailyCount = shape % 3;
    if (shape & 0x80) {
        // A profile already loaded: some lists complete, some short.
        lists.selectCatArr = {0, 1, 0, -1};
        lists.CatStateArr.assign(static_cast<size_t>(context.catCount), 3);
        lists.CatLevels.assign(13, 1);
        lists.mapStateArr = {1, 0};
    }
    ServerListMerge merge(lists, context);
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    merge.MergeAll(parsed); // the bytes as a whole reply
    for (int p = -1; p <= 12; ++p)
        merge.MergePosition(p, parsed); // as one items object
    // The bytes as the JSON text inside each position of "SData".
    nlohmann::json sdata = nlohmann::json::array();
    for (int p = 0; p < 13; ++p)
        sdata.push_back(std::string(text));
    merge.MergeAll(nlohmann::json{{"SData", sdata}});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        SetLogLevel(LogLevel::Off);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Tables(text);
    Merge(text, size > 0 ? data[0] : 0);
    return 0;
}

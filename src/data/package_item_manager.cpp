/*
 * Turns the package table into a list of bundles, draws one of them as the current package and
 * grants its items once per draw. Awake fills packageList; the draw stores only an id in
 * DataManager, and getCurPackageItem searches the list for that id again. The grant depends on
 * that search and on the taken flag, which the draw clears and the grant sets.
 */
#include "package_item_manager.h"

#include "data_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "scene_object_checks.h"
#include "table_asset.h"

#include <algorithm>

namespace pawvane {

void PackageItemManager::Awake() {
    if (IsOnDuplicateHub(*this)) return;
    LoadTable(LoadTableAsset(engine(), myData, "PackageData"));
}

packageItem PackageItemManager::getChangePackageData(const TableRow& sData) {
    packageItem p;
    p.pId = sData.Int(0);
    p.pTitle = std::string(sData.Text(1));
    p.pPrice = sData.Double(2);
    p.pValue = sData.Int(3);
    p.pType = sData.Int(4);
    p.ppId = sData.Int(13);
    // Items sit in columns 5..12; a count beyond four would read the product number as an item.
    const int items = std::clamp(p.pType, 0, kMaxItems);
    for (int k = 0; k < items; ++k) {
        // Id and count alternate, so the third item (k = 2) has its id in column 9 and its count
        // in column 10.
        const size_t id = 5 + 2 * static_cast<size_t>(k);
        p.pItemDatas.push_back({sData.Int(id), sData.Int(id + 1)});
    }
    return p;
}

void PackageItemManager::LoadTable(std::string_view text) {
    packageList.clear();
    for (const TableRow& row : SplitTable(text))
        packageList.push_back(getChangePackageData(row));
}

// The result points into packageList, so a later LoadTable leaves it dangling.
const packageItem* PackageItemManager::getCurPackageItem() {
    DataManager* dm = DataManager::instance;
    if (!dm) return nullptr;
    const int id = dm->curPackageItemID();
    if (id < 0) return nullptr;
    for (const packageItem& p : packageList)
        if (p.pId == id) return &p;
    return nullptr;
}

void PackageItemManager::SelectCurPackageItemId() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    dm->setCurPackageItemBuy(false);
    const int count = static_cast<int>(packageList.size());
    // The upper bound is exclusive: five packages give Range(1, 6), an id from 1 to 5. The pIds in
    // the table must run from 1 without gaps, or the draw can name a package that
    // getCurPackageItem does not find.
    dm->curPackageItemID(engine().random.Range(1, count + 1));
    if (dm->IsNetworkReachable()) dm->SetUserDataToServer();
}

bool PackageItemManager::GrantCurPackage() {
    DataManager* dm = DataManager::instance;
    const packageItem* p = getCurPackageItem();
    if (!dm || !p) {
        PV_LOG_WARN("no package of the day to grant");
        return false;
    }
    // The shop hides the button once taken; refusing here too keeps a second grant impossible.
    if (dm->getCurPackageItemBuy()) return false;
    // Set before the items go out, so code that runs during the grants already sees the package as
    // taken.
    dm->setCurPackageItemBuy(true);
    for (const pItemData& item : p->pItemDatas)
        dm->GrantRewardItem(item.ItemID, item.ItemCount);
    if (dm->IsNetworkReachable()) {
        dm->SetUserDataToServer();
        dm->SetUserDataListToServer(ServerCallType::haveKeyList);
    }
    dm->setAnalyticsEvent("UserBuyPackage_" + std::to_string(p->pId), "");
    return true;
}

} // namespace pawvane

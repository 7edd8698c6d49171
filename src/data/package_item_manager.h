// PackageItemManager: the package table ("PackageData"), the draw of the package of the day and
// its grant. Which package is current and whether it was taken today are profile values of
// DataManager (curPackageItemID, the "PackageBuy_" flag).
#pragma once

#include "package_item.h"
#include "platform/component.h"
#include "table_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class PackageItemManager : public Component {
public:
    static constexpr int kMaxItems = 4;

    // Scene-set: the package table; when unset, the resource "PackageData" is read.
    std::optional<std::string> myData;
    std::vector<packageItem> packageList; // in table order

    // The package whose pId is curPackageItemID, or nullptr (also for an id below 0).
    const packageItem* getCurPackageItem();
    // A new package of the day: the taken flag cleared, an id drawn uniformly from 1 to the
    // number of packages, the profile pushed when online.
    void SelectCurPackageItemId();
    static packageItem getChangePackageData(const TableRow& sData);

    // ---- our own -------------------------------------------------------------------------------
    void LoadTable(std::string_view text);
    // The shop's package button, once confirmed: marks the package taken, grants its items in
    // order, pushes the profile and keys when online, logs "UserBuyPackage_<pId>". False,
    // granting nothing, when there is no current package or it was taken already.
    bool GrantCurPackage();

protected:
    void Awake() override;
};

} // namespace pawvane

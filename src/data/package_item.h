// One row of the package table "PackageData": a bundle of up to four items, the package of the
// day being one of them.
#pragma once

#include <string>
#include <vector>

namespace pawvane {

struct pItemData {
    int ItemID = 0; // a RewardItemType
    int ItemCount = 0;
};

struct packageItem {
    int pId = 0;        // 1 to the number of packages
    int ppId = 0;       // product number, for the shop
    std::string pTitle; // localization key of the title
    double pPrice = 0;
    int pValue = 0; // shown in the package's value text
    int pType = 0;  // number of items, 0 to 4
    std::vector<pItemData> pItemDatas;
};

} // namespace pawvane

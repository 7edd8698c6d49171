/*
 * Keeps the inventory's cards and curSelectCat in step. InitCatList has to run first, because the
 * other methods find their card by the cData it hands out or by the isSelected flag.
 */
#include "cat_info_view.h"

#include "data/cat_data_manager.h"
#include "lobby/cat_storage_slot.h"

namespace pawvane {

void CatInfoView::InitCatList() {
    const CatDataManager* cats = CatDataManager::instance;
    if (!cats) return;
    for (size_t i = 0; i < CatInvenList.size(); ++i) {
        CatStorageSlot* slot = CatInvenList[i];
        if (!slot) continue;
        if (i < cats->CatDataList.size()) slot->cData = cats->CatDataList[i];
        slot->isSelected = i == 0;
        slot->SetData();
    }
    if (!cats->CatDataList.empty()) curSelectCat = cats->CatDataList.front();
}

void CatInfoView::CatDataUpdate(int cid) {
    for (CatStorageSlot* slot : CatInvenList)
        if (slot && slot->cData.CIdx == cid) slot->SetData();
}

void CatInfoView::Select(int cIdx) {
    for (CatStorageSlot* slot : CatInvenList) {
        if (!slot) continue;
        slot->isSelected = slot->cData.CIdx == cIdx;
        // If no card holds cIdx, all marks are cleared but curSelectCat keeps the earlier cat.
        if (slot->isSelected) curSelectCat = slot->cData;
        slot->setSelectState();
    }
}

void CatInfoView::UpgradeCurrent() {
    // Going through the card applies its own ownership rule, so an inventory cat that is not owned
    // opens no popup.
    for (CatStorageSlot* slot : CatInvenList)
        if (slot && slot->isSelected) slot->CatSlotBtnClick();
}

} // namespace pawvane

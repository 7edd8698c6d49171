/*
 * Refills and reorders the cat cards each time the popup opens. Closing sets CatSlotIdx to -1,
 * which CatInfoPupControl::SetParentPup reads as a sign not to make this list the open popup
 * again.
 */
#include "cat_list_pup_control.h"

#include "data/cat_data_manager.h"
#include "lobby/cat_storage_slot.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/grid.h"

namespace pawvane {

void CatListPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    setData();
}

void CatListPupControl::ClosePupTPTS() {
    PopupBase::ClosePupTPTS();
    CatSlotIdx = -1;
}

void CatListPupControl::setData() {
    const CatDataManager* cats = CatDataManager::instance;
    if (!cats || !catGrid) return;
    std::vector<CatStorageSlot*> owned, locked;
    for (size_t i = 0; i < myCatSlotList.size(); ++i) {
        CatStorageSlot* slot = myCatSlotList[i];
        if (!slot) continue;
        if (i < cats->CatDataList.size()) slot->cData = cats->CatDataList[i];
        // This refreshes isEnable and so must come before the split below; cat 0 therefore sorts
        // with the locked cards during the tutorial.
        slot->SetData();
        (slot->isEnable ? owned : locked).push_back(slot);
        // Cards leave the grid first so that adding them back sets the child order: with cats 0
        // and 2 owned out of four, it becomes 0, 2, 1, 3.
        if (disableTF) slot->transform().SetParent(disableTF);
    }
    // The grid lays out in child order: the owned cats first, then the others, each group in
    // catalogue order.
    for (const auto* group : {&owned, &locked})
        for (CatStorageSlot* slot : *group) {
            slot->transform().SetParent(&catGrid->transform());
            slot->transform().localScale = {1, 1, 1};
        }
    catGrid->Reposition();
}

} // namespace pawvane

// CatListPupControl: the cat list popup, opened from a relay-slot button to fill that slot
// (CatSlotIdx, -1 while closed). It lists every cat of the catalogue, the owned ones first and
// then the others, each group in catalogue order; a card opens the cat info popup, whose equip
// button places the cat.
#pragma once

#include "shell/popup_base.h"

#include <vector>

namespace pawvane {

class CatStorageSlot;
class Grid;
class Transform;

class CatListPupControl : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    std::vector<CatStorageSlot*> myCatSlotList; // one per catalogue row
    Grid* catGrid = nullptr;                    // lays the cards out in child order
    Transform* disableTF = nullptr;             // holds the cards of cats not owned meanwhile

    int CatSlotIdx = -1;

    void CallPupTPTS() override;
    void ClosePupTPTS() override;
    void setData();
};

} // namespace pawvane

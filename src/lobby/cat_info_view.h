// CatInfoView: the lobby's cat inventory, one card per cat of the catalogue in table order. A tap
// on a card makes that cat the current one; the view's upgrade button opens the current cat's
// info card to level it up.
#pragma once

#include "data/cat_data.h"
#include "platform/component.h"

#include <vector>

namespace pawvane {

class CatStorageSlot;

class CatInfoView : public Component {
public:
    std::vector<CatStorageSlot*> CatInvenList; // scene-set, one per catalogue row

    CatData curSelectCat;

    // Gives slot i catalogue row i, cat 0 the current one, and fills every card.
    void InitCatList();
    // Refills the card of cat cid (after a level-up).
    void CatDataUpdate(int cid);
    // Marks cat cIdx the current one.
    void Select(int cIdx);
    // The upgrade button: the current cat's card button.
    void UpgradeCurrent();
};

} // namespace pawvane

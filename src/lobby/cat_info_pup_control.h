// CatInfoPupControl: one cat's card with its health, speed and the experience its next level
// gives, and either the level-up (opened from the inventory) or the equip button (opened from
// the cat list popup). Level-up applies CatDataManager's rule, which refuses and changes nothing
// without the gold or the pieces; equip places the cat in the relay slot being filled
// (UIManager::SetCharSelect). Closing a card opened from the cat list hands the back key to the
// list again 0.1 s later.
#pragma once

#include "data/cat_data.h"
#include "lobby/cat_enums.h"
#include "shell/popup_base.h"

#include <array>

namespace pawvane {

class CatListPupControl;
class CatStorageSlot;
class CustomUILocalize;
class GameObject;
class Label;

class CatInfoPupControl : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    CatListPupControl* myParent = nullptr;
    std::array<Label*, 3> CatDatas{}; // health, speed, experience
    // Button sets: [0] level-up, [1] level-up not possible, [2] equip.
    std::array<GameObject*, 3> CatBtnOBJSet{};
    GameObject* xpOBJ = nullptr;
    CustomUILocalize* CatTitle = nullptr; // the cat's name
    CatStorageSlot* CatSlot = nullptr;    // the card, of type Info
    Label* CatUpgradePrice = nullptr;

    static constexpr float kParentDelay = 0.1f;
    static constexpr int kLevelUpEffect = 15;

    CatData curSelectCat;
    int cUpgradePrice = 0;
    CatInfoState cPupStat = CatInfoState::Inven;

    // Opens the card of cat cIdx.
    void SetData(int cIdx);
    void ClosePupTPTS() override;
    void SetParentPup();
    // Closes the parent cat list (the lobby tutorial does, after its pick).
    void TutoClosePup();
    void resetBtnState();
    void ClickUpgrade();
    void selectCatEquip();

private:
    void Fill();
};

} // namespace pawvane

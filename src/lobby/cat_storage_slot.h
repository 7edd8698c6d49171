// CatStorageSlot: one cat's card, the widget the lobby's cat screens are built from: in the cat
// list popup (Equip: placing a cat in a relay slot), in the inventory (Inven) and as the card of
// the cat info popup (Info). It shows the cat's picture, level, grade colours and, while the cat
// is not owned (or is cat 0 during the lobby tutorial), its lock marks; the inventory and info
// cards also show the pieces toward the next level and its price.
//
// Taps: the card of an owned cat opens the cat info popup (Equip: to place it) or makes it the
// inventory's current cat (Inven); the card's button opens the info popup even for a cat not
// owned in the cat list, and for an owned one in the inventory.
#pragma once

#include "data/cat_data.h"
#include "lobby/cat_enums.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/ui_event_handler.h"

#include <vector>

namespace pawvane {

class Button;
class CustomUILocalize;
class GameObject;
class Label;
class ProgressBar;
class Sprite;

class CatStorageSlot : public Component, public UIEventHandler {
public:
    // ---- scene-set -------------------------------------------------------------------------
    Sprite* CatImg = nullptr;
    CustomUILocalize* LevelTxt = nullptr; // "Lv." with the level as AddDataInt
    Sprite* CatBg = nullptr;
    Label* catUpgradeCost = nullptr;
    Sprite* SelectImg = nullptr;
    ProgressBar* catPieceBar = nullptr;
    Label* catPieceData = nullptr;
    // Element 0 for a cat not owned, element g for an owned cat of grade g.
    std::vector<Color> catGradeTopColors;
    std::vector<Color> CatGradeBottomColors;
    Button* catBtn = nullptr;
    std::vector<Sprite*> LockImgs;
    GameObject* LevelUpObj = nullptr;
    CatSlotType MyType = CatSlotType::Equip;

    CatData cData;
    bool isSelected = false;
    bool isEnable = false;

    // Fills the card from cData and the profile.
    void SetData();
    void InitData();
    void IsCatSlotLock();
    void setSelectState();
    // The card.
    void OnClick() override;
    // The card's button.
    void CatSlotBtnClick();

private:
    void ShowPieces();
};

} // namespace pawvane

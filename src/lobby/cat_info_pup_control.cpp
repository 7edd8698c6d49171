/*
 * Opens a cat's card, fills it from the level data and the profile, and carries out a level-up or
 * an equip for that cat. SetData copies the cat's row into curSelectCat, and Fill, ClickUpgrade
 * and selectCatEquip all work from that copy. cPupStat chooses between the equip button and the
 * level-up buttons, so it has to be set before SetData. It also decides whether closing hands the
 * open-popup role back to the parent list.
 */
#include "cat_info_pup_control.h"

#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "lobby/cat_list_pup_control.h"
#include "lobby/cat_storage_slot.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/label.h"
#include "shell/custom_ui_localize.h"
#include "shell/sound_manager.h"

#include <cmath>
#include <cstdio>

namespace pawvane {

void CatInfoPupControl::SetData(int cIdx) {
    const CatDataManager* cats = CatDataManager::instance;
    const CatData* cat = cats ? cats->FindCat(cIdx) : nullptr;
    // An unknown cat leaves the popup unopened and curSelectCat unchanged. Past this point
    // CatDataManager::instance is known to exist, which Fill relies on.
    if (!cat) return;
    CallPupTPTS();
    curSelectCat = *cat;
    Fill();
}

void CatInfoPupControl::Fill() {
    const CatDataManager& cats = *CatDataManager::instance;
    DataManager* dm = DataManager::instance;
    const int cIdx = curSelectCat.CIdx;
    if (CatSlot) {
        CatSlot->cData = curSelectCat;
        CatSlot->SetData();
    }
    const CatLevelData* now = cats.getCatLevelData(cIdx);
    const CatLevelData* next = cats.getCatNextLevelData(cIdx);
    // Everything is hidden first, so a refill only has to show what applies now. An inventory card
    // with no next level ends up with no button set at all.
    resetBtnState();
    auto show = [](GameObject* o) {
        if (o) o->SetActive(true);
    };
    if (cPupStat == CatInfoState::Select) {
        show(CatBtnOBJSet[2]);
    } else if (next && dm) {
        cUpgradePrice = next->cLVUPPrice;
        if (CatUpgradePrice)
            CatUpgradePrice->text = engine().localization().FormatNumber(cUpgradePrice);
        // Equality is enough on both sides: for a price of 500 and 20 pieces, 500 gold with 20
        // pieces shows set 0, while 499 gold shows set 1.
        const bool able =
            dm->MyGold() >= cUpgradePrice &&
            dm->getUserStateListData(DataListType::catPiece, cIdx) >= next->cLVUPPieceCount;
        show(CatBtnOBJSet[able ? 0 : 1]);
        if (able) show(xpOBJ);
    }
    char speed[32];
    // %g drops trailing zeros, so a speed of 3.0 reads "3m/s" and 2.5 reads "2.5m/s".
    std::snprintf(speed, sizeof speed, "%gm/s", now ? now->CSpeed : 0.0);
    if (CatDatas[0]) CatDatas[0]->text = std::to_string(now ? now->CatHp : 0);
    if (CatDatas[1]) CatDatas[1]->text = speed;
    if (CatDatas[2])
        CatDatas[2]->text =
            next ? "XP" + engine().localization().FormatNumber(next->cLVUPEXP) : std::string("-");
    if (CatTitle) {
        CatTitle->key = curSelectCat.CatName;
        CatTitle->OnLocalize();
    }
}

void CatInfoPupControl::resetBtnState() {
    for (GameObject* set : CatBtnOBJSet)
        if (set) set->SetActive(false);
    if (xpOBJ) xpOBJ->SetActive(false);
}

void CatInfoPupControl::ClosePupTPTS() {
    PopupBase::ClosePupTPTS();
    if (cPupStat == CatInfoState::Select)
        Invoke("SetParentPup", kParentDelay, [this] { SetParentPup(); });
}

void CatInfoPupControl::SetParentPup() {
    // A direct call also removes the pending timer, so the hand-over does not happen twice.
    CancelInvoke("SetParentPup");
    // A list closed meanwhile (the lobby tutorial closes it on equip) is not the open popup.
    if (myParent && myParent->CatSlotIdx >= 0) SetOpenPopup(myParent);
}

void CatInfoPupControl::TutoClosePup() {
    if (myParent) myParent->ClosePupTPTS();
}

void CatInfoPupControl::ClickUpgrade() {
    CatDataManager* cats = CatDataManager::instance;
    DataManager* dm = DataManager::instance;
    UIManager::ButtonSound();
    if (!cats || !dm || !cats->LevelUp(curSelectCat.CIdx)) return;
    if (SoundManager* s = SoundManager::instance) s->ChangeEffects(kLevelUpEffect);
    // The level, next price and available buttons can all differ after a level-up, so the whole
    // card is filled again. A refused level-up has already returned above.
    Fill();
    if (UIManager* ui = UIManager::instance) {
        ui->setUserExpData();
        ui->setGoldData();
        ui->catUpgradeSlotSetData(curSelectCat.CIdx);
        ui->CheckUpgradeCat();
    }
    // Without a network only these two calls are skipped; the level-up and the refreshed screens
    // stand.
    if (dm->IsNetworkReachable()) {
        dm->SetCatData();
        dm->SetUserDataToServer();
    }
}

void CatInfoPupControl::selectCatEquip() {
    if (UIManager* ui = UIManager::instance) ui->SetCharSelect(curSelectCat.CIdx);
    ClosePupTPTS();
}

} // namespace pawvane

/*
 * Fills a cat's card from cData and the player's profile, and routes taps on the card and its
 * button. SetData is the full refresh: pieces first, then InitData for the picture, level, colours
 * and ownership, and the tutorial's restriction last. isEnable carries the ownership result to the
 * lock marks, the tap handlers and the cat list's sorting. cData and MyType must be set before
 * SetData, since each step reads them.
 */
#include "cat_storage_slot.h"

#include "data/cat_data_manager.h"
#include "data/cat_enums.h"
#include "data/data_manager.h"
#include "lobby/cat_select_btn.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

#include <algorithm>

namespace pawvane {

namespace {

Color At(const std::vector<Color>& colors, int index) {
    if (colors.empty()) return {1, 1, 1, 1};
    // The index is used as it is, without subtracting 1, because element 0 belongs to cats not
    // owned. With four colours, grade 5 is clamped to element 3.
    return colors[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(colors.size()) - 1))];
}

} // namespace

void CatStorageSlot::SetData() {
    if (MyType == CatSlotType::Inven && SelectImg) SelectImg->gameObject().SetActive(isSelected);
    if (MyType != CatSlotType::Equip) ShowPieces();
    InitData();
    const UIManager* ui = UIManager::instance;
    // InitData sets isEnable and enables the button, so this override has to follow it. The
    // background keeps the colours InitData has already chosen.
    if (ui && ui->isTutoPlay && cData.CIdx == 0) {
        // The tutorial's player must pick another cat.
        isEnable = false;
        IsCatSlotLock();
        if (catBtn) catBtn->SetIsEnabled(false);
    }
}

void CatStorageSlot::ShowPieces() {
    const CatDataManager* cats = CatDataManager::instance;
    const DataManager* dm = DataManager::instance;
    const CatLevelData* next = cats ? cats->getCatNextLevelData(cData.CIdx) : nullptr;
    // A cat at its grade's cap keeps what its last filling showed.
    if (!next || !dm) return;
    const int held = dm->getUserStateListData(DataListType::catPiece, cData.CIdx);
    const int need = next->cLVUPPieceCount;
    // Holding 15 of 20 pieces gives 0.75, and 30 of 20 is capped at 1. A need of 0 counts as full,
    // which also avoids a division by zero.
    const float fill = need > 0 ? std::min(1.0f, static_cast<float>(held) / need) : 1.0f;
    if (catPieceBar) catPieceBar->SetValue(fill);
    // This mark looks at the pieces alone; gold is not checked here.
    if (LevelUpObj) LevelUpObj->SetActive(fill >= 1);
    if (catPieceData) catPieceData->text = std::to_string(held) + "/" + std::to_string(need);
    if (MyType == CatSlotType::Inven && catUpgradeCost)
        catUpgradeCost->text = engine().localization().FormatNumber(next->cLVUPPrice);
}

void CatStorageSlot::InitData() {
    const DataManager* dm = DataManager::instance;
    if (CatImg) CatImg->spriteName = CatSelectBtn::CatSpriteName(cData.CIdx);
    if (LevelTxt) {
        LevelTxt->AddDataInt =
            CatDataManager::instance ? CatDataManager::instance->CurrentLevel(cData.CIdx) : 1;
        LevelTxt->OnLocalize();
    }
    // With no DataManager the cat counts as not owned, so the card shows its lock marks and the
    // colours of element 0.
    isEnable = dm && dm->getUserStateListData(DataListType::catState, cData.CIdx) !=
                         static_cast<int>(CatState::none);
    const int look = isEnable ? cData.cGrade : 0;
    if (CatBg) CatBg->SetGradient(At(catGradeTopColors, look), At(CatGradeBottomColors, look));
    if (catBtn) catBtn->SetIsEnabled(true);
    IsCatSlotLock();
}

void CatStorageSlot::IsCatSlotLock() {
    for (Sprite* lock : LockImgs)
        if (lock) lock->gameObject().SetActive(!isEnable);
}

void CatStorageSlot::setSelectState() {
    // Only the mark changes, which lets CatInfoView::Select move the selection without refilling
    // every card.
    if (SelectImg) SelectImg->gameObject().SetActive(isSelected);
}

void CatStorageSlot::OnClick() {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    UIManager::ButtonSound();
    switch (MyType) {
    case CatSlotType::Inven:
        SoundManager::Tap(kButtonTap);
        // Ownership is not tested for an inventory tap, unlike the Equip case below.
        ui->SelectInvenCat(cData.CIdx);
        break;
    case CatSlotType::Equip:
        if (isEnable) ui->CallCatInfoPup(CatInfoState::Select, cData.CIdx);
        break;
    case CatSlotType::Info:
        break;
    }
}

void CatStorageSlot::CatSlotBtnClick() {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    SoundManager::Tap(kButtonTap);
    // An Info card gets as far as the tap sound and opens nothing, being itself part of the popup.
    if (MyType == CatSlotType::Equip || (MyType == CatSlotType::Inven && isEnable))
        ui->CallCatInfoPup(
            MyType == CatSlotType::Equip ? CatInfoState::Select : CatInfoState::Inven, cData.CIdx);
}

} // namespace pawvane

/*
 * Fills the shop page: the offers, the package reset time, and the current package with its item
 * slots. setData does this in one pass, giving each ChargeBtn its numbers by index, hiding the
 * package slots, and then showing one slot for each package item that has room. curPackage is null
 * when there is no package to offer, and the slots then stay hidden. The language listener is
 * started and stopped with the view.
 */
#include "charge_view.h"

#include "data/data_manager.h"
#include "data/day_check_manager.h"
#include "data/package_item_manager.h"
#include "lobby/charge_btn.h"
#include "lobby/package_item_slot.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "shell/custom_ui_localize.h"

#include <algorithm>

namespace pawvane {

namespace {

// The package type selects the layout: type 3 uses threeSlotXPos. Any type outside 2 to 4 gives
// null, and the slots then stay at the four-slot places resetPackageData gave them.
const std::vector<Vector3>* PlacesFor(const ChargeView& v, int pType) {
    switch (pType) {
    case 2:
        return &v.twoSlotXPos;
    case 3:
        return &v.threeSlotXPos;
    case 4:
        return &v.fourSlotXPos;
    default:
        return nullptr;
    }
}

void PlaceAt(PackageItemSlot& slot, const std::vector<Vector3>* places, size_t i) {
    // A slot beyond the end of the place list keeps its current position.
    if (places && i < places->size()) slot.transform().localPosition = (*places)[i];
}

} // namespace

void ChargeView::setData() {
    if (chargescrollview) chargescrollview->ResetPosition();
    for (size_t i = 0; i < chargeBtnArr.size(); ++i) {
        ChargeBtn* b = chargeBtnArr[i];
        if (!b) continue;
        // Both lists run parallel to the buttons; a button past the end of either keeps the value
        // it already had.
        if (i < priceDatas.size()) b->priceData = priceDatas[i];
        if (i < chargeDatas.size()) b->chargeData = chargeDatas[i];
        b->setData();
    }
    ShowResetTime();

    DataManager* dm = DataManager::instance;
    curPackage = dm && dm->packageManager ? dm->packageManager->getCurPackageItem() : nullptr;
    // The slots are cleared before filling, so going from a package of four items to one of two
    // leaves only slots 0 and 1 visible.
    resetPackageData();
    if (curPackage) {
        if (PackageTitle) {
            PackageTitle->key = curPackage->pTitle;
            PackageTitle->OnLocalize();
        }
        if (PackageValueTxt) {
            PackageValueTxt->AddCenterData = curPackage->pValue;
            PackageValueTxt->OnLocalize();
        }
        const std::vector<Vector3>* places = PlacesFor(*this, curPackage->pType);
        // Items beyond the available slots are not shown: five items with four slots fill four.
        const size_t n = std::min(curPackage->pItemDatas.size(), pItemSlotArr.size());
        for (size_t k = 0; k < n; ++k) {
            PackageItemSlot& slot = *pItemSlotArr[k];
            slot.gameObject().SetActive(true);
            PlaceAt(slot, places, k);
            slot.curItemData = curPackage->pItemDatas[k];
            slot.SetData();
        }
    }
    if (UIManager* ui = UIManager::instance) ui->CheckPackageBtnEable();
}

void ChargeView::resetPackageData() {
    for (size_t i = 0; i < pItemSlotArr.size(); ++i) {
        if (!pItemSlotArr[i]) continue;
        PlaceAt(*pItemSlotArr[i], &fourSlotXPos, i);
        pItemSlotArr[i]->gameObject().SetActive(false);
    }
}

void ChargeView::CallViewRewardads() {
    UIManager* ui = UIManager::instance;
    const DataManager* dm = DataManager::instance;
    if (!ui || !dm) return;
    UIManager::ButtonSound();
    // Readiness is asked at the moment of the tap, so the dialog matches the current state of the
    // video.
    ui->CallCommonPup(dm->CanShowRewardedVideo() ? CommonPupType::adsview_1
                                                 : CommonPupType::adsnotready);
}

void ChargeView::OnEnable() {
    language_.Listen(engine().localization());
}

void ChargeView::OnDisable() {
    language_.Stop();
}

void ChargeView::ShowResetTime() {
    const DataManager* dm = DataManager::instance;
    // The text is written once per call and does not count down by itself. If the label, the
    // DataManager or its dayCheck is absent, nothing changes.
    if (PackageResetTime && dm && dm->dayCheck)
        PackageResetTime->text = dm->dayCheck->PackageResetTime();
}

} // namespace pawvane

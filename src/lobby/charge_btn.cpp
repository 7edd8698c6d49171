/*
 * Shows one shop offer and turns a tap on it into the matching dialog; no payment is made here.
 * DialogFor compares the price with the balance in the offer's own currency, and its answer
 * decides which numbers OnClick passes on.
 */
#include "charge_btn.h"

#include "data/data_manager.h"
#include "lobby/common_pup_control.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/label.h"

#include <cmath>

namespace pawvane {

void ChargeBtn::setData() {
    const Localization& loc = engine().localization();
    switch (myType) {
    case ChargeType::Gold:
        if (chargeTxt) chargeTxt->text = loc.FormatNumber(chargeData);
        break;
    case ChargeType::Key:
        if (chargeTxt) {
            chargeTxt->text = 'x';
            chargeTxt->text += std::to_string(chargeData);
        }
        break;
    // An unknown type returns early, leaving the price label unchanged as well as the amount.
    default:
        return;
    }
    if (priceTxt) priceTxt->text = loc.FormatNumber(std::llround(priceData));
}

CommonPupType ChargeBtn::DialogFor(int gold, int jewels) const {
    const int balance = PaysJewels() ? jewels : gold;
    if (priceData > balance)
        return PaysJewels() ? CommonPupType::jewelnotenough : CommonPupType::goldnotenough;
    if (myType == ChargeType::Gold) return CommonPupType::buygold_1;
    // This needs the three key dialogs to be consecutive in the enum, in myIdx order: myIdx 2
    // gives the value two after buykey_bronze_1.
    return static_cast<CommonPupType>(static_cast<int>(CommonPupType::buykey_bronze_1) + myIdx);
}

void ChargeBtn::OnClick() {
    UIManager* ui = UIManager::instance;
    const DataManager* dm = DataManager::instance;
    if (!ui || !dm) return;
    UIManager::ButtonSound();
    const CommonPupType type = DialogFor(dm->MyGold(), dm->MyJewel());
    // Rounded the same way as the label in setData, so both show one number: 299.6 becomes 300 in
    // each.
    const int price = static_cast<int>(std::llround(priceData));
    if (type == CommonPupType::buygold_1)
        ui->CallCommonPup(type, chargeData, price);
    else if (CommonPupControl::AsksYesNo(type))
        ui->CallCommonPup(type, price);
    else
        ui->CallCommonPup(type);
}

} // namespace pawvane

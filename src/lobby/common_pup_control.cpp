/*
 * Everything here runs off curType, which must be set before CallPupTPTS because the text and
 * buttons are chosen there once. Yes closes the dialog and then acts on the type, passing on the
 * two stored numbers where an action needs them. The No handler also settles a finished video's
 * reward before it resets the type and numbers.
 */
#include "common_pup_control.h"

#include "data/ads_link.h"
#include "data/data_manager.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "shell/custom_ui_localize.h"

namespace pawvane {

// A new question type has to be listed here, or it gets only the single button and its Yes action
// cannot be reached.
bool CommonPupControl::AsksYesNo(CommonPupType type) {
    switch (type) {
    case CommonPupType::gamequit:
    case CommonPupType::buykey_bronze_1:
    case CommonPupType::buykey_silver_1:
    case CommonPupType::buykey_gold_1:
    case CommonPupType::buygold_1:
    case CommonPupType::adsview_1:
        return true;
    default:
        return false;
    }
}

void CommonPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    // Runs before the key and buttons are chosen, because it hides all three buttons and would
    // undo that choice.
    resetBtn();
    const int type = static_cast<int>(curType);
    if (ContentsTxt) {
        // A type of none (-1) or one past the table keeps the previous key and logs a warning.
        if (type >= 0 && static_cast<size_t>(type) < localKeys.size())
            ContentsTxt->key = localKeys[static_cast<size_t>(type)];
        else
            PV_LOG_WARN("CommonPupControl: no text for type %d", type);
    }
    const bool question = AsksYesNo(curType);
    if (BtnObjs[0]) BtnObjs[0]->SetActive(question);
    if (BtnObjs[1]) BtnObjs[1]->SetActive(question);
    if (BtnObjs[2]) BtnObjs[2]->SetActive(!question);
    if (ContentsTxt) ContentsTxt->OnLocalize();
}

void CommonPupControl::resetBtn() {
    if (ContentsTxt) {
        ContentsTxt->AddCenterData = -1;
        ContentsTxt->AddDataInt = -1;
        ContentsTxt->isDouble = false;
    }
    for (GameObject* set : BtnObjs)
        if (set) set->SetActive(false);
}

void CommonPupControl::ClickYesBtn() {
    // A dialog closed by the back key or a tap beside it is declined, though its Yes stays on
    // the screen while it slides away (or under a popup opened over it).
    if (OpenPopup() != this) return;
    ClosePupTPTS();
    UIManager::ButtonSound();
    UIManager* ui = UIManager::instance;
    switch (curType) {
    case CommonPupType::gamequit:
        if (DataManager* dm = DataManager::instance) dm->SaveToServerData();
        engine().Quit();
        break;
    // The arithmetic relies on these three values staying consecutive: silver is 6, so 1 + 6 - 5
    // gives kind 2.
    case CommonPupType::buykey_bronze_1:
    case CommonPupType::buykey_silver_1:
    case CommonPupType::buykey_gold_1:
        // Bronze, silver and gold are key kinds 1, 2 and 3; only the price goes with them.
        if (ui)
            ui->BuyKeyItem(1 + static_cast<int>(curType) -
                               static_cast<int>(CommonPupType::buykey_bronze_1),
                           commonData_1);
        break;
    case CommonPupType::buygold_1:
        if (ui) ui->ChargeGoldItem(commonData_1, commonData_2);
        break;
    case CommonPupType::adsview_1:
        if (DataManager* dm = DataManager::instance) {
            // Set before the video starts, so the reward is already tied to jewels.
            dm->curAdsType = AdsType::jewel;
            dm->ShowRewardedVideo();
        }
        break;
    default:
        break;
    }
}

void CommonPupControl::ClickNoBtn() {
    UIManager::ButtonSound();
    // Must read curType before it is reset below; a second press then finds none and grants
    // nothing.
    if (curType == CommonPupType::adsview_2)
        if (UIManager* ui = UIManager::instance) ui->RewardAdItem();
    curType = CommonPupType::none;
    commonData_1 = commonData_2 = -1;
    ClosePupTPTS();
}

} // namespace pawvane

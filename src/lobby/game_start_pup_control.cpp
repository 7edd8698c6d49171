/*
 * CallPupTPTS fixes the price of this opening in curGold, and GoldBtnClick charges that stored
 * figure without reading the table again. The gold path deducts and starts the run itself, while
 * the video path only marks what the video is for and shows it. Clearing paid_ at each opening
 * lets a later visit pay again.
 */
#include "game_start_pup_control.h"

#include "data/ads_link.h"
#include "data/data_manager.h"
#include "lobby/ui_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "shell/custom_ui_localize.h"

#include <cstdio>

namespace pawvane {

void GameStartPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    paid_ = false;
    const UIManager* ui = UIManager::instance;
    const DataManager* dm = DataManager::instance;
    const int i = ui ? ui->getMapIdx() : 0;
    // A negative index becomes a huge unsigned value, so it fails the same range checks; the cost
    // is then 0 and the bonus 1.
    const auto at = static_cast<size_t>(i);
    if (at >= goldArr.size() || at >= StageNums.size())
        PV_LOG_WARN("GameStartPupControl: no cost or bonus for map %d", i);
    curGold = at < goldArr.size() ? goldArr[at] : 0;
    if (GoldStartData) {
        GoldStartData->AddCenterData = curGold;
        GoldStartData->OnLocalize();
    }
    if (DesText) {
        DesText->AddCenterData = i + 1;
        DesText->OnLocalize();
    }
    if (StageAddScore) {
        char bonus[24];
        // %g drops trailing zeros: 1.5 shows as "x1.5" and 2.0 as "x2".
        std::snprintf(bonus, sizeof bonus, "x%g", at < StageNums.size() ? StageNums[at] : 1.0f);
        StageAddScore->text = bonus;
    }
    if (goldShortObj) goldShortObj->SetActive(!dm || dm->MyGold() < curGold);
    if (adsBtn) adsBtn->SetIsEnabled(dm && dm->isAdsReady());
}

void GameStartPupControl::GoldBtnClick() {
    UIManager* ui = UIManager::instance;
    DataManager* dm = DataManager::instance;
    if (!ui || !dm || paid_ || !ui->MapIsOpen(ui->getMapIdx()) || ui->BoxPending()) return;
    UIManager::ButtonSound();
    if (dm->MyGold() < curGold) {
        ui->CallCommonPup(CommonPupType::goldnotenough);
        return;
    }
    paid_ = true;
    // The argument is a change to the balance, hence the minus sign.
    dm->MyGold(-curGold);
    ui->setGoldData();
    ui->StartInGame();
}

void GameStartPupControl::AdsBtnClick() {
    DataManager* dm = DataManager::instance;
    UIManager* ui = UIManager::instance;
    if (!dm || !ui) return;
    UIManager::ButtonSound();
    if (!dm->isAdsReady()) {
        ui->CallCommonPup(CommonPupType::adsnotready);
        return;
    }
    dm->curAdsType = AdsType::gamestart;
    dm->ShowRewardedVideo();
}

} // namespace pawvane

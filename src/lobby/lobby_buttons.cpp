/*
 * Turns widget clicks into lobby actions. The relay runs its own handler list, while the other two
 * components call the UIManager singleton and do nothing when there is none.
 */
#include "lobby_buttons.h"

#include "data/data_manager.h"
#include "lobby/ui_manager.h"
#include "platform/guarded_call.h"

namespace pawvane {

void BtnClickEvent::OnClick() {
    RunAllGuarded(gameObject(), "tap relay", onClick);
}

void ButtonSelect::OnClick() {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    switch (stateEnum) {
    case UIEnum::Start: {
        UIManager::ButtonSound();
        DataManager* dm = DataManager::instance;
        // Without a DataManager the map is unknown, so the tap takes the popup path.
        if (dm && dm->MapNum() == static_cast<int>(StageSelect::Forest))
            ui->StartInGame();
        else
            ui->GameStartPupCall();
        break;
    }
    case UIEnum::CharSelect:
        ui->SetCharSelect(idx_);
        break;
    default:
        break;
    }
}

void LobbyViewBtn::OnClick() {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    UIManager::ButtonSound();
    switch (vIdx) {
    case kKeysAndBoxes:
        ui->KeySlotInit(false);
        break;
    case kCatStorage:
        ui->resetInvenSelectCatData();
        break;
    case kHome:
        ui->resetFirstCat();
        break;
    case kShop:
        ui->OpenShopView();
        break;
    default:
        break;
    }
    // Runs for every `vIdx`, including one the switch does not know, and comes after the view's
    // preparation so that the camera moves to a view already set up.
    ui->PlayMapCameraTween(vIdx);
}

} // namespace pawvane

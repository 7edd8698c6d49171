/*
 * Closes the popup and records the rating before opening the app's page, which needs a device
 * service.
 */
#include "rate_app_pup_control.h"

#include "data/data_manager.h"
#include "platform/device.h"
#include "platform/engine.h"

namespace pawvane {

void RateAppPupControl::RateYesBtnClick() {
    ClosePupTPTS();
    if (DataManager* dm = DataManager::instance) dm->isGameRate(true);
    if (engine().services().device) engine().device().OpenURL(DataManager::AppURL);
}

} // namespace pawvane

/*
 * Closes the notice on its button and then sends the player to the store page, with an extra path
 * for development runs that also resumes the boot.
 */
#include "update_notice_pup_control.h"

#include "data/data_manager.h"
#include "game_server_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "preloader_manger.h"

namespace pawvane {

void UpdateNoticePupControl::UpdateBtnClick() {
    ClosePupTPTS();
    // Without a device service the click does no more than close the notice.
    if (!engine().services().device) return;
    Device& device = engine().device();
    if (device.IsDevelopmentRun()) {
        if (GameServerManager* server = GameServerManager::OfDataManager()) server->GetUserData();
        PreloaderManger::WithBoot("the preload",
                                  [](PreloaderManger& boot) { boot.ResumeAfterUpdateNotice(); });
    }
    device.OpenURL(DataManager::AppURL);
}

void UpdateNoticePupControl::OnDestroy() {
    // The record may already point at another popup, which must stay registered.
    if (OpenPopup() == this) SetOpenPopup(nullptr);
}

} // namespace pawvane

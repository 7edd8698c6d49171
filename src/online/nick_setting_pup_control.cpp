/*
 * Handles the confirm button of the nickname dialog: an empty name returns early, and otherwise
 * the player's sign-in and network state choose between registering, starting the preload and
 * doing neither, before the dialog closes.
 */
#include "nick_setting_pup_control.h"

#include "game_server_manager.h"
#include "gpgs_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/ui/text_input.h"
#include "preloader_manger.h"
#include "shell/sound_manager.h"

namespace pawvane {

void NickSettingPupControl::SetNickNameAndGameStart() {
    if (SoundManager::instance) SoundManager::instance->TapSound(kButtonTap);
    const std::string nick = NickData ? NickData->value() : std::string();
    if (nick.empty()) return;
    const Device* device = engine().services().device;
    const bool development = device && device->IsDevelopmentRun();
    const bool signedIn = GPGSManager::instance && GPGSManager::instance->isLogin;
    // Without a GPGSManager the player counts as not signed in and registers; without a device, a
    // signed-in player counts as offline.
    if (development || !signedIn) {
        // The account is this device's: its identifier is the user name, the nickname the
        // display name.
        if (GameServerManager* server = GameServerManager::OfDataManager())
            server->RegistaraCall(nick, nick, false);
    } else if (!device || !device->IsNetworkReachable()) {
        PreloaderManger::WithBoot("the preload", [](PreloaderManger& boot) { boot.CallPreLoad(); });
    }
    ClosePupTPTS();
}

} // namespace pawvane

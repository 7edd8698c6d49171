/*
 * Drives the boot from Start, which signs in, opens the nickname dialog or goes straight to
 * CallPreLoad. CallPreLoad starts the Preload coroutine, which fills the bar tick by tick and ends
 * in GoToLobby. Three flags tie the steps together: one preload, one hand-over, and a hold that
 * the update notice can place between them.
 */
#include "preloader_manger.h"

#include "data/data_manager.h"
#include "game_server_manager.h"
#include "gpgs_manager.h"
#include "nick_setting_pup_control.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/texture.h"
#include "update_notice_pup_control.h"

namespace pawvane {

namespace {

constexpr int kKoreanLogo = 0;
constexpr int kGlobalLogo = 1;

void SetShown(Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

} // namespace

void PreloaderManger::Awake() {
    // A controller that is already registered stays in place.
    if (!instance) SetInstance(instance);
}

void PreloaderManger::ShowLoadingText(bool shown) {
    SetShown(LoadingTxt, shown);
}

void PreloaderManger::Start() {
    DataManager* dm = DataManager::instance;
    if (!dm) {
        PV_LOG_ERROR("boot: no data manager in the boot scene");
        return;
    }
    Device* device = engine().services().device;
    const std::string language = dm->myLanguage();
    // Both the device and the profile language must be Korean; any other pair, or no device, shows
    // the global logo.
    const bool korean = device && device->SystemLanguage() == "Korean" && language == "Korean";
    SetShown(logoImgs[static_cast<size_t>(korean ? kKoreanLogo : kGlobalLogo)], true);
    engine().localization().SetLanguage(language);

    GameServerManager* server = GameServerManager::OfDataManager();
    // A development run skips the games-service sign-in: with a name it asks for the server
    // version and starts the preload at once.
    if (device && device->IsDevelopmentRun()) {
        if (dm->MyName().empty()) {
            CallNickPup();
            return;
        }
        if (server) server->GetServerVersion();
        CallPreLoad();
        return;
    }
    ShowLoadingText(true);
    if (device && device->IsNetworkReachable()) {
        if (server && engine().prefs().GetBool("GoogleServiceFail"))
            server->AuthenticationCall(dm->MyUserServerID(), server->AccountPassword());
        if (GPGSManager::instance) {
            GPGSManager::instance->GooglePlayServiceLogin(); // the boot goes on in its reply
            return;
        }
        PV_LOG_ERROR("boot: no games-service manager; booting as without a network");
    }
    // Reached offline or without a games-service manager; a stored name is then enough to go on.
    if (dm->MyName().empty())
        CallNickPup();
    else
        CallPreLoad();
}

void PreloaderManger::CallNickPup() {
    ShowLoadingText(false);
    if (nickPup) nickPup->CallPupTPTS();
}

void PreloaderManger::CallStory() {
    ShowLoadingText(true);
    if (PreStory) PreStory->SetActive(true);
}

void PreloaderManger::CallUpdatePup() {
    // Preload reads this at every tick, so it also stops a preload that is already running.
    heldForUpdate_ = true;
    if (updateNotice) updateNotice->CallPupTPTS();
}

void PreloaderManger::CallPreLoad() {
    ShowLoadingText(false);
    engine().time.timeScale = 1;
    if (PreStory) PreStory->SetActive(false);
    SetShown(preloadBar, true);
    engine().prefs().SetBool("ViewRunStory", true);
    if (preloadStarted_) return; // the bar is filling already: one preload, one hand-over
    preloadStarted_ = true;
    if (GameServerManager* server = GameServerManager::OfDataManager()) server->ServerCount = 1;
    StartCoroutine(Preload());
}

// With ServerCount at 1 and ticks of 0.1 seconds, the first tick fills the bar and the second
// finds it full and leaves the loop, so the full bar stays up for one tick.
Routine PreloaderManger::Preload() {
    while (true) {
        co_await WaitForSeconds(preTime);
        // Checked before the bar's value, so even a full bar does not hand over while held.
        if (heldForUpdate_) continue;
        if (!preloadBar || preloadBar->value() >= 1) break;
        const GameServerManager* server = GameServerManager::OfDataManager();
        preloadBar->SetValue(server ? server->ServerCount : 1);
    }
    GoToLobby();
}

void PreloaderManger::GoToLobby() {
    if (handedOver_) return;
    handedOver_ = true;
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // The local data is loaded before the lobby is requested.
    dm->LocalInitData();
    dm->SetNewScene(SceneEnum::Lobby);
    dm->setAnalyticsEvent("UserLogin", "");
}

} // namespace pawvane

// PreloaderManger: the boot scene's controller. It shows the logo of the player's language, signs
// the player in with the games service and the backend (GPGSManager, GameServerManager), lets the
// backend's version mark and the cloud save have their say, shows the first-run story and, when
// needed, the nickname dialog or the update notice, and finally runs a short loading bar and hands
// over to the lobby.
//
// The boot has no state of its own beyond the hand-over: it is the chain of backend replies, and
// those replies may come in any order, twice (two version checks each fetch the user record), or
// after this scene is gone. So:
//   - the reply handlers reach this controller only through WithBoot, which skips (and logs) what
//     would open a boot dialog or start the preload once the boot scene has been replaced;
//   - a second CallPreLoad shows the same bar and starts no second preload, and GoToLobby hands
//     over once: one LocalInitData, one scene load, one "UserLogin" event;
//   - the update notice holds the hand-over: once it is open the preload goes no further (in a
//     development run its button lets it go on), so a newer version stops the boot there even
//     when the version reply comes after the preload has started;
//   - the preload completes the progress (GameServerManager::ServerCount) when it starts: the
//     offline and development paths come here without the backend reply that would have done so,
//     and the bar would otherwise never fill;
//   - a list download that arrives before the hand-over is merged into the lists as they are and
//     stored (see game_server_manager.h), so LocalInitData here loads it with the rest.
#pragma once

#include "platform/component.h"
#include "platform/log.h"

#include <array>

namespace pawvane {

class Label;
class NickSettingPupControl;
class ProgressBar;
class Texture;
class UpdateNoticePupControl;

class PreloaderManger : public Component {
public:
    static inline PreloaderManger* instance = nullptr;

    // ---- scene-set, in order -----------------------------------------------------------------
    ProgressBar* preloadBar = nullptr; // 0..1; its object hidden until the preload starts
    GameObject* PreStory = nullptr;    // the first-run story; inactive until shown
    NickSettingPupControl* nickPup = nullptr;
    std::array<Texture*, 2> logoImgs{}; // [0] the Korean logo, [1] every other language's
    Label* LoadingTxt = nullptr;        // shown while the boot waits on the network
    UpdateNoticePupControl* updateNotice = nullptr;
    float preTime = 0.1f; // seconds per tick of the preload

    void CallNickPup();
    void CallStory();
    void CallUpdatePup();
    // Ends the story (resetting the time scale its press may have raised) and starts the preload.
    void CallPreLoad();
    void GoToLobby();
    // Lets a preload held by the update notice go on.
    void ResumeAfterUpdateNotice() { heldForUpdate_ = false; }

    bool preloadStarted() const { return preloadStarted_; }
    bool heldForUpdate() const { return heldForUpdate_; }
    bool handedOver() const { return handedOver_; }

    // Runs `call` on the boot controller while the boot scene has one; afterwards logs that
    // `what` was skipped (a reply that came after the hand-over).
    template <class F> static void WithBoot(const char* what, F&& call) {
        if (instance)
            call(*instance);
        else
            PV_LOG_DEBUG("%s skipped: the boot scene is gone", what);
    }

protected:
    void Awake() override;
    // The boot decision, once every object of the scene exists.
    void Start() override;

private:
    Routine Preload();
    void ShowLoadingText(bool shown);

    bool preloadStarted_ = false;
    bool heldForUpdate_ = false;
    bool handedOver_ = false;
};

} // namespace pawvane

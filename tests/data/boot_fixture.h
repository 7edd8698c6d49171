// The data fixture with the games service, for tests of the boot: a scripted backend and games
// service, the fake device, and helpers that tell which screen the boot shows.
#pragma once

#include "data_fixture.h"
#include "online/game_server_manager.h"
#include "online/nick_setting_pup_control.h"
#include "online/preloader_manger.h"
#include "online/update_notice_pup_control.h"
#include "platform/tween/tween_position.h"

#include <nlohmann/json.hpp>

namespace pawvane::testing {

// A reply to "GetServerCheck" with the backend's version mark.
inline EventReply VersionReply(const std::string& mark) {
    return {false, "", {{"Server_Data", {{"ServerVersion", mark}}}}};
}

class BootFixture : public DataFixture {
protected:
    BootFixture() {
        withGamesService = true;
        Restart();
    }

    // A backend that takes every sign-in as the account "user-42" shown as "Kit", answers the
    // version check with our own mark and has no user record.
    void ScriptWillingBackend() {
        const AccountReply account{false, "", "user-42", "Kit"};
        for (const char* kind : {"Register", "Authenticate", "ConnectGamesService"})
            scripted.accountReplies[kind] = account;
        scripted.replies["GetServerCheck"] = VersionReply("v1.0.8");
        scripted.replies["SetServerCheck"] = {false, "", nlohmann::json::object()};
        scripted.replies["GetUserData"] = {false, "", nlohmann::json::object()};
    }
    // A profile that has seen the story (not a first run).
    void StorySeen() { prefs->SetBool("ViewRunStory", true); }
    void KnownPlayer(const std::string& name = "Mimi") {
        prefs->SetString("MyName", name);
        prefs->SetString("MyUserServerID", device.identifier);
    }

    PreloaderManger& boot() const { return *PreloaderManger::instance; }
    GameServerManager& server() const { return *GameServerManager::OfDataManager(); }
    bool InBoot() const { return PreloaderManger::instance != nullptr; }
    bool InLobby() const {
        return engine->activeSceneBuildIndex() == static_cast<int>(SceneEnum::Lobby);
    }
    // A dialog is open once it has slid all the way in, closed once all the way out.
    static bool IsOpen(const PopupBase& popup) { return popup.myTp->tweenFactor() >= 1; }
    static bool IsClosed(const PopupBase& popup) { return popup.myTp->tweenFactor() <= 0; }
    bool NickDialogOpen() const { return InBoot() && IsOpen(*boot().nickPup); }
    bool UpdateNoticeOpen() const { return InBoot() && IsOpen(*boot().updateNotice); }
    bool StoryShown() const { return InBoot() && boot().PreStory->activeSelf(); }
    std::string Secret() const { return prefs->GetString("MyUserSecret"); }
    // Steps `seconds` and returns what the boot asked of the backend: the requests until the
    // lobby fills its screens (0.1 s after it opens), whose day check then sends what it grants.
    std::vector<std::string> BootRequests(double seconds) {
        std::vector<std::string> made;
        int lobbyFrames = 0;
        for (double t = 0; t < seconds; t += kFrameSeconds) {
            StepFrames(1);
            if (InLobby()) ++lobbyFrames;
            if (lobbyFrames <= 3) made = scripted.requests;
        }
        return made;
    }
};

} // namespace pawvane::testing

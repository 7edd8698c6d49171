// GameServerManager's sign-in half: the backend accounts and the version mark, whose replies
// carry the boot sequence on (preloader_manger.h tells the whole path).
#include "account_secret.h"
#include "data/data_manager.h"
#include "game_server_manager.h"
#include "json_scalar.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "preloader_manger.h"

namespace pawvane {

// Registration and sign-in both take the password from here. The account RegistaraCall creates can
// be signed in to later only while this source keeps giving the same value.
std::string GameServerManager::AccountPassword() const {
    return LoadOrCreateAccountSecret(engine().prefs());
}

// With no device service the result is an empty string rather than an error, and RegistaraCall
// passes it on as it is.
std::string GameServerManager::DeviceIdentifier() const {
    return engine().services().device ? engine().device().UniqueIdentifier() : std::string();
}

void GameServerManager::KeepAccount(const std::string* userName, const AccountReply& reply) {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    if (userName) dm->MyUserServerID(*userName);
    dm->MyUserId(reply.userId);
    dm->MyName(reply.displayName);
    // A registration or a password sign-in marks the fifth trial ranking row as the player's.
    if (userName && dm->RankTestDataList.size() > kOwnTrialRankRow)
        dm->RankTestDataList[kOwnTrialRankRow].UserId = reply.userId;
}

// [SECTION] registration and authentication ------------------------------------------------------

void GameServerManager::RegistaraCall(const std::string& uName, const std::string& uId,
                                      bool isGoogleUse) {
    // uId counts only for a games-service player. Otherwise the device identifier names the
    // account, so the MyUserId that SignInAgainOrAskName passes has no effect on the request.
    const std::string identifier = isGoogleUse ? uId : DeviceIdentifier();
    const std::string password = AccountPassword();
    // The sending lambda borrows the arguments and locals by reference, so it may run only during
    // this call. The reply lambda holds its own copy of the identifier because it can run after
    // they are gone.
    Account(
        "registration",
        [&](BackendClient& backend, BackendClient::AccountCallback done) {
            backend.Register(uName, identifier, password, std::move(done));
        },
        [identifier](GameServerManager& self, const AccountReply& reply) {
            if (reply.hasErrors) {
                // Most often the account exists already: it is this install's, so sign in to it.
                PV_LOG_INFO("registration refused (%s): signing in instead", reply.error.c_str());
                // AuthenticationCall takes over the boot from here and calls CallPreStory on
                // success and on failure, so this branch must not call it as well.
                self.AuthenticationCall(identifier, self.AccountPassword());
                return;
            }
            PV_LOG_INFO("backend: registered");
            self.KeepAccount(&identifier, reply);
            // Unlike a sign-in, a registration does not ask for the backend's version mark first.
            // CallPreStory writes ours if "ViewRunStory" is not set.
            self.CallPreStory();
        });
}

void GameServerManager::AuthenticationCall(const std::string& user, const std::string& pass) {
    Account(
        "authentication",
        [&](BackendClient& backend, BackendClient::AccountCallback done) {
            backend.Authenticate(user, pass, std::move(done));
        },
        [user](GameServerManager& self, const AccountReply& reply) {
            if (reply.hasErrors) {
                PV_LOG_WARN("authentication failed: %s", reply.error.c_str());
                // A refused sign-in still moves the boot on. The stored profile stays untouched,
                // since KeepAccount runs only on success.
                self.CallPreStory();
                return;
            }
            PV_LOG_INFO("backend: signed in");
            self.KeepAccount(&user, reply);
            // The version check is started, not waited for: CallPreStory follows at once, and
            // VersionReplied acts whenever its answer comes.
            self.GetServerVersion();
            self.CallPreStory();
        });
}

// [SECTION] the games-service connect -------------------------------------------------------------

void GameServerManager::RegistaerPlayerCall(const std::string& code, const std::string& Name,
                                            std::function<void()> /*successCallback*/,
                                            std::function<void()> /*failCallback*/) {
    // GPGSManager passes an empty code when the service refused to give one. Answering with a
    // made-up error reply sends that case down the same fallback as a connect the backend refused,
    // without a request.
    if (code.empty()) {
        ConnectReplied({true, "no games-service code", {}, {}});
        return;
    }
    Account(
        "games-service connect",
        [&](BackendClient& backend, BackendClient::AccountCallback done) {
            backend.ConnectGamesService(code, Name, /*switchIfPossible=*/true, std::move(done));
        },
        [](GameServerManager& self, const AccountReply& reply) { self.ConnectReplied(reply); });
}

void GameServerManager::ConnectReplied(const AccountReply& reply) {
    const Device* device = engine().services().device;
    const GamesService* games = engine().services().games;
    if (reply.hasErrors) {
        PV_LOG_WARN("games-service connect failed: %s", reply.error.c_str());
        // A development run stops at the warning and registers nothing. A missing device service
        // does not count as one, so the fallback below still applies.
        if (device && device->IsDevelopmentRun()) return;
        // An account of its own under the player id, shown with the player's name.
        if (games) RegistaraCall(games->LocalPlayerUserName(), games->LocalPlayerId(), true);
        return;
    }
    PV_LOG_INFO("backend: the games-service player is signed in");
    // The null test on games has to come before LocalPlayerId is read through it. When any of the
    // three is lacking, the profile keeps its old account.
    if (reply.userId.empty() || !games || games->LocalPlayerId().empty()) return;
    // The connect's reply is the sign-in itself: the linked account has no password, so there is
    // nothing to authenticate with afterwards. It is kept as an authentication's would be, but
    // MyUserServerID keeps naming the account a password signs in to (the fallback when the
    // games service is down).
    KeepAccount(nullptr, reply);
    GetServerVersion();
    CallPreStory();
}

// [SECTION] the story gate and the version mark --------------------------------------------------

void GameServerManager::CallPreStory() {
    ServerCount = 1;
    // Only the presence of the key counts, so even a stored false leads to the preload. On that
    // path the version mark is not written.
    if (engine().prefs().HasKey("ViewRunStory")) {
        PreloaderManger::WithBoot("the preload", [](PreloaderManger& boot) { boot.CallPreLoad(); });
        return;
    }
    SetServerVersion();
    PreloaderManger::WithBoot("the story", [](PreloaderManger& boot) { boot.CallStory(); });
}

void GameServerManager::SetServerVersion() {
    awaitingRecord_ = true; // whatever the reply, the record is fetched
    Send("SetServerCheck", {{"ServerVersion", std::string(DataManager::ServerVersion)}},
         [](GameServerManager& self, const EventReply& reply) {
             if (reply.hasErrors) PV_LOG_WARN("SetServerCheck failed: %s", reply.error.c_str());
             self.GetUserData();
         });
}

void GameServerManager::GetServerVersion() {
    awaitingRecord_ = true; // VersionReplied ends the hold where it fetches no record
    Send("GetServerCheck", {},
         [](GameServerManager& self, const EventReply& reply) { self.VersionReplied(reply); });
}

void GameServerManager::VersionReplied(const EventReply& reply) {
    if (reply.hasErrors) {
        PV_LOG_WARN("GetServerCheck failed: %s", reply.error.c_str());
        EndUploadHold();
        SignInAgainOrAskName();
        return;
    }
    // A missing script data counts as a missing "Server_Data".
    const nlohmann::json& data = reply.scriptData;
    const nlohmann::json* serverData = nullptr;
    if (data.is_object()) {
        const auto it = data.find("Server_Data");
        if (it != data.end() && it->is_object()) serverData = &*it;
    }
    if (!serverData) {
        SetServerVersion();
        return;
    }
    const std::string mark = JsonMember<std::string>(*serverData, "ServerVersion", {});
    if (mark.empty()) {
        PV_LOG_WARN("GetServerCheck: the backend gave no version mark");
        EndUploadHold(); // the boot goes on without the record
        return;
    }
    if (mark == DataManager::ServerVersion) {
        GetUserData();
        return;
    }
    PV_LOG_INFO("backend's version mark %s differs from ours (%s): update notice", mark.c_str(),
                std::string(DataManager::ServerVersion).c_str());
    EndUploadHold();
    engine().prefs().SetString("ServerVersion_", mark);
    PreloaderManger::WithBoot("the update notice",
                              [](PreloaderManger& boot) { boot.CallUpdatePup(); });
}

// The flag ends what could be an endless circle: a failed check registers again, a refused
// registration signs in, and that sign-in asks for the version again, which may fail and return
// here. Nothing in these methods resets it.
void GameServerManager::SignInAgainOrAskName() {
    if (signInRetried_) {
        PV_LOG_INFO("the backend failed again; the boot goes on without it");
        return;
    }
    signInRetried_ = true;
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // A registration sends a display name, so without one the player is asked for it instead of
    // being registered.
    if (dm->MyName().empty()) {
        PreloaderManger::WithBoot("the nickname dialog",
                                  [](PreloaderManger& boot) { boot.CallNickPup(); });
        return;
    }
    RegistaraCall(dm->MyName(), dm->MyUserId(), false);
}

} // namespace pawvane

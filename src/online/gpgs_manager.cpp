#include "gpgs_manager.h"

#include "data/data_manager.h"
#include "data/scene_object_checks.h"
#include "felvara.h"
#include "game_server_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "preloader_manger.h"

namespace pawvane {

namespace {

constexpr double kFullProgress = 100.0;

// Touches nothing of the manager, so the reports can pass it without Guard and it stays valid
// after the manager is gone.
void LogReportFailure(const GamesReply& reply) {
    if (reply.hasErrors) PV_LOG_WARN("games-service report failed: %s", reply.error.c_str());
}

} // namespace

void GPGSManager::Awake() {
    // Both early returns come before either static pointer is set, so a second manager cannot take
    // the place of the living one.
    if (IsOnDuplicateHub(*this)) return;
    if (instance && instance != this) return; // the manager of an earlier boot lives on
    SetInstance(instance);
    GamesServiceLink::instance = this;
    // Our desktop and headless builds stand in for the phone; a development run does not start
    // the service, as the editor does not.
    if (!engine().services().device || !engine().device().IsDevelopmentRun())
        GooglePlayServiceInit();
}

void GPGSManager::OnDestroy() {
    // A duplicate that left Awake early is destroyed too. Without the comparison it would clear
    // the link of the manager still in use.
    if (GamesServiceLink::instance == this) GamesServiceLink::instance = nullptr;
}

template <class Reply>
std::function<void(const Reply&)>
GPGSManager::Guard(std::function<void(GPGSManager&, const Reply&)> onReply) {
    // self_ is the sole owner of the cell and dies with the manager, after which lock() gives null
    // and the reply is dropped. Do not keep a copy of self_ elsewhere: lock() would then succeed
    // and lead to a destroyed object.
    std::weak_ptr<GPGSManager*> weak = self_;
    return [weak, onReply = std::move(onReply)](const Reply& reply) {
        if (const auto self = weak.lock()) onReply(**self, reply);
    };
}

// Asks the service itself, not isLogin, which only remembers how the last sign-in ended. Having no
// service counts as signed out.
bool GPGSManager::authenticated() const {
    return engine().services().games && engine().games().IsSignedIn();
}

void GPGSManager::GooglePlayServiceInit() {
    // Our service client is configured when the app starts; this only says it is the one in use.
    PV_LOG_INFO("games service: %s",
                engine().services().games ? "ready" : "none (every sign-in fails)");
}

void GPGSManager::GooglePlayServiceLogin() {
    if (!engine().services().games) {
        // The missing service is reported as a failed sign-in, so the boot still reaches the
        // nickname dialog or the stored account.
        OnSignIn({{true, "no games service"}, {}, {}});
        return;
    }
    engine().games().SignIn(Guard<GamesSignInReply>(
        [](GPGSManager& self, const GamesSignInReply& reply) { self.OnSignIn(reply); }));
}

void GPGSManager::OnSignIn(const GamesSignInReply& reply) {
    isLogin = !reply.hasErrors;
    GameServerManager* server = GameServerManager::OfDataManager();
    DataManager* dm = DataManager::instance;
    if (!isLogin) {
        PV_LOG_WARN("games-service sign-in failed: %s", reply.error.c_str());
        engine().prefs().SetBool("GoogleServiceFail", true);
        if (!dm || !server) return;
        if (dm->MyName().empty()) {
            PreloaderManger::WithBoot("the nickname dialog",
                                      [](PreloaderManger& boot) { boot.CallNickPup(); });
        } else {
            server->AuthenticationCall(dm->MyUserServerID(), server->AccountPassword());
        }
        return;
    }
    PV_LOG_INFO("games service: signed in");
    // The backend takes a one-time code of the service, never the bare player id, as proof of
    // who the player is.
    engine().games().RequestServerCode(
        Guard<GamesCodeReply>([](GPGSManager& self, const GamesCodeReply& code) {
            if (code.hasErrors) PV_LOG_WARN("games-service code refused: %s", code.error.c_str());
            // Looked up again rather than captured from OnSignIn, because the server manager may
            // have changed or gone by the time the code arrives.
            GameServerManager* s = GameServerManager::OfDataManager();
            if (!s) return;
            // A refused code travels on as an empty string, which RegistaerPlayerCall turns into a
            // failed connect without asking the backend.
            s->RegistaerPlayerCall(code.hasErrors ? std::string() : code.code,
                                   self.engine().games().LocalPlayerUserName(), {}, {});
        }));
}

void GPGSManager::reportAchievement(int aId) {
    if (!authenticated()) return;
    const std::string_view id = Felvara::AchievementOf(aId);
    if (id.empty()) {
        // The service knows no such achievement; a flag under an empty key would mean nothing.
        PV_LOG_WARN("no achievement %d: not reported", aId);
        return;
    }
    // The flag is written before the report is sent and does not depend on its outcome; a failed
    // report is only logged.
    if (DataManager* dm = DataManager::instance) dm->setGoogleAchieve(std::string(id));
    engine().games().ReportAchievementProgress(std::string(id), kFullProgress, LogReportFailure);
}

void GPGSManager::reportLeaderBoard(int score) {
    if (!authenticated()) return;
    engine().games().ReportScore(static_cast<int64_t>(score),
                                 std::string(Felvara::leaderboard_bestscore), LogReportFailure);
}

void GPGSManager::ShowAchievements() {
    if (!authenticated()) {
        PV_LOG_INFO("achievements: not signed in to the games service");
        return;
    }
    engine().games().LoadAchievements(
        Guard<GamesAchievementsReply>([](GPGSManager& self, const GamesAchievementsReply& reply) {
            if (reply.hasErrors) PV_LOG_WARN("achievements: %s", reply.error.c_str());
            // The screen is looked up when the reply arrives, so the lobby may set or clear it
            // while the request is under way. It receives failed replies too and has to check
            // hasErrors itself.
            if (self.achievementsScreen) self.achievementsScreen(reply);
        }));
}

void GPGSManager::ShowLeaderBoard() {
    if (!authenticated()) {
        PV_LOG_INFO("leaderboard: not signed in to the games service");
        return;
    }
    const std::string board(Felvara::leaderboard_bestscore);
    engine().games().LoadTopScores(
        board, kLeaderboardRows,
        Guard<GamesScoresReply>([board](GPGSManager& self, const GamesScoresReply& top) {
            // The player's own entry is the one of the player's id in a list around it; a list of
            // one entry is that entry, or another player's when the player has no score.
            self.engine().games().LoadScoresAroundPlayer(
                board, 1,
                self.Guard<GamesScoresReply>(
                    [board, top](GPGSManager& me, const GamesScoresReply& around) {
                        GamesBoardReply reply;
                        reply.leaderboardId = board;
                        reply.hasErrors = top.hasErrors || around.hasErrors;
                        reply.error = top.hasErrors ? top.error : around.error;
                        reply.top = top.entries;
                        const std::string& id = me.engine().games().LocalPlayerId();
                        for (const GamesScoreEntry& e : around.entries)
                            if (e.playerId == id) reply.mine = e;
                        if (reply.hasErrors) PV_LOG_WARN("leaderboard: %s", reply.error.c_str());
                        if (me.leaderboardScreen) me.leaderboardScreen(reply);
                    }));
        }));
}

} // namespace pawvane

// The boot end to end against our own server, started on loopback as the app starts it: a fresh
// install signs in through the games service and reaches the lobby, and a second start of the
// game signs in to the same account and gets back what the first one saved; without the games
// service, the nickname registers this device's account, which later starts sign in to.
#include "app/online_services.h"
#include "data/data_manager.h"
#include "engine_fixture.h"
#include "online/http_backend_client.h"
#include "online/http_games_service.h"
#include "online/nick_setting_pup_control.h"
#include "online/preloader_manger.h"
#include "platform/preference_store.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/ui_input_system.h"
#include "scenes/scenes.h"
#include "ui_driver.h"

#include <chrono>
#include <thread>

namespace pawvane::testing {
namespace {

class BootOnlineTest : public EngineFixture {
protected:
    ~BootOnlineTest() override { Stop(); }

    // Starts the game over the data folder: the embedded server on its database there, the
    // clients, the engine with the scenes, the boot scene loading. Without the games service its
    // sign-in fails, as on a phone without one.
    void Start(bool withGamesService = true) {
        Stop();
        Relaunch(); // a store of this folder for the games-service identity
        online = std::make_unique<OnlineServices>("", dataDir, *prefs, device);
        backend = &online->backend();
        games = withGamesService ? &online->games() : nullptr;
        Relaunch();
        online->Attach(*engine);
        RegisterScenes(*engine);
        engine->LoadScene(0);
    }
    // The engine goes before the clients it delivers for, and the clients before the server.
    void Stop() {
        if (online && engine) online->Detach(*engine);
        systems.reset();
        engine.reset();
        online.reset();
        backend = nullptr;
        games = nullptr;
    }
    // Frames, at the pace of the network's replies, until `done` or ten seconds of real time.
    template <class F> bool StepUntil(F&& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool InLobby() const {
        return engine->activeSceneBuildIndex() == static_cast<int>(SceneEnum::Lobby);
    }
    // Whether the backend session works: an event that needs one answers without error.
    bool SessionWorks() {
        std::optional<EventReply> reply;
        online->backend().SendEvent("GetUserData", {}, [&](const EventReply& r) { reply = r; });
        EXPECT_TRUE(StepUntil([&] { return reply.has_value(); }));
        return reply && !reply->hasErrors;
    }

    std::unique_ptr<OnlineServices> online;
};

TEST_F(BootOnlineTest, AFreshInstallSignsInAndASecondStartFindsTheSameAccount) {
    Start();
    ASSERT_TRUE(StepUntil([&] { return InLobby(); })) << "the first run, its story included";
    DataManager& first = *DataManager::instance;
    const std::string userId = first.MyUserId();
    EXPECT_EQ(userId.size(), 24u);
    EXPECT_EQ(first.MyName(), prefs->GetString("GamesPlayerName"));
    EXPECT_TRUE(prefs->GetBool("ViewRunStory"));
    EXPECT_FALSE(prefs->GetBool("GoogleServiceFail"));
    EXPECT_TRUE(online->backend().signedIn());
    EXPECT_TRUE(SessionWorks());
    first.MyGold(777);
    first.SetUserDataToServer();
    ASSERT_TRUE(StepUntil([&] { return online->backend().outstanding() == 0; }));

    // The game again, its local gold gone: the same account, and the saved gold comes back.
    Stop();
    Relaunch();
    prefs->SetInt("MyGold", 0);
    Start();
    ASSERT_TRUE(StepUntil([&] { return InLobby(); }));
    ASSERT_TRUE(StepUntil([&] { return prefs->GetInt("MyGold") == 777; }))
        << "the user record of the same account";
    EXPECT_EQ(DataManager::instance->MyUserId(), userId);
    EXPECT_TRUE(SessionWorks());
}

TEST_F(BootOnlineTest, WithoutTheGamesServiceTheNicknameMakesTheDevicesAccount) {
    Start(/*withGamesService=*/false);
    ASSERT_TRUE(StepUntil([] {
        const PreloaderManger* boot = PreloaderManger::instance;
        return boot && boot->nickPup->myTp->tweenFactor() >= 1;
    })) << "no name and no games service: the nickname dialog";
    UIDriver ui(*engine);
    ui.Click(*engine->Find("NickInput"));
    systems->ui.TypeText("Mimi");
    ui.Click(*engine->Find("ConfirmButton"));
    ASSERT_TRUE(StepUntil([] {
        return PreloaderManger::instance && PreloaderManger::instance->PreStory->activeSelf();
    })) << "registered: a first run's story";
    ui.Click(*engine->Find("SkipButton"));
    ASSERT_TRUE(StepUntil([&] { return InLobby(); }));
    EXPECT_EQ(DataManager::instance->MyUserServerID(), device.identifier);
    EXPECT_EQ(DataManager::instance->MyName(), "Mimi");
    const std::string userId = DataManager::instance->MyUserId();
    EXPECT_EQ(userId.size(), 24u);
    EXPECT_TRUE(SessionWorks());

    Stop();
    Start(false); // the failed games service is remembered: the stored account signs in at once
    ASSERT_TRUE(StepUntil([&] { return InLobby(); }));
    EXPECT_EQ(DataManager::instance->MyUserId(), userId);
    EXPECT_TRUE(SessionWorks());
}

} // namespace
} // namespace pawvane::testing

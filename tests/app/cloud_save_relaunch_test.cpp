// Progress across a relaunch, end to end, on one data folder and one server. First two lifetimes
// of the game in this process, each built and closed as the app does (AppServices, Engine::Quit,
// the quit path's sending): the first plays on after its last whole save and quits; the second
// must start with exactly the first one's final lists and gold, whether the quit's save reached
// the server or the server was down at that moment. Then the same with the game's own program,
// process after process, its autoplay bot making the progress.
#include "app/app_services.h"
#include "app/online_services.h"
#include "data/data_manager.h"
#include "embedded_server.h"
#include "journal_check.h"
#include "online/http_backend_client.h"
#include "online/http_games_service.h"
#include "online/preloader_manger.h"
#include "platform/headless_systems.h"
#include "platform/preference_store.h"
#include "run_game.h"
#include "temp_dir.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

using Profile = std::map<std::string, std::vector<int>>;

// Every state list as stored, and the gold.
Profile ReadProfile(const PreferenceStore& store) {
    Profile out;
    for (int t = 1; t <= 12; ++t) {
        const char* key = UserStateLists::StoreKey(static_cast<DataListType>(t));
        out[key] = store.GetIntArray(key);
    }
    out["MyGold"] = {store.GetInt("MyGold")};
    return out;
}

class CloudSaveRelaunchTest : public ::testing::Test {
protected:
    void StartServer() {
        server::ServerSettings settings;
        settings.keepAliveSeconds = 1; // stopping it waits for its idle connections
        server = std::make_unique<server::EmbeddedServer>(serverDb, settings);
    }

    // One lifetime: boots to the lobby (skipping a first start's story), waits until the boot's
    // requests are answered, runs `play`, and quits.
    void Lifetime(const std::function<void(Engine&, DataManager&, OnlineServices&)>& play) {
        AppOptions options;
        options.dataDir = dataDir;
        options.backendUrl = server->url();
        options.seed = 7;
        AppServices app(options);
        Engine& engine = app.engine();
        HeadlessSystems systems(engine);
        OnlineServices& online = *app.online();
        const bool settled = StepUntil(engine, [&] {
            if (PreloaderManger* boot = PreloaderManger::instance)
                if (boot->PreStory->activeSelf()) boot->CallPreLoad();
            return engine.activeSceneBuildIndex() == static_cast<int>(SceneEnum::Lobby) &&
                   online.backend().outstanding() == 0 && online.games().outstanding() == 0;
        });
        ASSERT_TRUE(settled) << "the lobby, with the boot's replies in";
        StepFrames(engine, 30); // replies that started requests of their own
        ASSERT_TRUE(StepUntil(engine, [&] { return online.backend().outstanding() == 0; }));
        play(engine, *DataManager::instance, online);
        engine.Quit();
    }

    static bool StepUntil(Engine& engine, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(engine, 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static void StepFrames(Engine& engine, int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(1.0 / 60);
    }

    // The first lifetime: a whole save as a run's end makes it, then a run's worth of progress
    // (keys, a mission count, gold) that only the quit's save carries.
    void PlayAndQuit(bool serverDownAtQuit) {
        Lifetime([&](Engine& engine, DataManager& dm, OnlineServices& online) {
            dm.setUserStateListData(DataListType::haveKeyList, 1, 1);
            dm.SaveToServerData();
            ASSERT_TRUE(StepUntil(engine, [&] { return online.backend().outstanding() == 0; }));
            ASSERT_FALSE(dm.UnsentLocalChanges()) << "the whole save arrived";
            dm.setUserStateListData(DataListType::haveKeyList, 1, 1);
            dm.setUserStateListData(DataListType::haveKeyList, 2, 1);
            dm.setUserStateListData(DataListType::missionCount, 0, 3);
            dm.MyGold(250);
            if (serverDownAtQuit) server.reset();
        });
        PreferenceStore store(dataDir);
        finalProfile = ReadProfile(store);
        // The Normal key is the first lobby's free key of the day.
        ASSERT_EQ(finalProfile["HaveKeyList"], (std::vector<int>{1, 2, 1, 0}));
        EXPECT_EQ(store.GetBool("UnsentLocalChanges"), serverDownAtQuit);
    }

    TempDir folder;
    std::filesystem::path dataDir = folder / "player";
    std::filesystem::path serverDb = folder / "server.db";
    std::unique_ptr<server::EmbeddedServer> server;
    Profile finalProfile;
};

TEST_F(CloudSaveRelaunchTest, TheNextStartHasTheLastListsWhenTheQuitsSaveArrived) {
    StartServer();
    PlayAndQuit(/*serverDownAtQuit=*/false);
    Lifetime(
        [&](Engine&, DataManager& dm, OnlineServices&) { EXPECT_FALSE(dm.UnsentLocalChanges()); });
    EXPECT_EQ(ReadProfile(PreferenceStore(dataDir)), finalProfile);
}

TEST_F(CloudSaveRelaunchTest, TheNextStartSendsTheLastListsWhenTheServerWasDownAtQuit) {
    StartServer();
    PlayAndQuit(/*serverDownAtQuit=*/true);
    StartServer(); // back, on the same database, holding the whole save before the quit
    Lifetime([&](Engine&, DataManager& dm, OnlineServices&) {
        EXPECT_FALSE(dm.UnsentLocalChanges()) << "the local profile went to the backend";
    });
    EXPECT_EQ(ReadProfile(PreferenceStore(dataDir)), finalProfile);
    // The backend has it now: a third start takes its copy and changes nothing.
    Lifetime([&](Engine&, DataManager&, OnlineServices&) {});
    EXPECT_EQ(ReadProfile(PreferenceStore(dataDir)), finalProfile);
}

// One process of the game on the test's data folder and server (`url`: where it is, or was).
std::string Launch(const std::string& args, const std::string& url,
                   const std::filesystem::path& dataDir) {
    auto [status, out] = RunGame(args + " --data-dir " + dataDir.string() + " --backend " + url);
    EXPECT_EQ(status, 0) << out;
    return out;
}

TEST_F(CloudSaveRelaunchTest, TheNextProcessHasTheLastProcesssLists) {
    StartServer();
    Launch("--autoplay --seed 5", server->url(), dataDir); // the tutorial and a first run
    // A lobby of the day, which hands out what it hands out once a day.
    Launch("--headless --seconds 60", server->url(), dataDir);
    const Profile played = ReadProfile(PreferenceStore(dataDir));
    // The run earned keys, and the lobby after it opened boxes with them: more cats than the
    // tutorial's two, with their pieces.
    const std::vector<int>& cats = played.at("CatStateList");
    ASSERT_GT(cats.size() - static_cast<size_t>(std::count(cats.begin(), cats.end(), 0)), 2u)
        << "the run's keys opened boxes";
    EXPECT_FALSE(PreferenceStore(dataDir).GetBool("UnsentLocalChanges"));
    Launch("--headless --seconds 60", server->url(), dataDir);
    EXPECT_EQ(ReadProfile(PreferenceStore(dataDir)), played);
    EXPECT_EQ(ExpectKeptRunsReplayAsRecorded(dataDir), 2) << "the tutorial and the run";
}

TEST_F(CloudSaveRelaunchTest, TheNextProcessSendsTheListsOfAProcessThatQuitWithTheServerDown) {
    StartServer();
    Launch("--autoplay --seed 5", server->url(), dataDir); // the backend holds this profile
    const Profile first = ReadProfile(PreferenceStore(dataDir));
    const std::string url = server->url();
    server.reset();
    Launch("--autoplay --seed 6", url, dataDir);     // another run, none of it reaching the server
    Launch("--headless --seconds 60", url, dataDir); // and the day's lobby, still offline
    const Profile played = ReadProfile(PreferenceStore(dataDir));
    ASSERT_NE(played, first) << "the second run changed the profile";
    EXPECT_TRUE(PreferenceStore(dataDir).GetBool("UnsentLocalChanges"));

    StartServer(); // back, on the same database, with the first process's profile
    Launch("--headless --seconds 60", server->url(), dataDir);
    EXPECT_EQ(ReadProfile(PreferenceStore(dataDir)), played);
    EXPECT_FALSE(PreferenceStore(dataDir).GetBool("UnsentLocalChanges"));
    // The backend has it now: one more start takes its copy and changes nothing.
    Launch("--headless --seconds 60", server->url(), dataDir);
    EXPECT_EQ(ReadProfile(PreferenceStore(dataDir)), played);
    // The first session's tutorial and run, and the second's run, online or not.
    EXPECT_EQ(ExpectKeptRunsReplayAsRecorded(dataDir), 3);
}

} // namespace
} // namespace pawvane::testing

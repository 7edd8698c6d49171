// One player on two devices, end to end: two data folders, one server. Device A (the game's own
// program, process after process) plays: its autoplay bot levels a cat and claims missions, and
// the game uploads. Device B starts fresh but signed in to the games service as A's player (on a
// phone, the same platform account); it connects to A's backend account through it, and by the
// boot's hand-over to the lobby it must hold A's profile exactly: the user record field by field
// and every state list. (B is watched in this process up to that moment: its first lobby then
// hands out the day's free key and package, as any device's first lobby of a day does.) Then B
// plays, and A, started again, must have B's progress once its lobby is up.
#include "app/app_services.h"
#include "app/online_services.h"
#include "data/data_manager.h"
#include "data/user_state_lists.h"
#include "embedded_server.h"
#include "online/games_local_player.h"
#include "online/http_backend_client.h"
#include "online/preloader_manger.h"
#include "platform/headless_systems.h"
#include "platform/preference_store.h"
#include "run_game.h"
#include "temp_dir.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// The profile as the cloud save carries it: the user record's six numbers and the twelve lists.
struct Profile {
    std::map<std::string, int> record;
    std::map<std::string, std::vector<int>> lists;
    bool operator==(const Profile&) const = default;
};

// The store's keys of the user record ("SetUserData" and "GetUserData"'s six members).
constexpr const char* kRecordKeys[] = {"MyLevel", "MyGold",    "CurLevelExp",
                                       "MyJewel", "MapSelect", "PackageItemID"};

Profile ReadProfile(const PreferenceStore& store) {
    Profile out;
    for (const char* key : kRecordKeys)
        out.record[key] = store.GetInt(key);
    for (int t = 1; t <= 12; ++t) {
        const char* key = UserStateLists::StoreKey(static_cast<DataListType>(t));
        out.lists[key] = store.GetIntArray(key);
    }
    return out;
}

Profile ReadProfile(const std::filesystem::path& dataDir) {
    return ReadProfile(PreferenceStore(dataDir));
}

// Every difference, one per line ("key: wanted vs got"), for a failure message that says what
// did not come across.
std::string Differences(const Profile& want, const Profile& got) {
    std::string out;
    for (const auto& [key, value] : want.record)
        if (got.record.at(key) != value)
            out += key + ": " + std::to_string(value) + " vs " +
                   std::to_string(got.record.at(key)) + "\n";
    for (const auto& [key, list] : want.lists) {
        if (got.lists.at(key) == list) continue;
        out += key + ":";
        for (int v : list)
            out += " " + std::to_string(v);
        out += " vs";
        for (int v : got.lists.at(key))
            out += " " + std::to_string(v);
        out += "\n";
    }
    return out;
}

size_t CountAbove(const std::vector<int>& list, int value) {
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [value](int v) { return v > value; }));
}

class TwoDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        server::ServerSettings settings;
        settings.keepAliveSeconds = 1;
        server = std::make_unique<server::EmbeddedServer>(folder / "server.db", settings);
    }

    std::string Launch(const std::string& args, const std::filesystem::path& dataDir) {
        auto [status, out] =
            RunGame(args + " --data-dir " + dataDir.string() + " --backend " + server->url());
        EXPECT_EQ(status, 0) << out;
        return out;
    }

    // Signs device B in to the games service as A's player: the identity A's install made.
    void SignInAsTheSamePlayer(const std::filesystem::path& from, const std::filesystem::path& to) {
        PreferenceStore a(from);
        PreferenceStore b(to);
        for (std::string_view key : {kGamesPlayerIdKey, kGamesPlayerNameKey, kGamesPlayerSecretKey})
            b.SetString(std::string(key), a.GetString(std::string(key)));
    }

    // A start of the game on `dataDir` in this process, stepped frame by frame until `done`
    // holds: the profile as it stands then.
    Profile StartUntil(const std::filesystem::path& dataDir,
                       const std::function<bool(const Engine&, OnlineServices&)>& done) {
        AppOptions options;
        options.dataDir = dataDir;
        options.backendUrl = server->url();
        options.seed = 3;
        AppServices app(options);
        Engine& engine = app.engine();
        HeadlessSystems systems(engine);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done(engine, *app.online())) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the start did not get there";
                break;
            }
            if (PreloaderManger* boot = PreloaderManger::instance)
                if (boot->PreStory && boot->PreStory->activeSelf()) boot->CallPreLoad();
            engine.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const Profile now = ReadProfile(engine.prefs());
        engine.Quit();
        return now;
    }
    // Up to the boot's hand-over to the lobby (the scene switch asked for, not yet made).
    static bool HandedOver(const Engine& engine, OnlineServices&) {
        return engine.nextSceneBuildIndex() == static_cast<int>(SceneEnum::Lobby);
    }
    // Two seconds into the lobby with every backend reply in.
    static std::function<bool(const Engine&, OnlineServices&)> InTheLobby() {
        return [settled = 0](const Engine& engine, OnlineServices& online) mutable {
            if (engine.activeSceneBuildIndex() == static_cast<int>(SceneEnum::Lobby) &&
                online.backend().outstanding() == 0)
                ++settled;
            return settled > 120;
        };
    }

    TempDir folder;
    std::filesystem::path deviceA = folder / "device-a";
    std::filesystem::path deviceB = folder / "device-b";
    std::unique_ptr<server::EmbeddedServer> server;
};

TEST_F(TwoDevicesTest, ASecondDeviceOfTheSamePlayerRestoresTheProfileAndSharesItsProgress) {
    const std::string first = Launch("--autoplay --seed 5", deviceA); // the tutorial, a run
    Launch("--headless --seconds 30", deviceA); // and the lobby of the day after it
    const Profile played = ReadProfile(deviceA);
    ASSERT_GT(CountAbove(played.lists.at("CatLevelDatas"), 1), 0u) << "a cat was levelled";
    ASSERT_NE(first.find("; missions claimed "), std::string::npos) << first;
    ASSERT_FALSE(PreferenceStore(deviceA).GetBool("UnsentLocalChanges")) << "A uploaded";

    std::filesystem::create_directories(deviceB);
    SignInAsTheSamePlayer(deviceA, deviceB);
    const Profile restored = StartUntil(deviceB, HandedOver);
    EXPECT_EQ(restored, played) << Differences(played, restored);
    EXPECT_EQ(PreferenceStore(deviceB).GetString("MyUserServerID"),
              PreferenceStore(deviceA).GetString("MyUserServerID"))
        << "one backend account";

    Launch("--autoplay --seed 9", deviceB);     // B plays on
    Launch("--headless --seconds 30", deviceB); // and its lobby marks the missions it completed
    const Profile playedOnB = ReadProfile(deviceB);
    ASSERT_NE(playedOnB, played);
    EXPECT_FALSE(PreferenceStore(deviceB).GetBool("UnsentLocalChanges")) << "B uploaded";
    const Profile seenOnA = StartUntil(deviceA, InTheLobby());
    EXPECT_EQ(seenOnA, playedOnB) << Differences(playedOnB, seenOnA);
}

} // namespace
} // namespace pawvane::testing

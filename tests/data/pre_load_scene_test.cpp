// The boot scene: its managers are wired, survive every scene change, and exist once each even
// when the boot scene is entered again.
#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/day_check_manager.h"
#include "data/mission_data_manager.h"
#include "data/package_item_manager.h"
#include "data_fixture.h"
#include "online/game_server_manager.h"

namespace pawvane::testing {
namespace {

class PreLoadSceneTest : public DataFixture {
protected:
    std::vector<GameObject*> Roots() const {
        std::vector<GameObject*> roots;
        if (GameObject* hub = engine->Find("DataManager")) roots.push_back(hub);
        return roots;
    }
};

TEST_F(PreLoadSceneTest, WiresTheManagersAndTheirTuning) {
    Boot();
    ASSERT_NE(DataManager::instance, nullptr);
    ASSERT_NE(CatDataManager::instance, nullptr);
    EXPECT_NE(dm().MissionManager, nullptr);
    EXPECT_NE(dm().dayCheck, nullptr);
    EXPECT_NE(dm().boxManager, nullptr);
    EXPECT_NE(dm().packageManager, nullptr);
    EXPECT_NE(dynamic_cast<GameServerManager*>(dm().GameServer), nullptr);
    EXPECT_EQ(dm().selectCatNum, 4);
    EXPECT_EQ(dm().keyKindCount, 4);
    EXPECT_EQ(dm().mapKindCount, 4);
    EXPECT_EQ(dm().UserMaxLevel, 20);
    EXPECT_EQ(CatDataManager::instance->CatGradeMaxNums, (std::array<int, 3>{10, 15, 20}));
    // The tables are loaded when the managers are created.
    EXPECT_EQ(CatDataManager::instance->CatDataList.size(), 16u);
    EXPECT_EQ(dm().MissionManager->missionList.size(), 19u);
    EXPECT_EQ(dm().boxManager->GoldBoxDatas.size(), 16u);
    EXPECT_EQ(dm().packageManager->packageList.size(), 5u);
    EXPECT_EQ(dm().LevelDataList.size(), 20u);
}

TEST_F(PreLoadSceneTest, ManagersSurviveEverySceneChange) {
    Boot();
    DataManager* hub = DataManager::instance;
    CatDataManager* cats = CatDataManager::instance;
    MissionDataManager* missions = dm().MissionManager;
    GameServerLink* server = dm().GameServer;
    dm().LocalInitData();
    for (SceneEnum scene : {SceneEnum::Lobby, SceneEnum::Main, SceneEnum::Main, SceneEnum::Lobby}) {
        dm().SetNewScene(scene);
        Step();
        EXPECT_EQ(dm().GetCurSceneIDX(), static_cast<int>(scene));
        EXPECT_EQ(DataManager::instance, hub);
        EXPECT_EQ(CatDataManager::instance, cats);
        EXPECT_EQ(dm().MissionManager, missions);
        EXPECT_EQ(dm().GameServer, server);
        EXPECT_EQ(dm().MissionManager->missionList.size(), 19u);
    }
}

TEST_F(PreLoadSceneTest, EnteringTheBootSceneAgainKeepsOneOfEach) {
    Boot();
    DataManager* hub = DataManager::instance;
    CatDataManager* cats = CatDataManager::instance;
    const size_t objects = engine->objectCount();
    dm().MyGold(5);
    dm().SetNewScene(SceneEnum::Lobby);
    Step();
    dm().SetNewScene(SceneEnum::PreLoad);
    Step(2);
    EXPECT_EQ(DataManager::instance, hub);
    EXPECT_EQ(CatDataManager::instance, cats);
    EXPECT_EQ(engine->objectCount(), objects); // the duplicates are gone
    std::vector<DataManager*> hubs;
    std::vector<CatDataManager*> catalogues;
    for (GameObject* root : Roots()) {
        root->GetComponentsInChildren(hubs, true);
        root->GetComponentsInChildren(catalogues, true);
    }
    EXPECT_EQ(hubs.size(), 1u);
    EXPECT_EQ(catalogues.size(), 1u);
    EXPECT_EQ(dm().MyGold(), 5);
    // The surviving hub still works after the duplicate's destruction.
    dm().SetNewScene(SceneEnum::Main);
    Step();
    EXPECT_EQ(DataManager::instance, hub);
}

} // namespace
} // namespace pawvane::testing

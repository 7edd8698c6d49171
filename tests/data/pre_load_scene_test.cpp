// The boot scene: its managers are wired, survive every scene change, and exist once each even
// when the boot scene is entered again.
#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/day_check_manager.h"
#include "data/mission_data_manager.h"
#include "data/package_item_manager.h"
#include "data_fixture.h"
#include "online/game_server_manager.h"
#include "online/gpgs_manager.h"
#include "online/nick_setting_pup_control.h"
#include "online/preload_tip_control.h"
#include "online/preloader_manger.h"
#include "online/story_on_press.h"
#include "online/update_notice_pup_control.h"
#include "platform/camera.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/text_input.h"
#include "platform/ui/texture.h"
#include "platform/ui/ui_root.h"

namespace pawvane::testing {
namespace {

class PreLoadSceneTest : public DataFixture {
protected:
    // Gives the object found under the hub's name, or an empty list when there is none, so callers
    // can loop over the result without a null check.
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
    // GameServer is held through its link type; the cast checks that the real manager stands
    // behind it.
    EXPECT_NE(dynamic_cast<GameServerManager*>(dm().GameServer), nullptr);
    EXPECT_EQ(dm().selectCatNum, 4);
    EXPECT_EQ(dm().keyKindCount, 4);
    EXPECT_EQ(dm().mapKindCount, 4);
    EXPECT_EQ(dm().UserMaxLevel, 20);
    EXPECT_EQ(CatDataManager::instance->CatGradeMaxNums, (std::array<int, 3>{10, 15, 20}));
    // The tables are loaded when the managers are created.
    EXPECT_EQ(CatDataManager::instance->CatDataList.size(), 16u);
    // These sizes are the row counts of the shipped tables, so adding or removing a row means
    // changing the number here as well.
    EXPECT_EQ(dm().MissionManager->missionList.size(), 19u);
    EXPECT_EQ(dm().boxManager->GoldBoxDatas.size(), 16u);
    EXPECT_EQ(dm().packageManager->packageList.size(), 5u);
    EXPECT_EQ(dm().LevelDataList.size(), 20u);
}

TEST_F(PreLoadSceneTest, TheBootScreenIsWiredToItsController) {
    device.networkReachable = false; // no name, no network: the boot waits at the nickname
    Boot();
    EXPECT_NE(GPGSManager::instance, nullptr);
    EXPECT_NE(engine->FindObjectOfType<Camera>(), nullptr);
    const UIRoot* root = engine->FindObjectOfType<UIRoot>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->manualWidth, 720);
    EXPECT_EQ(root->manualHeight, 1280);
    const PreloaderManger* boot = PreloaderManger::instance;
    // Pointers that the next lines follow are checked with ASSERT, which ends the test; EXPECT
    // would carry on and dereference null.
    ASSERT_NE(boot, nullptr);
    ASSERT_NE(boot->preloadBar, nullptr);
    EXPECT_EQ(boot->preloadBar->value(), 0);
    EXPECT_FALSE(boot->preloadBar->gameObject().activeSelf()) << "hidden until the preload";
    ASSERT_NE(boot->PreStory, nullptr);
    EXPECT_FALSE(boot->PreStory->activeSelf());
    EXPECT_GT(boot->PreStory->GetComponent<StoryOnPress>()->speedUp, 1);
    ASSERT_NE(boot->nickPup, nullptr);
    EXPECT_EQ(boot->nickPup->myType, popupEnum::NickSetting);
    ASSERT_NE(boot->nickPup->NickData, nullptr);
    EXPECT_GT(boot->nickPup->NickData->characterLimit, 0);
    ASSERT_NE(boot->updateNotice, nullptr);
    EXPECT_NE(boot->updateNotice->BackBG, nullptr);
    // The order of the two logos is part of the wiring: Korean at 0, global at 1. Swapped entries
    // would fail here.
    EXPECT_EQ(boot->logoImgs[0]->textureName, "Logo_Korean");
    EXPECT_EQ(boot->logoImgs[1]->textureName, "Logo_Global");
    EXPECT_NE(boot->LoadingTxt, nullptr);
    EXPECT_FLOAT_EQ(boot->preTime, 0.1f);
    // One tip shows: an in-run tip outside the lobby.
    const PreloadTipControl* tips = engine->FindObjectOfType<PreloadTipControl>();
    ASSERT_NE(tips, nullptr);
    // Counts the active in-run tips, while the lobby tips must all be hidden, so exactly one tip
    // is visible over both arrays.
    int shown = 0;
    for (const GameObject* tip : tips->IngameTipObjs)
        shown += tip->activeSelf() ? 1 : 0;
    for (const GameObject* tip : tips->LobbyTipObjs)
        EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(shown, 1);
}

TEST_F(PreLoadSceneTest, ManagersSurviveEverySceneChange) {
    Boot();
    // The addresses are taken before the first change and compared after each one. A manager that
    // was destroyed and made anew would fail even if it worked.
    DataManager* hub = DataManager::instance;
    CatDataManager* cats = CatDataManager::instance;
    MissionDataManager* missions = dm().MissionManager;
    GameServerLink* server = dm().GameServer;
    GPGSManager* gpgs = GPGSManager::instance;
    dm().LocalInitData();
    // Main appears twice in a row to cover loading a scene over itself, not only moving between
    // different ones.
    for (SceneEnum scene : {SceneEnum::Lobby, SceneEnum::Main, SceneEnum::Main, SceneEnum::Lobby}) {
        dm().SetNewScene(scene);
        Step();
        EXPECT_EQ(dm().GetCurSceneIDX(), static_cast<int>(scene));
        EXPECT_EQ(DataManager::instance, hub);
        EXPECT_EQ(CatDataManager::instance, cats);
        EXPECT_EQ(dm().MissionManager, missions);
        EXPECT_EQ(dm().GameServer, server);
        EXPECT_EQ(GPGSManager::instance, gpgs);
        // Also catches a table read a second time into the same list, which would leave 38 entries
        // instead of 19.
        EXPECT_EQ(dm().MissionManager->missionList.size(), 19u);
    }
}

TEST_F(PreLoadSceneTest, EnteringTheBootSceneAgainKeepsOneOfEach) {
    Boot();
    DataManager* hub = DataManager::instance;
    CatDataManager* cats = CatDataManager::instance;
    // Taken while the boot scene is active, so the later count, made in the same scene, can be
    // compared with it directly.
    const size_t objects = engine->objectCount();
    // A mark on the first hub: reading 5 again at the end shows that its data was kept and not
    // reset by the second entry.
    dm().MyGold(5);
    dm().SetNewScene(SceneEnum::Lobby);
    Step();
    dm().SetNewScene(SceneEnum::PreLoad);
    // The count below is taken two frames after the request; by then the copies made by entering
    // the scene again have to be gone.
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
    // The instance checks above would pass with an idle second hub next to the first; counting the
    // components rules that out.
    EXPECT_EQ(hubs.size(), 1u);
    EXPECT_EQ(catalogues.size(), 1u);
    EXPECT_EQ(dm().MyGold(), 5);
    // The surviving hub still works after the duplicate's destruction.
    dm().SetNewScene(SceneEnum::Main);
    // A change of scene after the duplicates are gone shows that their destruction did not clear
    // the instance pointer or break the hub.
    Step();
    EXPECT_EQ(DataManager::instance, hub);
}

} // namespace
} // namespace pawvane::testing

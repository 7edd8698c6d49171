/*
 * Drives the game from boot to lobby or run by loading scenes, stepping frames and queueing input.
 * A relaunch makes a new engine, so the scripted backend and the scenes are added to it each time.
 * The helpers reach the game through its singletons, which are dereferenced unchecked: Boot has to
 * come before those using the profile, and a run scene before those touching the track or HUD.
 */
#include "run_fixture.h"

#include "data/ads_link.h"
#include "platform/ui/label.h"
#include "run/ui_label_base.h"
#include "scenes/scenes.h"
#include "track/obstacle_checker.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"
#include "ui_driver.h"

#include <cmath>
#include <stdexcept>

namespace pawvane::testing {

RunFixture::RunFixture() {
    // The base constructor has already launched an engine without a backend. Services are handed
    // over at launch, so this one needs a second launch to take effect.
    backend = &scripted;
    RelaunchGame();
}

void RunFixture::RelaunchGame() {
    Relaunch();
    engine->AddSystem(scripted);
    RegisterScenes(*engine);
}

void RunFixture::Boot(bool tutorialDone, bool lobbyTutorialDone) {
    engine->LoadScene(0);
    StepFrames(1);
    dm().LocalInitData();
    // Passing false leaves the stored flag as it is; it does not clear one set by an earlier boot
    // over the same folder.
    if (tutorialDone) prefs->SetBool("InagmeTuto", true);
    if (lobbyTutorialDone) prefs->SetBool("LobbyTuto", true);
}

void RunFixture::SetRelay(const std::vector<int>& cats) {
    int slot = 0;
    for (int cat : cats)
        dm().setUserStateListData(DataListType::selectCatList, slot++, cat);
    // Unused slots are overwritten with -1, so {3, 7} gives 3, 7, -1, -1 whatever the relay held
    // before.
    for (; slot < 4; ++slot)
        dm().setUserStateListData(DataListType::selectCatList, slot, -1);
}

void RunFixture::RelaunchWithAClip() {
    HouseAdSetup setup;
    setup.clipSeconds = 30;
    UseHouseAds(setup);
    RelaunchGame();
}

void RunFixture::OpenLobbyWithAClip() {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepSeconds(1);
    dm().curAdsType = AdsType::jewel;
    dm().ShowRewardedVideo();
}

bool RunFixture::StartRun(int mapNumber) {
    dm().MapNum(mapNumber);
    dm().SetNewScene(SceneEnum::Main);
    return StepUntil(
        [] { return GameController::instance && GameController::instance->isGameStart; }, 5);
}

void RunFixture::Swipe(Vector2 delta) {
    const Vector2 from{360, 400};
    // Each touch phase gets its own frame, so the game sees them one by one. SwipeLeft goes from x
    // 360 to x 240.
    engine->input.QueueTouchBegin(1, from);
    StepFrames(1);
    engine->input.QueueTouchMove(1, from + delta);
    StepFrames(1);
    engine->input.QueueTouchEnd(1, from + delta);
    StepFrames(1);
}

void RunFixture::Tap(const GameObject& object) {
    UIDriver ui(*engine);
    ui.Click(object);
}

GameObject& RunFixture::Named(std::string_view name) const {
    GameObject* o = engine->Find(name);
    if (!o) throw std::logic_error("no active object named " + std::string(name));
    return *o;
}

void RunFixture::ClearTrack() {
    ObstacleManager& om = *ObstacleManager::instance;
    om.upcnt = 900;
    for (ObstacleCreater* c : om.creater_)
        c->NoneLoad();
}

ObstacleChecker& RunFixture::Place(BlockTypes type, SIDE lane, float ahead) {
    ClearTrack();
    ObstacleChecker* best = nullptr;
    float bestGap = 1e9f;
    for (ObstacleCreater* c : ObstacleManager::instance->creater_) {
        const auto& slots = lane == SIDE::Left    ? c->checkersL
                            : lane == SIDE::Right ? c->checkersR
                                                  : c->checkersC;
        for (ObstacleChecker* slot : slots) {
            // The gap uses the slot's world z, so ahead counts from z 0. With ahead 12, slots at 8
            // and 15 have gaps 4 and 3 and the second wins; on a tie the first found stays.
            const float gap = std::fabs(slot->transform().position().z - ahead);
            if (gap < bestGap) {
                bestGap = gap;
                best = slot;
            }
        }
    }
    if (!best) throw std::logic_error("the track has no slots");
    // The slot's index is one below the enum value: type 1 shows item 0.
    best->SetItemshow(static_cast<int>(type) - 1);
    return *best;
}

std::string RunFixture::LabelText(HUDEnum kind) const {
    for (const UILabelBase* l : hud().labels_)
        if (l && l->hudLabelState_ == kind && l->label_) return l->label_->text;
    return "<no label>";
}

void RunFixture::GiveUp() {
    Tap(Named("PauseButton"));
    StepSeconds(0.5); // the popup slides in, in real time
    Tap(Named("GiveUpButton"));
}

int RunFixture::MissionCount(int mId) const {
    return dm().getUserStateListData(DataListType::missionCount, mId);
}

} // namespace pawvane::testing

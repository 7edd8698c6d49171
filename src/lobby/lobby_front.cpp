/*
 * Drives the lobby's home screen from the profile in DataManager. Start fills the header and picks
 * the map; after that each map change ends in ShowMap, which writes the choice back to the profile
 * and redraws the arrows, texts, lock and start button. StartRun checks the lock once more,
 * records the run and leaves for the run scene.
 */
#include "lobby_front.h"

#include "data/data_manager.h"
#include "data/mission_data_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"
#include "shell/sound_manager.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace pawvane {

namespace {

constexpr std::array<const char*, 4> kMapNameKeys{"Map1", "Map2", "Map3", "Map4"};

} // namespace

void LobbyFront::Awake() {
    if (!instance) instance = this;
}

void LobbyFront::OnDestroy() {
    // Only the registered object clears the pointer, so destroying a second LobbyFront leaves the
    // first one reachable.
    if (instance == this) instance = nullptr;
}

void LobbyFront::Start() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    if (goldLabel) goldLabel->text = engine().localization().FormatNumber(dm->MyGold());
    if (jewelLabel) jewelLabel->text = engine().localization().FormatNumber(dm->MyJewel());
    if (leadCat) {
        // A negative entry counts as cat 0. The remainder keeps the name at two digits: cat 7
        // gives "Sprite_Cat07".
        const int cat = std::max(0, dm->getUserStateListData(DataListType::selectCatList, 0));
        char name[16];
        std::snprintf(name, sizeof name, "Sprite_Cat%02d", cat % 100);
        leadCat->spriteName = name;
    }
    // The profile stores maps as thousands: 3000 becomes index 2, and 0 would become -1 and is
    // raised to 0.
    curMapNum = std::clamp(dm->MapNum() / 1000 - 1, 0, MapCount() - 1);
    if (!MapIsOpen(curMapNum)) curMapNum = 0;
    ShowMap();
    if (SoundManager* s = SoundManager::instance) s->ChangeBGM(kLobbyMusic);
}

void LobbyFront::Update() {
    if (starting_) return;
    const Input& in = engine().input;
    // The keys obey the arrows' visibility as ShowMap left it, so they stop at the same ends as
    // the buttons.
    if (in.GetKeyDown(KeyCode::LeftArrow) && previousArrow && previousArrow->activeSelf())
        PreviousMap();
    if (in.GetKeyDown(KeyCode::RightArrow) && nextArrow && nextArrow->activeSelf()) NextMap();
}

int LobbyFront::MapCount() const {
    const DataManager* dm = DataManager::instance;
    // At least 1, which keeps the upper bound of Start's clamp from falling below its lower bound.
    return dm ? std::max(1, dm->mapKindCount) : 1;
}

bool LobbyFront::MapIsOpen(int index) const {
    const DataManager* dm = DataManager::instance;
    return dm && index >= 0 && index < MapCount() &&
           dm->getUserStateListData(DataListType::mapState, index) == 1;
}

void LobbyFront::PreviousMap() {
    if (SoundManager* s = SoundManager::instance) s->TapSound(0);
    if (curMapNum > 0) --curMapNum;
    ShowMap();
}

void LobbyFront::NextMap() {
    if (SoundManager* s = SoundManager::instance) s->TapSound(0);
    if (curMapNum < MapCount() - 1) ++curMapNum;
    ShowMap();
}

void LobbyFront::ShowMap() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // The reverse of the conversion in Start: index 2 is stored as 3000. This happens for a locked
    // map too, which is why Start has to check the stored map again.
    dm->MapNum((curMapNum + 1) * 1000);
    if (previousArrow) previousArrow->SetActive(curMapNum > 0);
    if (nextArrow) nextArrow->SetActive(curMapNum < MapCount() - 1);
    if (mapName) {
        // The name keys repeat past the fourth map: index 4 would show "Map1" again, while the
        // number beside it would read 5.
        mapName->key = kMapNameKeys.at(static_cast<size_t>(curMapNum) % kMapNameKeys.size());
        mapName->OnLocalize();
    }
    if (mapNumber) {
        mapNumber->AddCenterData = curMapNum + 1;
        mapNumber->OnLocalize();
    }
    const bool open = MapIsOpen(curMapNum);
    if (lockText) {
        lockText->AddCenterData = curMapNum + 1;
        lockText->OnLocalize();
        lockText->gameObject().SetActive(!open);
    }
    if (lockCover) lockCover->SetActive(!open);
    if (startButton) startButton->SetIsEnabled(open);
}

void LobbyFront::StartRun() {
    DataManager* dm = DataManager::instance;
    if (!dm || starting_ || !MapIsOpen(curMapNum)) return;
    // Set before anything is recorded, so a second press cannot count the run twice. It also stops
    // the arrow keys in Update, which keeps the profile's map fixed until the scene changes.
    starting_ = true;
    if (SoundManager* s = SoundManager::instance) s->OffSound();
    // The missions and the play count are updated before the save, so the pushed profile already
    // includes this run.
    if (dm->MissionManager) dm->MissionManager->FeedRunStart();
    dm->GameCount(1);
    if (!dm->isServerEmpty) dm->SaveToServerData();
    dm->SetNewScene(SceneEnum::Main);
}

} // namespace pawvane

#include "lobby_scene.h"

#include "lobby/lobby_front.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "scene_sound.h"
#include "scene_widgets.h"
#include "shell/custom_ui_localize.h"

namespace pawvane {

namespace {

using namespace scene_widgets;

constexpr Color kSkyTop{0.45f, 0.72f, 0.98f, 1};
constexpr Color kMeadow{0.55f, 0.82f, 0.45f, 1};
constexpr Color kHeaderColor{0, 0, 0, 0.35f};
constexpr Color kLockColor{0.1f, 0.1f, 0.15f, 0.7f};
constexpr int kContentDepth = 2;
constexpr Vector2 kStartSize{340, 120};
constexpr Vector2 kPadlockAt{-125, 0};
constexpr float kMapTextWidth = 470; // inside the map board, 520 wide

CustomUILocalize* Localized(const Label& label) {
    return label.gameObject().GetComponent<CustomUILocalize>();
}

void BuildHeader(Engine& e, Transform& root, LobbyFront& front) {
    // The bar is a sibling of what it holds, not their parent: a widget's alpha passes to the
    // widgets under it.
    Transform& header = Object(e, "Header", &root, {0, 590, 0}).transform();
    Picture(e, header, "Bar", {}, {720, 100}, "Sprite_White", kHeaderColor).depth = kContentDepth;
    Picture(e, header, "GoldIcon", {-310, 0}, {56, 56}, "Icon_Gold").depth = kContentDepth + 1;
    front.goldLabel = &Text(e, header, "GoldLabel", {-200, 0}, 36, "0");
    Picture(e, header, "JewelIcon", {60, 0}, {56, 56}, "Icon_Jewel").depth = kContentDepth + 1;
    front.jewelLabel = &Text(e, header, "JewelLabel", {170, 0}, 36, "0");
    front.goldLabel->depth = front.jewelLabel->depth = kContentDepth + 1;
}

void BuildMapChoice(Engine& e, Transform& root, LobbyFront& front) {
    GameObject& map = Object(e, "Map", &root, {0, -150, 0});
    Board(e, map.transform(), {520, 220}, kContentDepth);
    Label& number = KeyText(e, map.transform(), "MapNumber", {0, 60}, 30, "Lobby_StageNum");
    Label& name = KeyText(e, map.transform(), "MapName", {0, 0}, 48, "Map1");
    name.SetSize(kMapTextWidth, 64);
    number.SetSize(kMapTextWidth, 40);
    Label& lock = KeyText(e, map.transform(), "LockText", {0, -70}, 22, "Lobby_MapLock");
    lock.SetSize(kMapTextWidth, 60);
    number.depth = name.depth = lock.depth = kContentDepth + 1;
    front.mapNumber = Localized(number);
    front.mapName = Localized(name);
    front.lockText = Localized(lock);

    Sprite& left =
        ButtonPicture(e, map.transform(), "PreviousMap", {-310, 0}, {90, 90}, "Btn_ArrowLeft");
    left.gameObject().AddComponent<Button>().onClick.push_back([&front] { front.PreviousMap(); });
    Sprite& right =
        ButtonPicture(e, map.transform(), "NextMap", {310, 0}, {90, 90}, "Btn_ArrowRight");
    right.gameObject().AddComponent<Button>().onClick.push_back([&front] { front.NextMap(); });
    left.depth = right.depth = kContentDepth + 1;
    front.previousArrow = &left.gameObject();
    front.nextArrow = &right.gameObject();
}

void BuildStart(Engine& e, Transform& root, LobbyFront& front) {
    front.startButton = &ClickButton(
        e, root, "StartButton", {0, -420}, "Lobby_Start", kContentDepth + 1,
        [&front] { front.StartRun(); }, kStartSize);
    front.startButton->gameObject().AddComponent<DefaultButton>();
    Sprite& lock = Picture(e, front.startButton->transform(), "LockCover", {}, kStartSize,
                           "Sprite_Button", kLockColor);
    lock.type = SpriteType::Sliced;
    lock.depth = kContentDepth + 3;
    // The padlock stands beside the caption, which stays readable under the cover.
    Picture(e, lock.transform(), "Lock", kPadlockAt, {56, 56}, "Sprite_Lock").depth =
        kContentDepth + 4;
    front.lockCover = &lock.gameObject();
}

} // namespace

void BuildLobbyScene(Engine& engine) {
    BuildSoundManager(engine);
    GameObject& uiRoot = Object(engine, "UI Root");
    uiRoot.AddComponent<UIRoot>();
    GameObject& lobby = Object(engine, "Lobby", &uiRoot.transform());
    LobbyFront& front = lobby.AddComponent<LobbyFront>();
    Transform& root = lobby.transform();

    Sheet(engine, root, "Background", kWhite, 0).SetGradient(kSkyTop, kMeadow);
    BuildHeader(engine, root, front);
    Sprite& halo =
        Picture(engine, root, "Halo", {0, 200}, {420, 420}, "Sprite_Circle", {1, 1, 1, 0.35f});
    halo.depth = kContentDepth;
    front.leadCat = &Picture(engine, root, "LeadCat", {0, 200}, {360, 360}, "Sprite_Cat00");
    front.leadCat->depth = kContentDepth + 1;
    BuildMapChoice(engine, root, front);
    BuildStart(engine, root, front);
}

} // namespace pawvane

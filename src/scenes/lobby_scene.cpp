#include "lobby_scene.h"

#include "lobby/lobby_buttons.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/engine.h"
#include "platform/tween/tween_alpha.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_root.h"
#include "scene_sound.h"

#include <array>

namespace pawvane {

namespace {

using namespace scene_widgets;
using namespace lobby_scene;

constexpr Color kSkyTop{0.45f, 0.72f, 0.98f, 1};
constexpr Color kMeadow{0.55f, 0.82f, 0.45f, 1};
constexpr Color kTabBarColor{0, 0, 0, 0.35f};
constexpr Color kTabOnColor{1, 1, 1, 0.45f};
// The views stand side by side, one screen apart; the camera slides the row.
constexpr float kViewSpacing = kScreenW;
constexpr float kCameraSeconds = 0.35f;
constexpr float kTabsY = -580;
constexpr Vector2 kTabSize{230, 110};
constexpr float kTabSpacing = 240;
constexpr int kTabGroup = 1;
constexpr Vector2 kBadgeAt{90, 38};
constexpr float kBadgeSize = 40;

struct TabInfo {
    const char* name;
    const char* key;
    int view;
};
constexpr std::array<TabInfo, 3> kTabs{{
    {"HomeTab", "Lobby_Home", LobbyViewBtn::kHome},
    {"CatsTab", "Lobby_Cats", LobbyViewBtn::kCatStorage},
    {"KeysTab", "Lobby_Keys", LobbyViewBtn::kKeysAndBoxes},
}};

// The picture of each tab, by view.
constexpr std::array<const char*, 3> kTabIcons{"Icon_Home", "Icon_Paw", "Icon_Key"};
constexpr float kTabIconSize = 52;

} // namespace

void lobby_scene::Badge(Engine& e, Transform& parent, UIManager& ui, int index, Vector2 at) {
    Sprite& dot = Picture(e, parent, "Badge", at, {kBadgeSize, kBadgeSize}, "Sprite_Badge", kWhite,
                          kBarDepth + 3);
    Label& n = Text(e, dot.transform(), "Count", {}, 26, "N");
    n.SetSize(kBadgeSize, kBadgeSize);
    n.depth = kBarDepth + 4;
    dot.gameObject().SetActive(false);
    ui.newObjectSets[static_cast<size_t>(index)] = &dot.gameObject();
    ui.newCountData[static_cast<size_t>(index)] = &n;
}

namespace {

Toggle& Tab(Engine& e, Transform& bar, const TabInfo& info, float x) {
    Sprite& face = ButtonPicture(e, bar, info.name, {x, 0}, kTabSize, "Sprite_Button");
    face.type = SpriteType::Sliced;
    face.color = kButtonColor;
    face.depth = kBarDepth + 1;
    Toggle& tab = face.gameObject().AddComponent<Toggle>();
    tab.group = kTabGroup;
    tab.startsActive = info.view == LobbyViewBtn::kHome;
    Sprite& on = Picture(e, face.transform(), "On", {}, kTabSize, "Sprite_Button", kTabOnColor,
                         kBarDepth + 2);
    on.type = SpriteType::Sliced;
    tab.activeSprite = &on;
    face.gameObject().AddComponent<LobbyViewBtn>().vIdx = info.view;
    // The tab's picture on the left, its caption beside it.
    Picture(e, face.transform(), "Icon", {-kTabSize.x / 2 + 12 + kTabIconSize / 2, 0},
            {kTabIconSize, kTabIconSize}, kTabIcons.at(static_cast<size_t>(info.view)), kWhite,
            kBarDepth + 3);
    Label& caption =
        KeyText(e, face.transform(), "Caption", {kTabIconSize / 2 + 4, 0}, 34, info.key);
    caption.SetSize(kTabSize.x - kTabIconSize - 40, 60);
    caption.depth = kBarDepth + 3;
    return tab;
}

void BuildTabs(Engine& e, Transform& root, UIManager& ui) {
    Transform& bar = Object(e, "Tabs", &root, {0, kTabsY, 0}).transform();
    Picture(e, bar, "Bar", {}, {kScreenW, 130}, "Sprite_White", kTabBarColor, kBarDepth);
    for (size_t i = 0; i < kTabs.size(); ++i) {
        Toggle& tab = Tab(e, bar, kTabs[i], kTabSpacing * (static_cast<float>(i) - 1));
        if (kTabs[i].view == LobbyViewBtn::kHome) ui.HomeBtn = &tab;
        if (kTabs[i].view == LobbyViewBtn::kCatStorage) {
            Badge(e, tab.transform(), ui, UIManager::kNewCatBadge, kBadgeAt);
            Badge(e, tab.transform(), ui, UIManager::kUpgradeBadge, {-kBadgeAt.x, kBadgeAt.y});
        }
        if (kTabs[i].view == LobbyViewBtn::kKeysAndBoxes)
            Badge(e, tab.transform(), ui, UIManager::kKeyBadge, kBadgeAt);
    }
}

// A view that the next screens fill: its title on a board.
void PlaceholderView(Engine& e, Transform& view, const char* key) {
    Board(e, view, {640, 760}, kContentDepth);
    KeyText(e, view, "Title", {0, 320}, 44, key).depth = kContentDepth + 1;
}

void BuildViews(Engine& e, Transform& root, UIManager& ui) {
    GameObject& views = Object(e, "Views", &root);
    ui.CameraTP = &HeldTween<TweenPosition>(views, {}, {}, kCameraSeconds);
    const std::array<const char*, 3> names{"HomeView", "CatStorageView", "KeyBoxView"};
    for (size_t i = 0; i < names.size(); ++i) {
        const float x = kViewSpacing * static_cast<float>(i);
        Transform& view = Object(e, names[i], &views.transform(), {x, 0, 0}).transform();
        ui.LobbyCameraPos.push_back({-x, 0, 0});
        if (i == LobbyViewBtn::kHome) BuildHomeView(e, view, ui);
        if (i == LobbyViewBtn::kCatStorage) BuildCatStorageView(e, view, ui);
        if (i == LobbyViewBtn::kKeysAndBoxes) PlaceholderView(e, view, "Lobby_Keys");
    }
}

void BuildCover(Engine& e, Transform& root, UIManager& ui) {
    Sprite& cover = Sheet(e, root, "LoadingCover", kDark, kCoverDepth);
    auto& fade = HeldTween<TweenAlpha>(cover.gameObject(), 1, 0);
    fade.SetTweenFactor(1); // clear until the run is on its way
    ui.preloaderA = &fade;
}

} // namespace

void BuildLobbyScene(Engine& engine) {
    BuildSoundManager(engine);
    GameObject& uiRoot = Object(engine, "UI Root");
    uiRoot.AddComponent<UIRoot>();
    GameObject& lobby = Object(engine, "Lobby", &uiRoot.transform());
    UIManager& ui = lobby.AddComponent<UIManager>();
    Transform& root = lobby.transform();

    Sheet(engine, root, "Background", kWhite, 0).SetGradient(kSkyTop, kMeadow);
    BuildViews(engine, root, ui);
    BuildHeader(engine, root, ui);
    BuildTabs(engine, root, ui);
    BuildTutorial(engine, root, ui);
    BuildPopups(engine, root, ui);
    BuildCover(engine, root, ui);
}

} // namespace pawvane

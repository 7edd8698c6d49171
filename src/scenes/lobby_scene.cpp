/*
 * Builds the lobby's object tree under a single UIManager, which is the meeting point of the
 * builders: each part is given a reference to it and stores there the pointers the lobby later
 * works with. The views are laid out in a row, and the tabs refer to them by the same indices that
 * order the row. The home view comes first because it brings the stage that the cage of a later
 * view looks up by name. What lies over what is set by depth numbers.
 */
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

constexpr Color kTabBarColor{0, 0, 0, 0.35f};
constexpr Color kTabOnColor{1, 1, 1, 0.45f};
// The views stand side by side, one screen apart; the row follows the lobby camera.
constexpr float kViewSpacing = kScreenW;
constexpr float kTabsY = -580;
constexpr Vector2 kTabSize{230, 110};
// Tabs 230 wide at 240 apart leave gaps of 10.
constexpr float kTabSpacing = 240;
constexpr int kTabGroup = 1;
// Measured from the tab's centre. A badge of 40 reaches 110 of the 115 to the right edge and
// stands 3 over the top edge, 58 against 55.
constexpr Vector2 kBadgeAt{90, 38};
constexpr float kBadgeSize = 40;
constexpr float kCoverLiftSeconds = 0.1f;

// The view is an index used twice: for the picture in kTabIcons and for the view the tab opens. It
// must stay within kTabIcons, whose at() throws beyond the end.
struct TabInfo {
    const char* name;
    const char* key;
    int view;
};
// The order here sets the places from left to right; the view number has no part in that. The shop
// has no tab.
constexpr std::array<TabInfo, 3> kTabs{{
    {"HomeTab", "Lobby_Home", LobbyViewBtn::kHome},
    {"CatsTab", "Lobby_Cats", LobbyViewBtn::kCatStorage},
    {"KeysTab", "Lobby_Keys", LobbyViewBtn::kKeysAndBoxes},
}};

// The picture of each tab, by view.
constexpr std::array<const char*, 3> kTabIcons{"Icon_Home", "Icon_Paw", "Icon_Key"};
constexpr float kTabIconSize = 52;

} // namespace

// Puts a hidden badge on the parent and files its dot and its count label under the same index, so
// the two arrays of UIManager stay in step. The index is not checked here and must fit both.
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

// Depths rise from the face through the highlight to the icon and caption, so the highlight tints
// the button without covering what is on it.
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
    // The icon spans -103 to -51 from the tab's centre. The caption is centred at 30 and 138 wide,
    // so it spans -39 to 99 and clears both the icon and the right edge.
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
        // Gives -240, 0 and 240. The cast comes before the subtraction because 0 - 1 in size_t
        // would wrap.
        Toggle& tab = Tab(e, bar, kTabs[i], kTabSpacing * (static_cast<float>(i) - 1));
        if (kTabs[i].view == LobbyViewBtn::kHome) ui.HomeBtn = &tab;
        if (kTabs[i].view == LobbyViewBtn::kCatStorage) {
            // The two badges sit in opposite upper corners so both can show at once.
            Badge(e, tab.transform(), ui, UIManager::kNewCatBadge, kBadgeAt);
            Badge(e, tab.transform(), ui, UIManager::kUpgradeBadge, {-kBadgeAt.x, kBadgeAt.y});
        }
        if (kTabs[i].view == LobbyViewBtn::kKeysAndBoxes)
            Badge(e, tab.transform(), ui, UIManager::kKeyBadge, kBadgeAt);
    }
}

void BuildViews(Engine& e, Transform& root, UIManager& ui) {
    GameObject& views = Object(e, "Views", &root);
    // The position in this list is the view's index and is compared with the LobbyViewBtn
    // constants below, so the two orders must agree.
    const std::array<const char*, 4> names{"HomeView", "CatStorageView", "KeyBoxView", "ShopView"};
    for (size_t i = 0; i < names.size(); ++i) {
        const float x = kViewSpacing * static_cast<float>(i);
        Transform& view = Object(e, names[i], &views.transform(), {x, 0, 0}).transform();
        // The stage must exist before the keys-and-boxes view is built: the cage finds its stand
        // by name and is left out when it is not there.
        if (i == LobbyViewBtn::kHome) {
            BuildLobbyStage(e, views.transform(), view, ui);
            BuildHomeView(e, view, ui);
            BuildShopTab(e, view, ui);
            BuildRankingEntry(e, view, ui);
            BuildGamesEntries(e, view, ui);
        }
        if (i == LobbyViewBtn::kCatStorage) BuildCatStorageView(e, view, ui);
        if (i == LobbyViewBtn::kKeysAndBoxes) BuildKeyBoxView(e, view, ui);
        if (i == LobbyViewBtn::kShop) BuildShopView(e, view, ui);
    }
}

// The loading cover: the lobby opens under it and it lifts once the lobby has filled its screens
// from the profile (UIManager::kInitDelay), so the empty screens and the first cat's model never
// show; it comes down again as a run is on its way (UIManager::SetPreloader).
void BuildCover(Engine& e, Transform& root, UIManager& ui) {
    Sprite& cover = Sheet(e, root, "LoadingCover", kDark, kCoverDepth);
    auto& fade = cover.gameObject().AddComponent<TweenAlpha>();
    fade.from = 1;
    fade.to = 0;
    fade.delay = UIManager::kInitDelay;
    fade.duration = kCoverLiftSeconds;
    ui.preloaderA = &fade;
}

} // namespace

void BuildLobbyScene(Engine& engine) {
    BuildSoundManager(engine);
    GameObject& uiRoot = Object(engine, "UI Root");
    uiRoot.AddComponent<UIRoot>();
    GameObject& lobby = Object(engine, "Lobby", &uiRoot.transform());
    // Added before any part is built, since the builders write their pointers into it.
    UIManager& ui = lobby.AddComponent<UIManager>();
    Transform& root = lobby.transform();

    BuildViews(engine, root, ui);
    BuildHeader(engine, root, ui);
    BuildTabs(engine, root, ui);
    BuildTutorial(engine, root, ui);
    BuildPopups(engine, root, ui);
    BuildRewardedVideoScreen(engine, root, ui);
    BuildCover(engine, root, ui);
}

} // namespace pawvane

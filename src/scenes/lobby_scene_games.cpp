// The games service's screens in the lobby: the home view's two entries beside the start button
// (achievements on the left, the leaderboard on the right) and the two popups they open, each a
// board with its title over a clipped, scrolling list, a loading text while the service answers,
// and the previous-page, next-page and close buttons under it. The leaderboard keeps the player's
// own entry in a fixed slot below its list.
#include "lobby/achievement_item_slot.h"
#include "lobby/achievement_pup_control.h"
#include "lobby/leaderboard_pup_control.h"
#include "lobby/rank_item_slot.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"

#include <array>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

constexpr Vector3 kPopupAway{0, -kScreenH - 200, 0};

// The entries stand either side of the start button, above the tabs.
constexpr float kEntryX = 280;
constexpr float kEntryY = -395;
constexpr float kEntrySize = 96;
constexpr Vector2 kEntryCaptionAt{0, -66};
constexpr Vector2 kEntryCaptionBox{136, 32};

// A popup: the title, the list, (the leaderboard's own slot,) the three buttons, top to bottom.
constexpr Vector2 kBoardSize{680, 1080};
constexpr float kTitleY = 480;
constexpr float kCountY = 425;
constexpr Vector2 kCountBox{300, 36};
constexpr float kButtonsY = -487;
constexpr Vector2 kButtonSize{196, 76};
constexpr std::array<float, 3> kButtonX{-215, 0, 215}; // previous, next, close
constexpr int kListDepth = kPopupDepth + 2;

// The achievements' list and rows: the picture, the name over the description, the bar with
// its percentage at the bottom.
constexpr Vector2 kAchieveListAt{0, 15};
constexpr Vector2 kAchieveListView{640, 750};
constexpr float kAchievePitch = 150;
constexpr int kAchieveRowsShown = 5;
constexpr Vector2 kAchieveRowSize{620, 140};
constexpr Vector2 kStateAt{-250, 8};
constexpr float kStateSize = 84;
constexpr Vector2 kNameAt{40, 40};
constexpr Vector2 kNameBox{440, 40};
constexpr Vector2 kDesAt{40, 2};
constexpr Vector2 kDesBox{440, 32};
constexpr Vector2 kBarAt{-10, -40};
constexpr Vector2 kBarSize{340, 28};
constexpr Vector2 kPercentAt{230, -40};
constexpr Vector2 kPercentBox{110, 32};

// The leaderboard's list and the player's own slot: the ranking's rows.
constexpr Vector2 kBoardListAt{0, 70};
constexpr Vector2 kBoardListView{640, 740};
constexpr float kRankPitch = 124;
constexpr int kBoardRowsShown = 6;
constexpr float kMySlotY = -375;
constexpr Vector2 kNoScoreBox{600, 80};

constexpr Color kLockedRow{0.3f, 0.34f, 0.46f, 1};
constexpr Color kUnlockedRow{0.3f, 0.45f, 0.78f, 1};
constexpr Color kBarBack{0, 0, 0, 0.45f};
constexpr Color kBarFill{1, 0.78f, 0.25f, 1};
constexpr Color kDesColor{0.85f, 0.88f, 0.95f, 1};

GameObject& BuildAchievementRow(Engine& e, Transform* parent, int d) {
    GameObject& row = Object(e, "AchievementSlot", parent);
    Sprite& plate = RowPlate(row, kAchieveRowSize, kLockedRow, d);
    auto& slot = row.AddComponent<AchievementItemSlot>();
    Transform& t = row.transform();
    slot.rowBG = &plate;
    slot.lockedColor = kLockedRow;
    slot.unlockedColor = kUnlockedRow;
    slot.unlockedSprite = "Btn_Achievements";
    slot.lockedSprite = "Sprite_Lock";
    slot.stateImg =
        &Picture(e, t, "State", kStateAt, {kStateSize, kStateSize}, "Sprite_Lock", kWhite, d + 1);
    slot.nameTxt =
        &RowText(e, t, "Name", kNameAt, kNameBox, 28, kWhite, TextAlignment::Left, d + 1);
    slot.desTxt =
        &RowText(e, t, "Description", kDesAt, kDesBox, 21, kDesColor, TextAlignment::Left, d + 1);
    Sprite& back = Picture(e, t, "Progress", kBarAt, kBarSize, "Sprite_Bar", kBarBack, d + 1);
    back.type = SpriteType::Sliced;
    Sprite& fill = Picture(e, back.transform(), "Fill", {}, kBarSize - Vector2{6, 6}, "Sprite_Bar",
                           kBarFill, d + 2);
    fill.type = SpriteType::Filled;
    ProgressBar& bar = back.gameObject().AddComponent<ProgressBar>();
    bar.foreground = &fill;
    slot.progressBar = &bar;
    slot.percentTxt =
        &RowText(e, t, "Percent", kPercentAt, kPercentBox, 26, kWhite, TextAlignment::Right, d + 1);
    return row;
}

// A popup's frame: board, title, loading text and the three buttons; the caller adds the list.
template <class P>
P& GamesPup(Engine& e, Transform& root, const char* name, popupEnum kind, const char* titleKey,
            const PopupBackdrop& backdrop) {
    auto& pup = Dialog<P>(e, root, name, kind, kPopupDepth, kPopupAway, backdrop);
    Transform& t = pup.transform();
    Board(e, t, kBoardSize, kPopupDepth);
    Label& title = KeyText(e, t, "Title", {0, kTitleY}, 44, titleKey);
    title.SetSize(kBoardSize.x - 80, 60);
    title.depth = kPopupDepth + 1;
    Label& loading = KeyText(e, t, "Loading", {}, 34, "HUD_Loading");
    loading.depth = kPopupDepth + 1;
    loading.gameObject().SetActive(false);
    pup.loadingObj = &loading.gameObject();
    // Named after the popup ("AchievementPupNext"), as both popups have the three.
    const std::string n(name);
    ClickButton(
        e, t, (n + "Previous").c_str(), {kButtonX[0], kButtonsY}, "Games_Previous", kPopupDepth + 1,
        [&pup] { pup.ScrollPage(-1); }, kButtonSize);
    ClickButton(
        e, t, (n + "Next").c_str(), {kButtonX[1], kButtonsY}, "Games_Next", kPopupDepth + 1,
        [&pup] { pup.ScrollPage(1); }, kButtonSize);
    ClickButton(
        e, t, (n + "Close").c_str(), {kButtonX[2], kButtonsY}, "Common_Close", kPopupDepth + 1,
        [&pup] { pup.ClosePupTPTS(); }, kButtonSize);
    return pup;
}

// An entry: a round picture that opens its screen, its caption (the text of `key`) below it.
void GamesEntry(Engine& e, Transform& view, const char* name, float x, const char* sprite,
                const char* key, std::function<void()> open) {
    Sprite& face = ButtonPicture(e, view, name, {x, kEntryY}, {kEntrySize, kEntrySize}, sprite);
    face.depth = kContentDepth + 1;
    face.gameObject().AddComponent<Button>().onClick.push_back(std::move(open));
    Label& caption = KeyText(e, face.transform(), "Caption", kEntryCaptionAt, 24, key);
    caption.SetSize(kEntryCaptionBox.x, kEntryCaptionBox.y);
    caption.depth = kContentDepth + 2;
}

} // namespace

void BuildGamesEntries(Engine& e, Transform& view, UIManager& ui) {
    GamesEntry(e, view, "AchievementsButton", -kEntryX, "Btn_Achievements", "Lobby_Achievements",
               [&ui] { ui.CallAchiveMent(); });
    GamesEntry(e, view, "LeaderboardButton", kEntryX, "Btn_Leaderboard", "Lobby_Leaderboard",
               [&ui] { ui.CallLeaderboard(); });
}

void BuildGamesPups(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    auto& achievements = GamesPup<AchievementPupControl>(
        e, root, "AchievementPup", popupEnum::Achievement, "Achieve_Title", backdrop);
    Transform& a = achievements.transform();
    Label& count =
        TextBox(e, a, "Unlocked", {0, kCountY}, kCountBox, 28, kBarFill, kPopupDepth + 1);
    count.SetOutline(kDark, 2);
    achievements.unlockedTxt = &count;
    achievements.rowsPerPage = kAchieveRowsShown;
    achievements.wrapper =
        &ScrollingList(e, a, kAchieveListAt, kAchieveListView, kAchievePitch, kListDepth,
                       Prefab("AchievementSlot", [](Engine& en, Transform* parent) -> GameObject& {
                           return BuildAchievementRow(en, parent, kListDepth);
                       }));
    ui.AchievementPup = &achievements;

    auto& board = GamesPup<LeaderboardPupControl>(e, root, "LeaderboardPup", popupEnum::Leaderboard,
                                                  "Leader_Title", backdrop);
    Transform& b = board.transform();
    board.rowsPerPage = kBoardRowsShown;
    board.wrapper =
        &ScrollingList(e, b, kBoardListAt, kBoardListView, kRankPitch, kListDepth,
                       Prefab("LeaderSlot", [](Engine& en, Transform* parent) -> GameObject& {
                           return BuildRankRow(en, parent, "LeaderSlot", kListDepth);
                       }));
    GameObject& mine = BuildRankRow(e, &b, "MySlot", kPopupDepth + 1);
    mine.transform().localPosition = {0, kMySlotY, 0};
    board.mySlot = mine.GetComponent<RankItemSlot>();
    Label& none = KeyText(e, b, "NoScore", {0, kMySlotY}, 28, "Leader_NoScore");
    none.SetSize(kNoScoreBox.x, kNoScoreBox.y);
    none.depth = kPopupDepth + 1;
    none.gameObject().SetActive(false);
    board.noScoreObj = &none.gameObject();
    ui.LeaderboardPup = &board;
}

} // namespace pawvane::lobby_scene

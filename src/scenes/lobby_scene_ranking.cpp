// The lobby's ranking screen: the home view's entry and the popup it opens, a board with the
// title over a clipped, scrolling list of ranking rows, the player's own row in a fixed slot
// below the list, and the "my rank" and close buttons.
#include "lobby/rank_item_slot.h"
#include "lobby/rank_list_pup_control.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"

#include <array>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

constexpr Vector3 kPopupAway{0, -kScreenH - 200, 0};

// The entry stands right of the lead cat, under the shop's tab.
constexpr Vector2 kEntryAt{285, 5};
// The gold medal, in its own proportions.
constexpr Vector2 kEntrySize{88, 110};
constexpr Vector2 kEntryCaptionAt{0, -72};
constexpr Vector2 kEntryCaptionBox{150, 34};

// The popup: the title, the list, the player's own row and the two buttons, top to bottom.
constexpr Vector2 kBoardSize{680, 1080};
constexpr float kTitleY = 480;
constexpr Vector2 kListAt{0, 70};
constexpr Vector2 kListView{640, 740};
constexpr float kMySlotY = -375;
constexpr float kButtonsY = -487;
constexpr Vector2 kButtonSize{230, 76};
constexpr float kButtonX = 140;
constexpr int kListDepth = kPopupDepth + 2;
constexpr int kRowsPerPage = 20;

// A row: the rank on the left, the name over the score, the relay's cats on the right.
constexpr float kRowPitch = 124;
constexpr Vector2 kRowSize{620, 116};
constexpr Vector2 kRankAt{-262, 0};
constexpr Vector2 kMedalSize{64, 80};
constexpr Vector2 kRankBox{84, 44};
constexpr Vector2 kNameAt{-86, 22};
constexpr Vector2 kNameBox{236, 38};
constexpr Vector2 kScoreAt{-86, -24};
constexpr Vector2 kScoreBox{236, 34};
constexpr std::array<float, 4> kCatX{72, 140, 208, 276};
constexpr float kCatCell = 62;
constexpr Vector2 kCatLevelAt{0, -24};
constexpr Vector2 kCatLevelBox{60, 22};

constexpr Color kMineColor{1, 0.82f, 0.3f, 1};
constexpr Color kScoreColor{1, 0.9f, 0.55f, 1};
// Cat cells by grade: common, rare, legendary (the shop's and the cat cards' hues).
constexpr std::array<Color, 3> kGradeTop{
    {{0.75f, 0.8f, 0.9f, 1}, {0.45f, 0.7f, 1.0f, 1}, {1.0f, 0.8f, 0.35f, 1}}};
constexpr std::array<Color, 3> kGradeBottom{
    {{0.45f, 0.5f, 0.62f, 1}, {0.2f, 0.38f, 0.8f, 1}, {0.8f, 0.45f, 0.1f, 1}}};

void BuildCatCells(Engine& e, Transform& row, RankItemSlot& slot, int d) {
    for (size_t i = 0; i < kCatX.size(); ++i) {
        const std::string n = std::to_string(i);
        Sprite& cell = Picture(e, row, "CatCell" + n, {kCatX[i], 0}, {kCatCell, kCatCell},
                               "Sprite_Panel", kWhite, d + 1);
        cell.type = SpriteType::Sliced;
        slot.CatBgImgs.push_back(&cell);
        slot.CatImgs.push_back(&Picture(e, row, "Cat" + n, {kCatX[i], 6},
                                        {kCatCell - 10, kCatCell - 10}, "Sprite_Cat00", kWhite,
                                        d + 2));
        Label& level = TextBox(e, row, "CatLevel" + n, Vector2{kCatX[i], 0} + kCatLevelAt,
                               kCatLevelBox, 18, kWhite, d + 3);
        level.SetOutline(kDark, 2);
        slot.CatLevels.push_back(&level);
    }
}

// One row of the list, or the fixed slot of the player's own row.
GameObject& BuildRow(Engine& e, Transform* parent, const char* name, int d) {
    GameObject& row = Object(e, name, parent);
    RowPlate(row, kRowSize, kRowColor, d);
    RankItemSlot& slot = row.AddComponent<RankItemSlot>();
    Transform& t = row.transform();
    slot.RankBG = &AltRowBand(e, t, kRowSize, d + 1);
    Sprite& mine = Picture(e, t, "MyRankFrame", {}, kRowSize + Vector2{8, 8}, "Sprite_Frame",
                           kMineColor, d + 1);
    mine.type = SpriteType::Sliced;
    slot.myRankImg = &mine;
    slot.RankNumImg = &Picture(e, t, "Medal", kRankAt, kMedalSize, "Sprite_Medal1", kWhite, d + 2);
    slot.RankNumTxt =
        &RowText(e, t, "Rank", kRankAt, kRankBox, 30, kWhite, TextAlignment::Center, d + 2);
    slot.myNickName =
        &RowText(e, t, "NickName", kNameAt, kNameBox, 28, kWhite, TextAlignment::Left, d + 2);
    slot.RanckScoreTxt =
        &RowText(e, t, "Score", kScoreAt, kScoreBox, 26, kScoreColor, TextAlignment::Left, d + 2);
    BuildCatCells(e, t, slot, d);
    slot.catGradeTopColors.assign(kGradeTop.begin(), kGradeTop.end());
    slot.CatGradeBottomColors.assign(kGradeBottom.begin(), kGradeBottom.end());
    slot.RankImgArr = {"Sprite_Medal1", "Sprite_Medal2", "Sprite_Medal3"};
    slot.SetData(); // blank until filled
    return row;
}

void BuildList(Engine& e, Transform& popup, RankListPupControl& pup) {
    pup.wrapper =
        &ScrollingList(e, popup, kListAt, kListView, kRowPitch, kListDepth,
                       Prefab("RankSlot", [](Engine& en, Transform* parent) -> GameObject& {
                           return BuildRow(en, parent, "RankSlot", kListDepth);
                       }));
}

} // namespace

GameObject& BuildRankRow(Engine& e, Transform* parent, const char* name, int depth) {
    return BuildRow(e, parent, name, depth);
}

void BuildRankingEntry(Engine& e, Transform& view, UIManager& ui) {
    Sprite& face = ButtonPicture(e, view, "RankingButton", kEntryAt, kEntrySize, "Sprite_Medal1");
    face.depth = kContentDepth + 1;
    // The popup is built after the views: the entry finds it when tapped.
    face.gameObject().AddComponent<Button>().onClick.push_back([&ui] {
        if (ui.RankPup) ui.RankPup->OpenRanking();
    });
    Label& caption = KeyText(e, face.transform(), "Caption", kEntryCaptionAt, 24, "Lobby_Ranking");
    caption.SetSize(kEntryCaptionBox.x, kEntryCaptionBox.y);
    caption.depth = kContentDepth + 2;
}

void BuildRankingPup(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    auto& pup = Dialog<RankListPupControl>(e, root, "RankPup", popupEnum::RankList, kPopupDepth,
                                           kPopupAway, backdrop);
    pup.pageSize = kRowsPerPage;
    Transform& t = pup.transform();
    Board(e, t, kBoardSize, kPopupDepth);
    Label& title = KeyText(e, t, "Title", {0, kTitleY}, 44, "Rank_Title");
    title.SetSize(kBoardSize.x - 80, 60);
    title.depth = kPopupDepth + 1;
    BuildList(e, t, pup);
    GameObject& mine = BuildRow(e, &t, "MySlot", kPopupDepth + 1);
    mine.transform().localPosition = {0, kMySlotY, 0};
    pup.mySlot = mine.GetComponent<RankItemSlot>();
    ClickButton(
        e, t, "MyRankButton", {-kButtonX, kButtonsY}, "Rank_MyRank", kPopupDepth + 1,
        [&pup] { pup.ShowMyRank(); }, kButtonSize);
    ClickButton(
        e, t, "RankClose", {kButtonX, kButtonsY}, "Common_Close", kPopupDepth + 1,
        [&pup] { pup.ClosePupTPTS(); }, kButtonSize);
    ui.RankPup = &pup;
}

} // namespace pawvane::lobby_scene

// The lobby's cat screens: the cards they are built from, the inventory of the cat storage view,
// the cat list popup and the cat info card over it.
#include "data/cat_data_manager.h"
#include "lobby/cat_info_pup_control.h"
#include "lobby/cat_info_view.h"
#include "lobby/cat_list_pup_control.h"
#include "lobby/cat_storage_slot.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"

#include <string>
#include <vector>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

// Where a dialog is when away, measured from the centre. A board 1000 high then has its top edge
// kScreenH - 300 below the centre, under the screen's lower edge on any screen taller than 600.
constexpr Vector3 kPopupAway{0, -kScreenH - 200, 0};
// The cat card stands over the cat list.
constexpr int kCatInfoDepth = kPopupDepth + 10;
// Inventory cards: the pieces toward the next level and its price under the picture.
constexpr Vector2 kInvenCardSize{150, 200};
// Leaves 12 between cards across and 4 down.
constexpr Vector2 kInvenCell{162, 204};
// Centre of the first card. Four columns of 162 put the centres at -243, -81, 81 and 243, so the
// row is balanced about the middle; changing the cell width or the cards per row means changing
// this x too.
constexpr Vector2 kInvenGridAt{-243, 320};
constexpr Vector2 kStorageBoardSize{680, 990};
constexpr Color kPieceFill{0.35f, 0.8f, 1, 1};
constexpr Color kSelectColor{1, 0.85f, 0.2f, 1};

// The cat list: four cards a row.
constexpr Vector2 kCatListSize{680, 1000};
constexpr Vector2 kCatCardSize{150, 170};
// The same column width as the inventory, hence the same starting x; the gap is 12 both ways.
constexpr Vector2 kCatCell{162, 182};
constexpr int kCatsPerRow = 4;
constexpr Vector2 kCatGridAt{-243, 300};
// Card colours by grade: element 0 for a cat not owned, then Normal, Rare, Epic.
const std::vector<Color> kCardTops{{0.45f, 0.45f, 0.5f, 1},
                                   {0.55f, 0.8f, 0.95f, 1},
                                   {0.75f, 0.6f, 0.98f, 1},
                                   {1.0f, 0.82f, 0.35f, 1}};
// Runs parallel to kCardTops: the same grades in the same order, and the same length.
const std::vector<Color> kCardBottoms{{0.3f, 0.3f, 0.35f, 1},
                                      {0.25f, 0.5f, 0.8f, 1},
                                      {0.45f, 0.3f, 0.75f, 1},
                                      {0.9f, 0.5f, 0.15f, 1}};
constexpr Vector2 kCatInfoSize{560, 780};

constexpr Color kCardDim{0, 0, 0, 0.5f};

// A cat's card of `size`: its picture on the grade colours, its level, its lock marks.
CatStorageSlot& CatCard(Engine& e, Transform& parent, std::string name, Vector2 size,
                        CatSlotType type, int depth) {
    // The background is the card's own object; the slot, the button and the pictures hang on it,
    // so moving it moves the whole card. It starts at the parent's origin: a grid or a holder
    // object gives it its place.
    Sprite& bg = Picture(e, parent, std::move(name), {}, size, "Sprite_White", kWhite, depth);
    bg.takesEvents = true;
    CatStorageSlot& slot = bg.gameObject().AddComponent<CatStorageSlot>();
    slot.MyType = type;
    slot.CatBg = &bg;
    slot.catGradeTopColors = kCardTops;
    slot.CatGradeBottomColors = kCardBottoms;
    // The info card is for display and gets no button, so its catBtn is not set here.
    if (type != CatSlotType::Info) slot.catBtn = &bg.gameObject().AddComponent<Button>();
    Transform& t = bg.transform();
    // Taken from the width alone, which keeps the picture square on a taller card. A 150 by 170
    // card gets 114, whose lower edge at -45 stays 4 above the level text's box.
    const float picture = size.x - 36;
    slot.CatImg =
        &Picture(e, t, "Cat", {0, 12}, {picture, picture}, "Sprite_Cat00", kWhite, depth + 1);
    Label& level = KeyText(e, t, "Level", {0, -size.y / 2 + 20}, 24, "Cat_Level");
    level.SetSize(size.x - 12, 32);
    level.depth = depth + 2;
    // The slot keeps the localizer rather than the label. KeyText must have put one on the object,
    // because InvenCard uses this pointer without a test.
    slot.LevelTxt = level.gameObject().GetComponent<CustomUILocalize>();
    slot.LockImgs = {&Picture(e, t, "Lock", {0, 12}, {64, 64}, "Sprite_Lock", kWhite, depth + 3)};
    return slot;
}

void BuildCatList(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    auto& pup = Dialog<CatListPupControl>(e, root, "CatListPup", popupEnum::CatList, kPopupDepth,
                                          kPopupAway, backdrop);
    Transform& t = pup.transform();
    // The board takes the taps its cards do not: a tap on a card that cannot be chosen must not
    // fall through to the backdrop and close the list.
    Board(e, t, kCatListSize, kPopupDepth).takesEvents = true;
    KeyText(e, t, "Title", {0, kCatListSize.y / 2 - 60}, 44, "Cat_ListTitle").depth =
        kPopupDepth + 1;
    Grid& grid = Object(e, "Grid", &t, {kCatGridAt.x, kCatGridAt.y, 0}).AddComponent<Grid>();
    grid.maxPerLine = kCatsPerRow;
    grid.cellWidth = kCatCell.x;
    grid.cellHeight = kCatCell.y;
    pup.catGrid = &grid;
    GameObject& aside = Object(e, "Aside", &t);
    aside.SetActive(false);
    pup.disableTF = &aside.transform();
    // The number of cards is fixed here, when the scene is built.
    for (int i = 0; i < CatCount(); ++i)
        pup.myCatSlotList.push_back(&CatCard(e, grid.transform(), "CatCard_" + std::to_string(i),
                                             kCatCardSize, CatSlotType::Equip, kPopupDepth + 1));
    // Capturing the popup by reference holds because the button is a child of the popup's own
    // object.
    ClickButton(e, t, "CatListClose", {0, -kCatListSize.y / 2 + 70}, "Common_Close",
                kPopupDepth + 1, [&pup] { pup.ClosePupTPTS(); });
    // BuildCatInfo reads this pointer, so it must be set before that call.
    ui.CatList = &pup;
}

// Builds a fixed caption and an empty value beside it, and returns the value for the popup to
// fill. Both boxes are 220 wide and centred 120 either side of the middle, which leaves 20 between
// them.
Label& StatRow(Engine& e, Transform& t, const char* name, const char* key, float y, int depth) {
    Label& caption = KeyText(e, t, name, {-120, y}, 30, key);
    caption.SetSize(220, 44);
    caption.depth = depth;
    Label& value = Text(e, t, "Value", {120, y}, 30);
    // Named after its row, such as HealthValue, so the values of the three rows can be told apart.
    value.gameObject().name = std::string(name) + "Value";
    value.SetSize(220, 44);
    value.depth = depth;
    return value;
}

void BuildCatInfo(Engine& e, Transform& root, UIManager& ui) {
    auto& pup = Dialog<CatInfoPupControl>(e, root, "CatInfoPup", popupEnum::CatInfo, kCatInfoDepth,
                                          kPopupAway);
    // Needs the cat list to have been built already.
    pup.myParent = ui.CatList;
    Transform& t = pup.transform();
    const int d = kCatInfoDepth;
    // The card is drawn without the shared backdrop: a dim sheet of its own sets it off from the
    // cat list under it, and takes the taps meant for the list.
    Sheet(e, t, "Dim", kCardDim, d).takesEvents = true;
    Board(e, t, kCatInfoSize, d);
    // CatCard places its card at the parent's origin, so this holder is what lifts it. The card
    // then spans 100 to 340, inside the board's upper edge at 390.
    GameObject& card = Object(e, "Card", &t, {0, 220, 0});
    pup.CatSlot = &CatCard(e, card.transform(), "CatSlot", {220, 240}, CatSlotType::Info, d + 1);
    Label& name = Text(e, t, "CatName", {0, 60}, 40);
    name.SetSize(480, 56);
    name.depth = d + 1;
    // No key is given here; the name is blank until the popup sets one.
    pup.CatTitle = &name.gameObject().AddComponent<CustomUILocalize>();
    // The order is health, speed, experience, and the popup can tell the labels apart by position
    // alone. Rows 55 apart leave 11 between boxes 44 high.
    pup.CatDatas = {&StatRow(e, t, "Health", "Cat_Health", -10, d + 1),
                    &StatRow(e, t, "Speed", "Cat_Speed", -65, d + 1),
                    &StatRow(e, t, "Exp", "Cat_Exp", -120, d + 1)};
    // The level-up button, the notice and the equip button share this spot, so no two of them
    // should be shown together.
    constexpr Vector2 kActionAt{0, -225};
    constexpr Vector2 kActionSize{360, 90};
    Button& up = ClickButton(
        e, t, "LevelUpButton", kActionAt, "Cat_LevelUp", d + 1, [&pup] { pup.ClickUpgrade(); },
        kActionSize);
    // A child of the button, so it is shown and hidden with it. Its box begins at -45, the
    // button's lower edge.
    Label& price = Text(e, up.transform(), "Price", {0, -62}, 26, "0");
    price.SetSize(kActionSize.x, 34);
    price.depth = d + 2;
    pup.CatUpgradePrice = &price;
    Label& cannot = KeyText(e, t, "CannotLevelUp", kActionAt, 28, "Cat_CannotLevelUp");
    cannot.SetSize(480, 60);
    cannot.depth = d + 1;
    Button& equip = ClickButton(
        e, t, "EquipButton", kActionAt, "Cat_Equip", d + 1, [&pup] { pup.selectCatEquip(); },
        kActionSize);
    equip.gameObject().AddComponent<DefaultButton>();
    // The order is level up, notice, equip. The set must be complete before resetBtnState is
    // called on it.
    pup.CatBtnOBJSet = {&up.gameObject(), &cannot.gameObject(), &equip.gameObject()};
    pup.resetBtnState();
    ClickButton(e, t, "CatInfoClose", {0, -kCatInfoSize.y / 2 + 60}, "Common_Close", d + 1,
                [&pup] { pup.ClosePupTPTS(); }, {220, 80});
    ui.CatInfoPup = &pup;
}

// The inventory's card: the common card with its selection frame, piece bar and price.
CatStorageSlot& InvenCard(Engine& e, Transform& grid, int i) {
    const int d = kContentDepth + 1;
    CatStorageSlot& slot =
        CatCard(e, grid, "CatInvCard_" + std::to_string(i), kInvenCardSize, CatSlotType::Inven, d);
    Transform& t = slot.transform();
    // Moves the common card's parts up to make room below. The picture now spans 84 to -16, the
    // level is centred at -28, the piece bar spans -44 to -68 and the price -69 to -95, just above
    // the card's edge at -100.
    slot.CatImg->transform().localPosition = {0, 34, 0};
    slot.CatImg->SetSize(100, 100);
    // Relies on CatCard having put one lock picture in the list.
    slot.LockImgs[0]->transform().localPosition = {0, 34, 0};
    slot.LevelTxt->transform().localPosition = {0, -28, 0};
    // Ten larger than the card each way, so the frame shows as a rim of 5 around it.
    slot.SelectImg = &Picture(e, t, "Selected", {}, kInvenCardSize + Vector2{10, 10},
                              "Sprite_Frame", kSelectColor, d + 4);
    Sprite& back =
        Picture(e, t, "Pieces", {0, -56}, {134, 24}, "Sprite_Bar", {0, 0, 0, 0.5f}, d + 1);
    // Smaller than its backing by 4 each way, which leaves a dark border of 2. The two are
    // siblings; the progress bar sits on the backing and reaches the fill through its foreground
    // pointer.
    Sprite& fill = Picture(e, t, "PieceFill", {0, -56}, {130, 20}, "Sprite_Bar", kPieceFill, d + 2);
    fill.type = SpriteType::Filled;
    ProgressBar& bar = back.gameObject().AddComponent<ProgressBar>();
    bar.foreground = &fill;
    slot.catPieceBar = &bar;
    Label& pieces = Text(e, t, "PieceCount", {0, -56}, 20, "0/0");
    pieces.SetSize(126, 24);
    pieces.outlineWidth = 1;
    pieces.depth = d + 3;
    slot.catPieceData = &pieces;
    Label& cost = Text(e, t, "Cost", {0, -82}, 20, "0");
    cost.SetSize(140, 26);
    cost.depth = d + 2;
    slot.catUpgradeCost = &cost;
    // The slot is given the object, not the sprite, so the mark can be switched on and off whole.
    // It sits 5 inside the card's upper right corner.
    slot.LevelUpObj =
        &Picture(e, t, "Ready", {55, 80}, {30, 30}, "Sprite_Circle", {0.3f, 0.9f, 0.4f, 1}, d + 4)
             .gameObject();
    return slot;
}

} // namespace

// Falls back to the shipped number when the catalogue is absent or empty, so the lists are still
// built. The cage's cats are counted with it too, which keeps them level with the cards; the
// catalogue has to be loaded before the scene is built for its own size to count.
int CatCount() {
    const CatDataManager* cats = CatDataManager::instance;
    return cats && !cats->CatDataList.empty() ? static_cast<int>(cats->CatDataList.size())
                                              : kShippedCatCount;
}

void BuildCatStorageView(Engine& e, Transform& view, UIManager& ui) {
    Board(e, view, kStorageBoardSize, kContentDepth);
    KeyText(e, view, "Title", {0, kStorageBoardSize.y / 2 - 50}, 44, "Cat_Inventory").depth =
        kContentDepth + 1;
    // Sits on the view's own object, so the upgrade button below, a child of the view, can keep a
    // reference to it.
    CatInfoView& inventory = view.gameObject().AddComponent<CatInfoView>();
    Grid& grid = Object(e, "Grid", &view, {kInvenGridAt.x, kInvenGridAt.y, 0}).AddComponent<Grid>();
    grid.maxPerLine = kCatsPerRow;
    grid.cellWidth = kInvenCell.x;
    grid.cellHeight = kInvenCell.y;
    for (int i = 0; i < CatCount(); ++i)
        inventory.CatInvenList.push_back(&InvenCard(e, grid.transform(), i));
    ClickButton(e, view, "UpgradeButton", {0, -kStorageBoardSize.y / 2 + 60}, "Cat_Upgrade",
                kContentDepth + 1, [&inventory] { inventory.UpgradeCurrent(); });
    ui.CatInfo = &inventory;
}

void BuildCatPopups(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    // The list goes first because the info card takes it as its parent. The backdrop is passed to
    // the list alone, as the info card brings its own dim sheet.
    BuildCatList(e, root, ui, backdrop);
    BuildCatInfo(e, root, ui);
}

} // namespace pawvane::lobby_scene

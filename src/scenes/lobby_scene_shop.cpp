// The lobby's shop view (offers, the video for jewels, the package of the day), its tab in the
// home view, and the game-start popup of the paid maps.
#include "lobby/charge_btn.h"
#include "lobby/charge_view.h"
#include "lobby/game_start_pup_control.h"
#include "lobby/lobby_buttons.h"
#include "lobby/package_item_slot.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "shell/custom_ui_localize.h"

#include <array>
#include <string>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

// Builds three parts of the lobby: the shop view, the tab that leads to it, and the popup that
// starts a game for gold or a video. The builders create the widgets and hand pointers to
// ChargeView, PackageItemSlot, GameStartPupControl and UIManager, which hold the behaviour;
// several labels start blank or with a placeholder key for them to fill. BuildShopView adds the
// ChargeView first, since the offers, the video button and the package all write into it or call
// it.
constexpr Color kCoverColor{0.1f, 0.1f, 0.15f, 0.7f};

// The offers: three keys, two heaps of gold, then the video for jewels, in a 3 x 2 grid.
struct Offer {
    const char* name;
    ChargeType type;
    int idx;
    const char* icon;
    const char* priceIcon;
    // Counted in the currency that priceIcon pictures: 1500 is gold for the bronze key, 30 is
    // jewels for the gold key. Nothing ties the two fields together, so change them as a pair.
    double price;
    int amount;
};
constexpr std::array<Offer, 5> kOffers{{
    {"BronzeKeyOffer", ChargeType::Key, 0, "Icon_BronzeKey", "Icon_Gold", 1500, 1},
    {"SilverKeyOffer", ChargeType::Key, 1, "Icon_SilverKey", "Icon_Gold", 4000, 1},
    {"GoldKeyOffer", ChargeType::Key, 2, "Icon_GoldKey", "Icon_Jewel", 30, 1},
    {"GoldOffer", ChargeType::Gold, 0, "Goods_Gold0", "Icon_Jewel", 20, 10000},
    {"BigGoldOffer", ChargeType::Gold, 0, "Goods_Gold1", "Icon_Jewel", 100, 60000},
}};
constexpr Vector2 kOfferSize{200, 170};
constexpr float kOfferColumns[] = {-210, 0, 210};
constexpr float kOfferRows[] = {300, 115};
constexpr Vector2 kShopTitleAt{0, 440};

constexpr Vector2 kPackageAt{0, -250};
constexpr Vector2 kPackageSize{660, 440};
constexpr Vector2 kSlotSize{140, 170};
constexpr float kSlotsY = 10;
// With slots 140 wide, places 150 apart leave 10 between them, and the row spans -295 to 295
// inside a panel 660 wide.
constexpr std::array<float, 4> kFourX{-225, -75, 75, 225};
constexpr std::array<float, 3> kThreeX{-150, 0, 150};
constexpr std::array<float, 2> kTwoX{-80, 80};

// The package item styles: gold, jewels, bronze, silver and gold keys.
constexpr std::array<Color, 5> kSlotTop{{{1.0f, 0.85f, 0.4f, 1},
                                         {0.45f, 0.8f, 1.0f, 1},
                                         {0.9f, 0.6f, 0.4f, 1},
                                         {0.85f, 0.88f, 0.95f, 1},
                                         {1.0f, 0.9f, 0.45f, 1}}};
constexpr std::array<Color, 5> kSlotBottom{{{0.75f, 0.5f, 0.1f, 1},
                                            {0.15f, 0.4f, 0.75f, 1},
                                            {0.55f, 0.3f, 0.15f, 1},
                                            {0.5f, 0.55f, 0.65f, 1},
                                            {0.8f, 0.55f, 0.05f, 1}}};
constexpr std::array<Color, 5> kSlotOutline{{{0.45f, 0.28f, 0.0f, 1},
                                             {0.05f, 0.2f, 0.45f, 1},
                                             {0.35f, 0.15f, 0.05f, 1},
                                             {0.3f, 0.32f, 0.4f, 1},
                                             {0.5f, 0.3f, 0.0f, 1}}};

// The home view's shop tab stands right of the lead cat, clear of the relay bar and the map.
constexpr Vector2 kShopTabAt{270, 160};
constexpr Vector2 kShopTabSize{150, 150};
constexpr int kTabGroup = 1; // the view tabs' group

// The game-start popup.
constexpr Vector3 kPopupAway{0, -kScreenH - 200, 0};
constexpr Vector2 kStartSize{620, 640};
constexpr Vector2 kStartButtonSize{400, 90};
constexpr int kStartDepth = kPopupDepth + 10;

// Gives each x the height at which the slots are built, so switching between layouts moves them
// sideways only. The pointer carries no length: n must not exceed the entries behind xs, and 0
// gives an empty list.
std::vector<Vector3> Places(const float* xs, size_t n) {
    std::vector<Vector3> places;
    for (size_t i = 0; i < n; ++i)
        places.push_back({xs[i], kSlotsY, 0});
    return places;
}

CustomUILocalize* Localized(const Label& label) {
    return label.gameObject().GetComponent<CustomUILocalize>();
}

// Hands back the label it was given, so that a label can be created, sized and stored in one
// expression.
Label& Boxed(Label& l, Vector2 box, int depth) {
    l.SetSize(box.x, box.y);
    l.depth = depth;
    return l;
}

// Adds the button, its price and its amount at the same position in three lists of the view. For
// the silver key, built second, that is position 1, with 4000 and 1. Appending to one list without
// the others would shift the offers that follow.
void OfferButton(Engine& e, Transform& grid, ChargeView& view, const Offer& o, Vector2 at) {
    Sprite& face = ButtonFace(e, grid, o.name, at, kOfferSize);
    face.depth = kContentDepth + 1;
    face.gameObject().AddComponent<Button>();
    ChargeBtn& b = face.gameObject().AddComponent<ChargeBtn>();
    b.myType = o.type;
    b.myIdx = o.idx;
    Transform& t = face.transform();
    Picture(e, t, "Icon", {0, 38}, {72, 72}, o.icon, kWhite, kContentDepth + 2);
    b.chargeTxt = &Boxed(Text(e, t, "Amount", {0, -16}, 30), {180, 36}, kContentDepth + 2);
    Picture(e, t, "PriceIcon", {-60, -56}, {36, 36}, o.priceIcon, kWhite, kContentDepth + 2);
    b.priceTxt = &Boxed(Text(e, t, "Price", {20, -56}, 28), {120, 34}, kContentDepth + 2);
    view.chargeBtnArr.push_back(&b);
    view.priceDatas.push_back(o.price);
    view.chargeDatas.push_back(o.amount);
}

// Calls the view directly and adds nothing to the three offer lists, so their positions still run
// from 0 to 4.
void VideoButton(Engine& e, Transform& grid, ChargeView& view, Vector2 at) {
    Sprite& face = ButtonFace(e, grid, "VideoOffer", at, kOfferSize);
    face.depth = kContentDepth + 1;
    face.gameObject().AddComponent<Button>().onClick.push_back(
        [&view] { view.CallViewRewardads(); });
    Transform& t = face.transform();
    Picture(e, t, "Icon", {0, 38}, {72, 72}, "Icon_Jewel", kWhite, kContentDepth + 2);
    std::string amount = "x";
    amount += std::to_string(UIManager::kAdJewels);
    Boxed(Text(e, t, "Amount", {0, -16}, 30, amount), {180, 36}, kContentDepth + 2);
    Boxed(KeyText(e, t, "Caption", {0, -56}, 26, "Shop_FreeJewels"), {180, 34}, kContentDepth + 2);
}

// The number i picks a place from kFourX, so it must be 0 to 3. The slot is built complete but
// hidden, with placeholder goods, and takes its own copy of the style tables so that it can be
// dressed as any of the five kinds.
PackageItemSlot& Slot(Engine& e, Transform& parent, int i) {
    GameObject& o = Object(e, "ItemSlot_" + std::to_string(i), &parent,
                           {kFourX[static_cast<size_t>(i)], kSlotsY, 0});
    PackageItemSlot& slot = o.AddComponent<PackageItemSlot>();
    Transform& t = o.transform();
    slot.BgImg = &Picture(e, t, "Bg", {}, kSlotSize, "Sprite_Panel", kWhite, kContentDepth + 2);
    slot.BgImg->type = SpriteType::Sliced;
    slot.OutLineImg = &Picture(e, t, "Outline", {}, kSlotSize + Vector2{6, 6}, "Sprite_Frame",
                               kWhite, kContentDepth + 3);
    slot.OutLineImg->type = SpriteType::Sliced;
    slot.GoodsImg =
        &Picture(e, t, "Goods", {0, 0}, {80, 80}, "Goods_Gold0", kWhite, kContentDepth + 4);
    // The name (two lines at most), the picture (80 pixels at most) and the amount, top to
    // bottom, each in a band of its own.
    Label& name =
        Boxed(KeyText(e, t, "Name", {0, 64}, 20, "Gold_1Key"), {130, 40}, kContentDepth + 4);
    // Two lines of size 20 fill the 40 high box exactly, which leaves no room for extra line
    // spacing.
    name.spacingY = 0;
    slot.GoodsTxtLabel = &name;
    slot.GoodsTxt = Localized(name);
    slot.GoodsCount = &Boxed(Text(e, t, "Count", {0, -63}, 28), {130, 34}, kContentDepth + 4);
    // The lists from here to the picture names share one index: 3 gives the silver key its
    // colours, its frame and Icon_SilverKey. A new kind needs an entry in each, at the same place.
    slot.BGTopColors = kSlotTop;
    slot.BGBottomColors = kSlotBottom;
    slot.GoodsLabelColors = {kWhite, kWhite, kWhite, kWhite, kWhite};
    slot.GoodsLabelOutLineColors = kSlotOutline;
    slot.OutlineStrs = {"Sprite_Frame", "Sprite_Frame", "Sprite_Frame", "Sprite_Frame",
                        "Sprite_Frame"};
    slot.GoodsImgArr = {"Goods_Gold", "Goods_Jewel", "Icon_BronzeKey", "Icon_SilverKey",
                        "Icon_GoldKey"};
    o.SetActive(false);
    return slot;
}

// The panel is centred at -250 and 440 high, so it reaches from -470 to -30, clear of the offers,
// whose lower edge is at 30. Four slots are built whatever the package holds; the three position
// lists serve packages of four, three and two items.
void BuildPackage(Engine& e, Transform& view, UIManager& ui, ChargeView& shop) {
    GameObject& pack = Object(e, "Package", &view, {kPackageAt.x, kPackageAt.y, 0});
    Transform& t = pack.transform();
    Board(e, t, kPackageSize, kContentDepth);
    Boxed(KeyText(e, t, "Caption", {-150, 185}, 26, "Lobby_PackageOfDay"), {320, 36},
          kContentDepth + 1);
    Label& title =
        Boxed(KeyText(e, t, "Title", {0, 140}, 36, "Package_1"), {600, 46}, kContentDepth + 1);
    shop.PackageTitle = Localized(title);
    Label& value = Boxed(KeyText(e, t, "Value", {200, 185}, 26, "Package_Value"), {220, 36},
                         kContentDepth + 1);
    shop.PackageValueTxt = Localized(value);
    for (int i = 0; i < 4; ++i)
        shop.pItemSlotArr.push_back(&Slot(e, t, i));
    shop.fourSlotXPos = Places(kFourX.data(), kFourX.size());
    shop.threeSlotXPos = Places(kThreeX.data(), kThreeX.size());
    shop.twoSlotXPos = Places(kTwoX.data(), kTwoX.size());
    shop.PackageResetTime =
        &Boxed(Text(e, t, "ResetTime", {0, -118}, 24), {600, 32}, kContentDepth + 1);
    Button& take = ClickButton(e, t, "PackageButton", {0, -175}, "Shop_PackageTake",
                               kContentDepth + 1, [&ui] { ui.PackageItemSetSave(); }, {300, 72});
    // A child of the button, so it moves and hides with it. Its own caption lies one step higher,
    // so the taken text reads on top of the shade.
    Sprite& cover = Picture(e, take.transform(), "TakenCover", {}, {300, 72}, "Sprite_Button",
                            kCoverColor, kContentDepth + 3);
    cover.type = SpriteType::Sliced;
    Boxed(KeyText(e, cover.transform(), "Caption", {}, 26, "Shop_PackageTaken"), {280, 60},
          kContentDepth + 4);
    cover.gameObject().SetActive(false);
    ui.PackageBtn = &take;
    ui.PackageDisOBJ = &cover.gameObject();
}

} // namespace

void BuildShopView(Engine& e, Transform& view, UIManager& ui) {
    ChargeView& shop = view.gameObject().AddComponent<ChargeView>();
    Boxed(KeyText(e, view, "Title", kShopTitleAt, 44, "Shop_Title"), {500, 54}, kContentDepth + 1);
    Transform& grid = Object(e, "Offers", &view).transform();
    // The offers fill the grid from the left: i = 4 goes to column 4 % 3 = 1 and row 4 / 3 = 1.
    // That leaves the last cell for the video below; a sixth offer would land on it.
    for (size_t i = 0; i < kOffers.size(); ++i)
        OfferButton(e, grid, shop, kOffers[i], {kOfferColumns[i % 3], kOfferRows[i / 3]});
    VideoButton(e, grid, shop, {kOfferColumns[2], kOfferRows[1]});
    BuildPackage(e, view, ui, shop);
    ui.shopView = &shop;
}

// The tab is a toggle in the view tabs' group, not a plain button, so it joins the other tabs
// although it stands inside the home view. LobbyViewBtn carries the index of the view it stands
// for.
void BuildShopTab(Engine& e, Transform& homeView, UIManager& ui) {
    Sprite& face = ButtonPicture(e, homeView, "ShopTab", kShopTabAt, kShopTabSize, "Sprite_Button");
    face.type = SpriteType::Sliced;
    face.color = kButtonColor;
    face.depth = kContentDepth + 1;
    Toggle& tab = face.gameObject().AddComponent<Toggle>();
    tab.group = kTabGroup;
    face.gameObject().AddComponent<LobbyViewBtn>().vIdx = LobbyViewBtn::kShop;
    Picture(e, face.transform(), "Icon", {0, 22}, {80, 80}, "Goods_Gold1", kWhite,
            kContentDepth + 2);
    Boxed(KeyText(e, face.transform(), "Caption", {0, -45}, 28, "Lobby_Shop"),
          {kShopTabSize.x - 16, 40}, kContentDepth + 2);
    ui.shopBtn = &tab;
}

// The three buttons stand at -60, -170 and -270, and the lowest ends at -310, just inside the
// window's edge at -320, so a taller or an added button needs a larger kStartSize. The manager
// gets its pointer last, once the control has its parts.
void BuildGameStartPup(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    auto& pup = Dialog<GameStartPupControl>(e, root, "GameStartPup", popupEnum::GameStart,
                                            kStartDepth, kPopupAway, backdrop);
    Transform& t = pup.transform();
    // The window takes its own taps: one on it (the video button while it is off, say) does not
    // reach the backdrop, which closes the popup.
    Board(e, t, kStartSize, kStartDepth).takesEvents = true;
    Boxed(KeyText(e, t, "Title", {0, 260}, 42, "GameStart_Title"), {560, 54}, kStartDepth + 1);
    Label& des = Boxed(KeyText(e, t, "Description", {0, 150}, 28, "GameStart_MapDesc"), {560, 130},
                       kStartDepth + 1);
    pup.DesText = Localized(des);
    Boxed(KeyText(e, t, "BonusCaption", {-90, 50}, 30, "GameStart_Bonus"), {300, 40},
          kStartDepth + 1);
    pup.StageAddScore = &Boxed(Text(e, t, "Bonus", {140, 50}, 40), {140, 48}, kStartDepth + 1);
    // Runs side by side with the list below: position 0 holds 0 and 1.0, position 2 holds 2000 and
    // 1.5. Keep both the same length.
    pup.goldArr = {0, 1000, 2000, 3000};
    pup.StageNums = {1.0f, 1.2f, 1.5f, 2.0f};

    Button& gold = ClickButton(
        e, t, "GoldButton", {0, -60}, "GameStart_GoldCost", kStartDepth + 1,
        [&pup] { pup.GoldBtnClick(); }, kStartButtonSize);
    gold.gameObject().AddComponent<DefaultButton>();
    // Relies on ClickButton giving its label the name Caption; a rename there must be repeated
    // here, or there is no localizer to take.
    pup.GoldStartData =
        gold.transform().Find("Caption")->gameObject().GetComponent<CustomUILocalize>();
    Sprite& cover = Picture(e, gold.transform(), "ShortCover", {}, kStartButtonSize,
                            "Sprite_Button", kCoverColor, kStartDepth + 3);
    cover.type = SpriteType::Sliced;
    pup.goldShortObj = &cover.gameObject();
    pup.goldBtn = &gold;
    Button& video = ClickButton(
        e, t, "VideoButton", {0, -170}, "GameStart_Video", kStartDepth + 1,
        [&pup] { pup.AdsBtnClick(); }, kStartButtonSize);
    pup.adsBtn = &video;
    pup.closeBtn = &ClickButton(e, t, "CloseButton", {0, -270}, "Common_No", kStartDepth + 1,
                                [&pup] {
                                    // The gold and video handlers only pass the click on; this one
                                    // plays the button sound itself before it closes the popup.
                                    UIManager::ButtonSound();
                                    pup.ClosePupTPTS();
                                },
                                {220, 80});
    ui.GameStartPup = &pup;
}

} // namespace pawvane::lobby_scene

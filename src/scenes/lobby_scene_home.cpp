// The lobby's header and home view.
#include "lobby/cat_select_btn.h"
#include "lobby/lobby_buttons.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"

#include <string>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

// Builds the header bar at the top of the lobby and the widgets of its home view: relay slots, map
// choice and start button, with the mission entries added by a builder of their own. The builders
// create the objects, then store pointers to the parts that change in the UIManager, so the order
// in which its arrays are filled is a contract with the code that reads them. Taps on the map
// arrows travel the other way, through a captured reference to the manager, which must therefore
// outlive those buttons.
constexpr Color kHeaderColor{0, 0, 0, 0.35f};
constexpr Color kLockColor{0.1f, 0.1f, 0.15f, 0.7f};
constexpr Color kExpColor{0.45f, 0.85f, 0.4f, 1};
constexpr Color kBarBackColor{0, 0, 0, 0.45f};
constexpr Color kLevelColor{1.0f, 0.62f, 0.25f, 1};
constexpr Color kSlotColor{1, 1, 1, 0.85f};
constexpr Color kGlowColor{1, 0.95f, 0.6f, 0.5f};

// The header: a 140-high bar at the top of the screen, two rows of 60.
constexpr Vector3 kHeaderAt{0, 570, 0};
// Centred on y 570, the bar covers 500 to 640 in the root's coordinates.
constexpr Vector2 kHeaderSize{720, 140};
// The header's columns are set by centre and width and must not overlap: the badge covers x -347
// to -243, the name and experience bar -235 to 15, the money icons 70 to 120 and the amounts 125
// to 325, inside a half width of 360.
constexpr Vector2 kLevelAt{-295, 0};
constexpr float kLevelSize = 104;
constexpr Vector2 kNameAt{-110, 30};
constexpr Vector2 kNameBox{250, 44};
constexpr Vector2 kExpAt{-110, -28};
constexpr Vector2 kExpSize{250, 30};
constexpr float kMoneyIconX = 95, kMoneyLabelX = 225;
constexpr Vector2 kMoneyBox{200, 48};
constexpr float kTopRowY = 30, kBottomRowY = -28;

// The lead cat stands in the world between the relay bar and the map board, clear of both
// (lobby_scene_stage.cpp).
constexpr Vector2 kRelayAt{0, 345};
// Centre to centre; with slots 130 wide this leaves gaps of 35, enough for the outline, which
// sticks out 4 on each side.
constexpr float kRelaySpacing = 165;
constexpr float kRelaySlotSize = 130;
constexpr Vector2 kMapAt{0, -190};
constexpr float kMapTextWidth = 470; // inside the map board, 520 wide
constexpr Vector2 kStartAt{0, -400};
constexpr Vector2 kStartSize{340, 120};
constexpr Vector2 kPadlockAt{-125, 0};

// Finds the localizing component on a label's own object, for labels made by KeyText. The result
// is a plain lookup that owns nothing.
CustomUILocalize* Localized(const Label& label) {
    return label.gameObject().GetComponent<CustomUILocalize>();
}

// Gold and jewel share this column and differ only in y. The fixed box bounds the text, so an
// amount that grows from the initial "0" has 200 units of width.
Label& MoneyLabel(Engine& e, Transform& header, const char* name, float y) {
    Label& l = Text(e, header, name, {kMoneyLabelX, y}, 36, "0");
    l.SetSize(kMoneyBox.x, kMoneyBox.y);
    l.depth = kBarDepth + 1;
    return l;
}

void BuildRelayBar(Engine& e, Transform& view, UIManager& ui) {
    Transform& bar = Object(e, "RelayBar", &view, {kRelayAt.x, kRelayAt.y, 0}).transform();
    for (int i = 0; i < 4; ++i) {
        // Centres four slots on the bar: 0 to 3 less 1.5, times 165, gives -247.5, -82.5, 82.5 and
        // 247.5. The 1.5 is half of the count less one and must change with the loop's limit.
        const float x = kRelaySpacing * (static_cast<float>(i) - 1.5f);
        Sprite& frame = ButtonPicture(e, bar, ("RelaySlot_" + std::to_string(i)).c_str(), {x, 0},
                                      {kRelaySlotSize, kRelaySlotSize}, "Sprite_Frame");
        frame.color = kSlotColor;
        frame.depth = kContentDepth;
        frame.gameObject().AddComponent<Button>();
        CatSelectBtn& b = frame.gameObject().AddComponent<CatSelectBtn>();
        // slotIdx equals the slot's position in CatBtnArr as long as the array is empty when this
        // builder runs; a second run would append four more slots with repeated indices.
        b.slotIdx = i;
        Transform& t = frame.transform();
        b.CatSlotImg = &Picture(e, t, "Filled", {}, {kRelaySlotSize - 12, kRelaySlotSize - 12},
                                "Sprite_Circle", {1, 1, 1, 0.35f}, kContentDepth + 1);
        b.CatImg = &Picture(e, t, "Cat", {}, {kRelaySlotSize - 20, kRelaySlotSize - 20},
                            "Sprite_Cat00", kWhite, kContentDepth + 2);
        Sprite& outline = Picture(e, t, "Outline", {}, {kRelaySlotSize + 8, kRelaySlotSize + 8},
                                  "Sprite_Frame", kLevelColor, kContentDepth + 3);
        // The outline and the lock are stored as objects, not sprites, so they can be switched on
        // and off whole. They share a depth, above the cat picture.
        b.CharOutLine = &outline.gameObject();
        b.LockObj = &Picture(e, t, "Lock", {}, {64, 64}, "Sprite_Lock", kWhite, kContentDepth + 3)
                         .gameObject();
        ui.CatBtnArr.push_back(&b);
    }
}

void BuildMapChoice(Engine& e, Transform& view, UIManager& ui) {
    GameObject& map = Object(e, "Map", &view, {kMapAt.x, kMapAt.y, 0});
    Board(e, map.transform(), {520, 220}, kContentDepth);
    Label& number = KeyText(e, map.transform(), "MapNumber", {0, 60}, 30, "Lobby_StageNum");
    Label& name = KeyText(e, map.transform(), "MapName", {0, 0}, 48, "Map1");
    name.SetSize(kMapTextWidth, 64);
    number.SetSize(kMapTextWidth, 40);
    Label& lock = KeyText(e, map.transform(), "LockText", {0, -70}, 22, "Lobby_MapLock");
    lock.SetSize(kMapTextWidth, 60);
    number.depth = name.depth = lock.depth = kContentDepth + 1;
    // The manager gets the localizers rather than the labels, so that a changed map goes through a
    // text key and follows the language instead of being written as fixed text.
    ui.StageNumLabel = Localized(number);
    ui.mapNameLabel = Localized(name);
    ui.mapLockTxt = Localized(lock);

    Sprite& left =
        ButtonPicture(e, map.transform(), "PreviousMap", {-310, 0}, {90, 90}, "Btn_ArrowLeft");
    left.gameObject().AddComponent<Button>().onClick.push_back([&ui] { ui.LeftMapBtnClick(); });
    Sprite& right =
        ButtonPicture(e, map.transform(), "NextMap", {310, 0}, {90, 90}, "Btn_ArrowRight");
    right.gameObject().AddComponent<Button>().onClick.push_back([&ui] { ui.RightMapBtnClick(); });
    left.depth = right.depth = kContentDepth + 1;
    // Left first, then right, in the same order as the two click handlers above.
    ui.MapArrowImgs = {&left.gameObject(), &right.gameObject()};
}

void BuildStart(Engine& e, Transform& view, UIManager& ui) {
    Sprite& glow = Picture(e, view, "StartGlow", kStartAt, kStartSize + Vector2{40, 40},
                           "Sprite_Button", kGlowColor, kContentDepth);
    // Sliced drawing keeps the corners of the button picture unstretched at this size, 380 by 160,
    // which is 20 more than the button on each side.
    glow.type = SpriteType::Sliced;
    ui.StartBtnEffect = &glow.gameObject();
    // The start button's taps go to its ButtonSelect; the button itself only shows the state.
    ui.StartBtn = &ClickButton(e, view, "StartButton", kStartAt, "Lobby_Start", kContentDepth + 1,
                               {}, kStartSize);
    GameObject& start = ui.StartBtn->gameObject();
    start.AddComponent<DefaultButton>();
    start.AddComponent<ButtonSelect>().stateEnum = UIEnum::Start;
    Sprite& lock =
        Picture(e, start.transform(), "LockCover", {}, kStartSize, "Sprite_Button", kLockColor);
    lock.type = SpriteType::Sliced;
    lock.depth = kContentDepth + 3;
    // The padlock stands beside the caption, which stays readable under the cover.
    Picture(e, lock.transform(), "Lock", kPadlockAt, {56, 56}, "Sprite_Lock").depth =
        kContentDepth + 4;
    // The padlock is a child of the cover, so hiding this one object hides both.
    ui.StartLockObj = &lock.gameObject();
}

} // namespace

void BuildHeader(Engine& e, Transform& root, UIManager& ui) {
    // The bar is a sibling of what it holds, not their parent: a widget's alpha passes to the
    // widgets under it.
    Transform& header = Object(e, "Header", &root, kHeaderAt).transform();
    Picture(e, header, "Bar", {}, kHeaderSize, "Sprite_White", kHeaderColor, kBarDepth);

    Picture(e, header, "LevelBadge", kLevelAt, {kLevelSize, kLevelSize}, "Sprite_Circle",
            kLevelColor, kBarDepth + 1);
    Label& lv = KeyText(e, header, "LevelCaption", kLevelAt + Vector2{0, 24}, 22, "Lobby_Level");
    lv.SetSize(kLevelSize - 20, 28);
    Label& level = Text(e, header, "LevelLabel", kLevelAt + Vector2{0, -12}, 44, "1");
    level.SetSize(kLevelSize - 16, 50);
    Label& name = Text(e, header, "NameLabel", kNameAt, 32);
    name.SetSize(kNameBox.x, kNameBox.y);
    lv.depth = level.depth = name.depth = kBarDepth + 2;

    GameObject& exp = Object(e, "ExpBar", &header, {kExpAt.x, kExpAt.y, 0});
    Sprite& back = Picture(e, exp.transform(), "Back", {}, kExpSize, "Sprite_Bar", kBarBackColor,
                           kBarDepth + 1);
    back.type = SpriteType::Sliced;
    Sprite& fill = Picture(e, exp.transform(), "Fill", {}, kExpSize - Vector2{8, 8}, "Sprite_Bar",
                           kExpColor, kBarDepth + 2);
    fill.type = SpriteType::Filled;
    // Starts empty, in step with the "0/0" text, until real values arrive through userEXPBar.
    fill.fillAmount = 0;
    Label& expText = Text(e, exp.transform(), "ExpLabel", {}, 20, "0/0");
    expText.SetSize(kExpSize.x - 10, kExpSize.y);
    expText.outlineWidth = 1;
    expText.depth = kBarDepth + 3;
    ui.userEXPBar = &fill;
    // Positions matter here: 0 is the level, 1 the experience text, 2 the name.
    ui.UserLevelDatas = {&level, &expText, &name};

    Picture(e, header, "GoldIcon", {kMoneyIconX, kTopRowY}, {50, 50}, "Icon_Gold", kWhite,
            kBarDepth + 1);
    Picture(e, header, "JewelIcon", {kMoneyIconX, kBottomRowY}, {50, 50}, "Icon_Jewel", kWhite,
            kBarDepth + 1);
    // Gold is entry 0 and jewels entry 1. The braces also fix the order of creation, as a braced
    // list is evaluated from left to right.
    ui.GameMoneysData = {&MoneyLabel(e, header, "GoldLabel", kTopRowY),
                         &MoneyLabel(e, header, "JewelLabel", kBottomRowY)};
}

void BuildHomeView(Engine& e, Transform& view, UIManager& ui) {
    BuildRelayBar(e, view, ui);
    BuildMapChoice(e, view, ui);
    BuildStart(e, view, ui);
    BuildMissionEntries(e, view, ui);
}

} // namespace pawvane::lobby_scene

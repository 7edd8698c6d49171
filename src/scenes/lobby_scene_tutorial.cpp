// The lobby tutorial's panel and the box reward popup its first box opens into.
//
// The panel stands over the views and bars and under the popup backdrop: its dark cover takes
// every tap meant for the lobby under it, while the box reward popup and the cat list it opens
// come up over it. Each step's controls sit where the lobby's own stand (the relay slot to fill,
// the start button), so the instruction points at them.
#include "lobby/box_reward_pup_control.h"
#include "lobby/box_reward_slot.h"
#include "lobby/cat_select_btn.h"
#include "lobby/held_key.h"
#include "lobby/tuto_key_slot_btn.h"
#include "lobby/tutorial_control.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"

#include <array>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

// Between the bars (kBarDepth) and the popup backdrop (kBackdropDepth).
constexpr int kTutoDepth = kBarDepth + 5;
constexpr Color kCoverColor{0, 0, 0, 0.75f};
constexpr Color kPointColor{1.0f, 0.9f, 0.35f, 1};
// Two screen widths left of centre, where the panel stands until TutoTP brings it to the origin.
constexpr Vector3 kTutoAway{-2 * kScreenW, 0, 0};
constexpr float kTutoSlideSeconds = 0.25f;
constexpr Vector2 kTextBoard{620, 230};
constexpr Vector2 kTextBox{570, 190};
constexpr float kTextY = 140;
// The key step needs its text higher: the cage reaches up to y 70 (-40 + 110), while a board 230
// high at kTextY would come down to y 25. At 280 its lower edge is at 165.
constexpr float kKeyStepTextY = 280;
constexpr Vector2 kKeyAt{-170, -40};
constexpr Vector2 kCageAt{170, -40};
constexpr float kKeySize = 150, kCageSize = 220;
constexpr Vector2 kSkipAt{0, -30};
constexpr Vector2 kSkipSize{420, 80};
constexpr Vector2 kCatAt{0, -190};
constexpr float kCatSize = 200;
// Added to the whole width and height, so the frame stands out 12 on each side.
constexpr float kPointerPad = 24;

// The box reward popup: a title and three lines (gold, jewels, the cat).
constexpr Vector2 kRewardSize{600, 640};
// The lines stand at y 130, 0 and -130; at 110 high each, 20 stays free between neighbours.
constexpr float kRewardLineY0 = 130, kRewardLineStep = 130;
constexpr Vector2 kRewardLineSize{480, 110};
// Paired by index with kGradeBottoms. RewardLine counts by this array alone, so both must keep the
// same length.
constexpr std::array<Color, 3> kGradeTops{
    {{0.75f, 0.78f, 0.85f, 1}, {0.45f, 0.7f, 1.0f, 1}, {0.85f, 0.55f, 1.0f, 1}}};
constexpr std::array<Color, 3> kGradeBottoms{
    {{0.45f, 0.48f, 0.55f, 1}, {0.2f, 0.4f, 0.8f, 1}, {0.55f, 0.25f, 0.75f, 1}}};

// Takes position(), not localPosition, because the result is used under another parent. It matches
// the lobby control once the panel has slid to the origin, and it is read once at build time, so a
// control moved later is not followed.
Vector2 ScreenAt(const Transform& t) {
    const Vector3 p = t.position();
    return {p.x, p.y};
}

// One step's instruction: its text on a board near the top of the screen.
GameObject& Step(Engine& e, Transform& panel, const char* name, const char* key, float y) {
    // The step object stays at the panel's origin, so its children's places are panel coordinates.
    // It starts inactive, and the caller adds the step's controls and puts it into TutoObjs.
    GameObject& step = Object(e, name, &panel);
    Transform& t = step.transform();
    Board(e, t, kTextBoard, kTutoDepth + 1).transform().localPosition = {0, y, 0};
    Label& text = TextBox(e, t, "Text", {0, y}, kTextBox, 36, kWhite, kTutoDepth + 2);
    text.SetOutline(kDark, 2);
    Localize(text, key);
    step.SetActive(false);
    return step;
}

// A bright frame around the lobby control the step asks for, pressed in its place.
Button& Pointer(Engine& e, Transform& step, const char* name, Vector2 at, Vector2 size) {
    // The frame itself is the button. It comes back without a click handler, so the caller has to
    // add one or a press does nothing.
    Sprite& frame =
        ButtonPicture(e, step, name, at, size + Vector2{kPointerPad, kPointerPad}, "Sprite_Frame");
    frame.color = kPointColor;
    frame.depth = kTutoDepth + 3;
    frame.gameObject().AddComponent<DefaultButton>(); // Return presses it
    return frame.gameObject().AddComponent<Button>();
}

void BuildKeyStep(Engine& e, Transform& panel, TutorialControl& tuto) {
    GameObject& step = Step(e, panel, "TutoKeyStep", "Tuto_Lobby_0", kKeyStepTextY);
    Transform& t = step.transform();
    Picture(e, t, "Cage", kCageAt, {kCageSize, kCageSize}, "Sprite_Frame", kWhite, kTutoDepth + 2);
    Picture(e, t, "CageLock", kCageAt, {80, 80}, "Sprite_Lock", kWhite, kTutoDepth + 3);
    Sprite& key = ButtonPicture(e, t, "TutoKey", kKeyAt, {kKeySize, kKeySize}, "Icon_NormalKey");
    key.depth = kTutoDepth + 3;
    key.gameObject().AddComponent<DefaultButton>(); // Return uses the key
    TutoKeySlotBtn& slot = key.gameObject().AddComponent<TutoKeySlotBtn>();
    slot.tuto = &tuto;
    // The second key picture, handed to the slot as MouseImg. It starts parked and hidden, one
    // depth above the key and the lock so that it draws over both.
    Sprite& held = Picture(e, t, "HeldKey", {}, {kKeySize, kKeySize}, "Icon_NormalKey", kWhite,
                           kTutoDepth + 4);
    held.transform().localPosition = held_key::kParked;
    held.gameObject().SetActive(false);
    slot.MouseImg = &held;
    // The order of the pushes is the order of the steps: key, relay, start at indices 0, 1 and 2,
    // matching the numbers in their text keys. It follows from the call order in BuildTutorial.
    tuto.TutoObjs.push_back(&step);
}

void BuildRelayStep(Engine& e, Transform& panel, TutorialControl& tuto, const UIManager& ui) {
    GameObject& step = Step(e, panel, "TutoRelayStep", "Tuto_Lobby_1", kTextY);
    // The lobby's slots must already be in CatBtnArr and carry a Widget: both pointers are used
    // without a check.
    const CatSelectBtn* slot = ui.CatBtnArr.at(TutorialControl::kTutoRelaySlot);
    const Widget& face = *slot->gameObject().GetComponent<Widget>();
    Pointer(e, step.transform(), "TutoRelaySlot", ScreenAt(slot->transform()),
            {face.width, face.height})
        .onClick.push_back([&tuto] { tuto.SetCatEquip(); });
    tuto.TutoObjs.push_back(&step);
}

void BuildStartStep(Engine& e, Transform& panel, TutorialControl& tuto, const UIManager& ui) {
    GameObject& step = Step(e, panel, "TutoStartStep", "Tuto_Lobby_2", kTextY);
    Transform& t = step.transform();
    // Sprite_Cat01 is just the picture it is built with; tuto keeps the pointer, and the object
    // stays hidden until something shows it.
    tuto.catImg = &Picture(e, t, "TutoCat", kCatAt, {kCatSize, kCatSize}, "Sprite_Cat01", kWhite,
                           kTutoDepth + 2);
    tuto.catImg->gameObject().SetActive(false);
    const Widget& start = *ui.StartBtn->gameObject().GetComponent<Widget>();
    const Vector2 at = ScreenAt(ui.StartBtn->transform());
    // Takes the place and size of the lobby's start button but calls tuto.StartGame(), not the
    // handlers of the button it covers.
    Button& press = ClickButton(e, t, "TutoStartButton", at, "Lobby_Start", kTutoDepth + 3,
                                [&tuto] { tuto.StartGame(); }, {start.width, start.height});
    press.gameObject().AddComponent<DefaultButton>();
    tuto.TutoObjs.push_back(&step);
}

// The background carries the BoxRewardSlot, and the other widgets are its children, so the line
// moves and hides as one. The reference returned lets the caller add to a single line, as the
// cat's "New" tag does.
BoxRewardSlot& RewardLine(Engine& e, Transform& board, const char* name, float y, const char* icon,
                          const char* captionKey) {
    constexpr int d = kPopupDepth + 1;
    Sprite& bg = Picture(e, board, name, {0, y}, kRewardLineSize, "Sprite_Button", kWhite, d);
    bg.type = SpriteType::Sliced;
    bg.SetGradient({1, 1, 1, 0.18f}, {1, 1, 1, 0.08f});
    Transform& t = bg.transform();
    BoxRewardSlot& line = bg.gameObject().AddComponent<BoxRewardSlot>();
    line.rewardBG = &bg;
    // Across the 480 wide line the icon takes x -225 to -135, the caption -120 to 100 and the
    // count 100 to 230. Widening one of them means moving its neighbour.
    line.RewardImg = &Picture(e, t, "Icon", {-180, 0}, {90, 90}, icon, kWhite, d + 1);
    Label& caption = KeyText(e, t, "Caption", {-10, 0}, 30, captionKey);
    caption.SetSize(220, 50);
    caption.depth = d + 1;
    Label& count = Text(e, t, "Count", {165, 0}, 40, "+0");
    count.SetSize(130, 56);
    count.depth = d + 1;
    line.RewardCount = &count;
    // Each line gets the grade colours, gold and jewels included, so the slots are all set up
    // alike.
    for (size_t g = 0; g < kGradeTops.size(); ++g) {
        line.catGradeTopColors.push_back(kGradeTops[g]);
        line.CatGradeBottomColors.push_back(kGradeBottoms[g]);
    }
    return line;
}

} // namespace

// Needs the lobby's own controls built first: the steps read StartBtn and the relay slot for place
// and size, and HomeBtn is copied into mainBtns.
void BuildTutorial(Engine& e, Transform& root, UIManager& ui) {
    GameObject& panel = Object(e, "LobbyTutorial", &root, kTutoAway);
    panel.AddComponent<Panel>().depth = kTutoDepth;
    TutorialControl& tuto = panel.AddComponent<TutorialControl>();
    tuto.TutoTP = &HeldTween<TweenPosition>(panel, kTutoAway, {0, 0, 0}, kTutoSlideSeconds);
    Transform& t = panel.transform();
    tuto.bg = &Sheet(e, t, "TutoCover", kCoverColor, kTutoDepth);
    tuto.bg->takesEvents = true; // the lobby under it waits for the tutorial
    BuildKeyStep(e, t, tuto);
    BuildRelayStep(e, t, tuto, ui);
    BuildStartStep(e, t, tuto, ui);
    // A child of the panel and not of a step, so switching steps leaves it alone; it has to be
    // shown and hidden by itself.
    Button& skip = ClickButton(
        e, t, "TutoSkipButton", kSkipAt, "Tuto_Skip", kTutoDepth + 3,
        [&tuto] { tuto.ClickSkipBtn(); }, kSkipSize);
    tuto.SkipBtn = &skip.gameObject();
    skip.gameObject().SetActive(false);
    // Looked up by object name. If the tab is not found, the second entry of mainBtns is null,
    // while HomeBtn stays first.
    GameObject* keysTab = e.Find("KeysTab");
    tuto.mainBtns = {ui.HomeBtn, keysTab ? keysTab->GetComponent<Toggle>() : nullptr};
    ui.LobbyTuto = &tuto;
}

void BuildBoxRewardPup(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    constexpr Vector3 kAway{0, -kScreenH - 200, 0};
    auto& pup = Dialog<BoxRewardPupControl>(e, root, "BoxRewardPup", popupEnum::BoxReward,
                                            kPopupDepth, kAway, backdrop);
    Transform& t = pup.transform();
    Board(e, t, kRewardSize, kPopupDepth);
    Label& title = KeyText(e, t, "Title", {0, kRewardSize.y / 2 - 70}, 46, "Box_RewardTitle");
    title.SetSize(kRewardSize.x - 60, 64);
    title.depth = kPopupDepth + 1;
    // Gold, jewels, cat: the cat line is taken by index 2 just below, so a reordering has to
    // change that too.
    pup.BoxRewards = {
        &RewardLine(e, t, "GoldLine", kRewardLineY0, "Icon_Gold", "Box_Gold"),
        &RewardLine(e, t, "JewelLine", kRewardLineY0 - kRewardLineStep, "Icon_Jewel", "Box_Jewel"),
        &RewardLine(e, t, "CatLine", kRewardLineY0 - 2 * kRewardLineStep, "Sprite_Cat01",
                    "Box_Pieces")};
    BoxRewardSlot& cat = *pup.BoxRewards[2];
    // Sits on the upper edge of the cat's icon, at depth kPopupDepth + 3 because the icon is at +
    // 2.
    Label& fresh = KeyText(e, cat.transform(), "New", {-180, 50}, 26, "Box_New");
    fresh.SetSize(110, 34);
    fresh.color = kPointColor;
    fresh.depth = kPopupDepth + 3;
    cat.NewTxt = &fresh.gameObject();
    // At y -250, below the last line's lower edge at -185. As the default button it also lets
    // Return close the popup.
    ClickButton(e, t, "BoxRewardOk", {0, -kRewardSize.y / 2 + 70}, "Common_OK", kPopupDepth + 1,
                [&pup] { pup.ClosePupTPTS(); })
        .gameObject()
        .AddComponent<DefaultButton>();
    ui.boxReward = &pup;
}

} // namespace pawvane::lobby_scene

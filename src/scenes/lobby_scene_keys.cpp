// The keys-and-boxes view: its title over the cage (in the lobby's world, lobby_scene_box.cpp)
// and a row of key slots, one per key grade, each with its key, the keys held and, on the free
// key's slot, the time left until the next free key. A key is dragged from its slot to the cage.
#include "data/reward_enums.h"
#include "lobby/held_key.h"
#include "lobby/key_slot_btn.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

#include <array>
#include <string>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

constexpr Vector2 kTitleAt{0, 420};
constexpr Vector2 kTitleBoard{420, 90};
// The row stands on the tabs, under the key and rescue notes' buttons (lobby_scene_profile.cpp);
// the free key's timer sits at the top of its slot, over the key.
constexpr Vector2 kSlotsAt{0, -432};
constexpr Vector2 kSlotsBoard{690, 162};
constexpr Vector2 kSlotSize{150, 148};
constexpr float kSlotSpacing = 165;
constexpr Vector2 kKeyAt{0, 6};
constexpr float kKeySize = 76;
constexpr Vector2 kCountAt{0, -50};
constexpr Vector2 kCountBox{130, 34};
constexpr Vector2 kTimerAt{0, 55};
constexpr Vector2 kTimerBox{136, 28};
constexpr Color kSlotColor{1, 1, 1, 0.9f};
constexpr Color kTimerColor{1, 0.9f, 0.45f, 1};

constexpr std::array<const char*, 4> kKeyIcons{"Icon_NormalKey", "Icon_BronzeKey", "Icon_SilverKey",
                                               "Icon_GoldKey"};

KeySlotBtn& KeySlot(Engine& e, Transform& row, int grade, float x) {
    const std::string name = "KeySlot_" + std::to_string(grade);
    Sprite& frame = ButtonPicture(e, row, name.c_str(), {x, 0}, kSlotSize, "Sprite_Frame");
    frame.color = kSlotColor;
    frame.depth = kContentDepth + 1;
    Transform& t = frame.transform();
    KeySlotBtn& slot = frame.gameObject().AddComponent<KeySlotBtn>();
    slot.myGrade = static_cast<KeyGrade>(kKeyGradeBase + grade);
    slot.keyBtn = &frame.gameObject().AddComponent<Button>();
    const char* icon = kKeyIcons[static_cast<size_t>(grade)];
    slot.myKeyImg =
        &Picture(e, t, "Key", kKeyAt, {kKeySize, kKeySize}, icon, kWhite, kContentDepth + 2);
    Label& count = Text(e, t, "Count", kCountAt, 28, "x0");
    count.SetSize(kCountBox.x, kCountBox.y);
    count.depth = kContentDepth + 3;
    slot.keyCountTxt = &count;
    // The key that follows the finger over the view while it is dragged to the cage; it waits
    // hidden under the view.
    Sprite& held = Picture(e, *row.parent(), name + "_Held", {}, {kKeySize, kKeySize}, icon, kWhite,
                           kContentDepth + 6);
    held.transform().localPosition = held_key::kParked;
    held.gameObject().SetActive(false);
    slot.MouseImg = &held;
    if (slot.myGrade == KeyGrade::Normal) {
        Label& timer = Text(e, t, "Timer", kTimerAt, 22, "");
        timer.SetSize(kTimerBox.x, kTimerBox.y);
        timer.color = kTimerColor;
        timer.depth = kContentDepth + 3;
        timer.gameObject().SetActive(false);
        slot.keyTimer = &timer;
    }
    return slot;
}

} // namespace

void BuildKeyBoxView(Engine& e, Transform& view, UIManager& ui) {
    GameObject& title = Object(e, "Title", &view, {kTitleAt.x, kTitleAt.y, 0});
    Board(e, title.transform(), kTitleBoard, kContentDepth);
    KeyText(e, title.transform(), "Caption", {}, 44, "Lobby_Keys").depth = kContentDepth + 1;

    GameObject& row = Object(e, "KeySlots", &view, {kSlotsAt.x, kSlotsAt.y, 0});
    Board(e, row.transform(), kSlotsBoard, kContentDepth);
    for (int grade = 0; grade < static_cast<int>(kKeyIcons.size()); ++grade) {
        const float x = kSlotSpacing * (static_cast<float>(grade) - 1.5f);
        ui.myKeySlotBtnArr.push_back(&KeySlot(e, row.transform(), grade, x));
    }
    BuildBoxView(e, view, ui);
}

} // namespace pawvane::lobby_scene

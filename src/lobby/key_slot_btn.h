// KeySlotBtn: one key slot of the keys-and-boxes view, one per key grade. It shows how many keys
// of its grade the player holds ("x3") and, on the free (Normal) key's slot, the time left on the
// free-key charge while one runs; its button is enabled only while keys are held. The lobby fills
// keyCount and isUsed from haveKeyList and calls SetData (UIManager::KeySlotInit).
//
// The charge's time left is read when SetData runs and then counted down from the clock, so the
// label follows the minutes without reading the profile again (a steady lobby frame allocates
// nothing: the text, remade once a minute, fits the label's string).
//
// A key is used by dragging it from its slot onto the cage: the press shows the key icon
// (MouseImg) over the slot, the drag moves it with the finger and cancels the touch's click, and
// the release parks it again and looks at what is under the finger (SetMousePos): on the cage's
// drop spot (tag kCageTag) the box opens with the key; anywhere else nothing is spent and the
// icon is simply gone, the slot still showing its key. On the desktop Return on the focused slot
// opens the box with its key (a click that no pointer made); a tap of the pointer spends nothing.
// UseOnBox is that plain path, for whatever presses the slot by key.
#pragma once

#include "data/reward_enums.h"
#include "platform/component.h"
#include "platform/date_time.h"
#include "platform/math.h"
#include "platform/ui/ui_event_handler.h"

#include <optional>
#include <string_view>

namespace pawvane {

class Button;
class Label;
class Sprite;
class UIRoot;

class KeySlotBtn : public Component, public UIEventHandler {
public:
    static constexpr std::string_view kCageTag = "Cage";

    // ---- scene-set -------------------------------------------------------------------------
    Label* keyCountTxt = nullptr; // "x{0}" with the keys held
    Label* keyTimer = nullptr;    // the free-key charge's time left (Normal slot only)
    Sprite* MouseImg = nullptr;   // the key icon that follows the finger while dragging
    Sprite* myKeyImg = nullptr;   // the slot's own key picture
    Button* keyBtn = nullptr;     // enabled while keys are held
    KeyGrade myGrade = KeyGrade::Normal;

    bool isUsed = false; // keys are held, so the slot can be dragged
    int keyCount = 0;    // keys held, as shown
    float speed = 1;
    Vector2 PrePos{};
    UIRoot* mRoot = nullptr;

    void SetData();
    void OnPress(bool isPressed) override;
    void OnDrag(Vector2 delta) override;
    void OnClick() override;
    bool ClaimsDrag() const override { return true; }
    // The drop: on the cage, the box opens with this slot's key.
    void SetMousePos();

    // ---- our own -------------------------------------------------------------------------------
    // Opens the box with one key of this slot (UIManager::ClickKeySlot), counts it off and, on
    // the free key's slot, shows the charge the last key started. False, spending nothing, while
    // the slot holds no key, takes no presses, or a box is already opening.
    bool UseOnBox();

protected:
    void Update() override;

private:
    // Keys are held and the slot's button takes presses (not while a box opens).
    bool Draggable() const;
    void ShowTimeLeft();
    std::optional<DateTime> chargeEnds_; // while a charge runs and this slot shows it
    int64_t shownMinutes_ = -1;
};

} // namespace pawvane

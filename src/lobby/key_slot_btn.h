// KeySlotBtn: one key slot of the keys-and-boxes view, one per key grade. It shows how many keys
// of its grade the player holds ("x3") and, on the free (Normal) key's slot, the time left on the
// free-key charge while one runs; its button is enabled only while keys are held. The lobby fills
// keyCount and isUsed from haveKeyList and calls SetData (UIManager::KeySlotInit).
//
// The charge's time left is read when SetData runs and then counted down from the clock, so the
// label follows the minutes without reading the profile again (a steady lobby frame allocates
// nothing: the text, remade once a minute, fits the label's string).
//
// Dragging a key onto the cage (the press, drag and drop handlers and PrePos / mRoot) belongs to
// the box view that spends it.
#pragma once

#include "data/reward_enums.h"
#include "platform/component.h"
#include "platform/date_time.h"
#include "platform/math.h"

#include <optional>

namespace pawvane {

class Button;
class Label;
class Sprite;
class UIRoot;

class KeySlotBtn : public Component {
public:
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

protected:
    void Update() override;

private:
    void ShowTimeLeft();
    std::optional<DateTime> chargeEnds_; // while a charge runs and this slot shows it
    int64_t shownMinutes_ = -1;
};

} // namespace pawvane

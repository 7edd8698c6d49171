#include "key_slot_btn.h"

#include "data/data_manager.h"
#include "data/day_check_manager.h"
#include "lobby/held_key.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_input_system.h"
#include "platform/unbiased_clock.h"

#include <algorithm>
#include <string>

namespace pawvane {

namespace {

DayCheckManager* DayCheck() {
    DataManager* dm = DataManager::instance;
    return dm ? dm->dayCheck : nullptr;
}

} // namespace

void KeySlotBtn::SetData() {
    isUsed = keyCount > 0;
    if (keyCountTxt) {
        keyCountTxt->text = std::to_string(keyCount);
        keyCountTxt->text.insert(keyCountTxt->text.begin(), 'x');
    }
    // While a box opens every slot waits (BoxViewControl::PlayCatGetAnim), the one just used too.
    const UIManager* ui = UIManager::instance;
    if (keyBtn) keyBtn->SetIsEnabled(keyCount > 0 && !(ui && ui->isBoxGetAnim));
    if (myGrade != KeyGrade::Normal || !keyTimer) return;
    // The free key's slot: its timer shows exactly while a charge runs.
    DayCheckManager* day = DayCheck();
    const std::optional<int64_t> left = day ? day->ChargeSecondsLeft() : std::nullopt;
    chargeEnds_.reset();
    if (left) chargeEnds_ = engine().clock().Now().AddSeconds(*left);
    keyTimer->gameObject().SetActive(left.has_value());
    shownMinutes_ = -1;
    ShowTimeLeft();
}

bool KeySlotBtn::Draggable() const {
    return isUsed && (!keyBtn || keyBtn->isEnabled());
}

void KeySlotBtn::OnPress(bool isPressed) {
    if (!Draggable()) return;
    if (isPressed) {
        held_key::Show(MouseImg, transform(), PrePos);
        return;
    }
    held_key::Park(MouseImg);
    SetMousePos();
    PrePos = {0, 0};
}

void KeySlotBtn::OnDrag(Vector2 delta) {
    if (!Draggable()) return;
    held_key::Follow(*this, mRoot, MouseImg, delta);
    PrePos = delta;
}

void KeySlotBtn::OnClick() {
    // Only a click without a pointer: Return on the focused slot.
    const UIInputSystem* input = UIInputSystem::Of(engine());
    if (input && !input->currentTouch()) UseOnBox();
}

void KeySlotBtn::SetMousePos() {
    // What the finger is over at its release; a key pressed by keyboard has no finger.
    const UIInputSystem* input = UIInputSystem::Of(engine());
    const UITouch* touch = input ? input->currentTouch() : nullptr;
    if (touch && touch->current && touch->current->CompareTag(kCageTag)) UseOnBox();
}

bool KeySlotBtn::UseOnBox() {
    UIManager* ui = UIManager::instance;
    // ClickKeySlot shows the count left, and the charge that using the last free key started
    // (BoxDataManager::UseKey).
    return Draggable() && ui && ui->ClickKeySlot(myGrade);
}

void KeySlotBtn::Update() {
    if (chargeEnds_) ShowTimeLeft();
}

void KeySlotBtn::ShowTimeLeft() {
    if (!chargeEnds_ || !keyTimer) return;
    const int64_t left = std::max<int64_t>(0, *chargeEnds_ - engine().clock().Now());
    const int64_t minutes = left / 60;
    if (minutes == shownMinutes_) return;
    shownMinutes_ = minutes;
    keyTimer->text = DayCheckManager::FreeKeyTimeText(left);
}

} // namespace pawvane

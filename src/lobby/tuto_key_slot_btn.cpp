#include "tuto_key_slot_btn.h"

#include "data/reward_enums.h"
#include "lobby/held_key.h"
#include "lobby/tutorial_control.h"
#include "lobby/ui_manager.h"

namespace pawvane {

void TutoKeySlotBtn::OnPress(bool isPressed) {
    if (isPressed) {
        held_key::Show(MouseImg, transform(), PrePos);
        return;
    }
    held_key::Park(MouseImg);
    SetMousePos();
    PrePos = {0, 0};
}

void TutoKeySlotBtn::OnDrag(Vector2 delta) {
    held_key::Follow(*this, mRoot, MouseImg, delta);
    PrePos = delta;
}

void TutoKeySlotBtn::SetMousePos() {
    if (!tuto || tuto->isGetCat) return; // the box is already opening
    UIManager* ui = UIManager::instance;
    tuto->isGetCat = true;
    tuto->DisableBg(false);
    tuto->resetTutoObj();
    if (!ui || !ui->ClickKeySlot(KeyGrade::Normal)) {
        // No key to use: the tutorial goes on to the relay, where its skip button shows.
        tuto->isGetCat = false;
        tuto->NextStepTuto();
    }
}

} // namespace pawvane

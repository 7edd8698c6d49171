#include "tuto_key_slot_btn.h"

#include "data/reward_enums.h"
#include "lobby/tutorial_control.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_root.h"

namespace pawvane {

void TutoKeySlotBtn::OnPress(bool isPressed) {
    if (!MouseImg) return;
    GameObject& key = MouseImg->gameObject();
    if (isPressed) {
        key.SetActive(true);
        if (PrePos == Vector2{0, 0}) key.transform().localPosition = transform().localPosition;
        return;
    }
    key.SetActive(false);
    key.transform().localPosition = kParked;
    SetMousePos();
    PrePos = {0, 0};
}

void TutoKeySlotBtn::OnDrag(Vector2 delta) {
    if (!mRoot) mRoot = FindInParents<UIRoot>(gameObject());
    if (const UIInputSystem* input = UIInputSystem::Of(engine()))
        if (UITouch* touch = input->currentTouch()) touch->CancelClick();
    PrePos = delta;
    if (!MouseImg) return;
    // Window pixels to virtual pixels (the UI's world), then to the picture's parent's axes.
    const float adjust = mRoot ? mRoot->pixelSizeAdjustment() : 1.0f;
    Transform& t = MouseImg->transform();
    const Vector3 scale = t.parent() ? t.parent()->lossyScale() : Vector3{1, 1, 1};
    t.localPosition.x += delta.x * adjust / (scale.x != 0 ? scale.x : 1);
    t.localPosition.y += delta.y * adjust / (scale.y != 0 ? scale.y : 1);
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

/*
 * Turns the model with the drag and, on release, restarts the return tween from wherever the drag
 * left it.
 */
#include "char_obj_rotate.h"

#include "platform/engine.h"
#include "platform/transform.h"
#include "platform/tween/tween_rotation.h"
#include "platform/ui/ui_input_system.h"

namespace pawvane {

void CharObjRotate::OnDrag(Vector2 delta) {
    if (UIInputSystem* ui = UIInputSystem::Of(engine()))
        if (UITouch* t = ui->currentTouch()) t->CancelClick();
    // With range 1, a drag of 100 pixels to the right turns the model by -50 about y.
    if (CharObj) CharObj->Rotate({0, delta.x * -0.5f * range, 0});
}

void CharObjRotate::OnPress(bool isPressed) {
    if (isPressed || !CharObj || !tr_) return;
    tr_->from = CharObj->localEulerAngles;
    tr_->Restart();
}

} // namespace pawvane

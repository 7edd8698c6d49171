#include "char_obj_rotate.h"

#include "platform/transform.h"
#include "platform/tween/tween_rotation.h"

namespace pawvane {

void CharObjRotate::OnDrag(float dx) {
    if (CharObj) CharObj->Rotate({0, dx * -0.5f * range, 0});
}

void CharObjRotate::OnPress(bool pressed) {
    if (pressed || !CharObj || !tr_) return;
    tr_->from = CharObj->localEulerAngles;
    tr_->Restart();
}

} // namespace pawvane

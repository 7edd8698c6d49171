#include "tutorial_btn.h"

#include "tutorial_manager.h"

namespace pawvane {

void TutorialBtn::OnPress(bool pressed) {
    if (pressed) {
        pressed_ = true;
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    if (tm) tm->NextBtn();
}

} // namespace pawvane

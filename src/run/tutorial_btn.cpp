/*
 * Passes the release, not the press, to the tutorial manager.
 */
#include "tutorial_btn.h"

#include "tutorial_manager.h"

namespace pawvane {

void TutorialBtn::OnPress(bool isPressed) {
    if (!isPressed && tm) tm->NextBtn();
}

} // namespace pawvane

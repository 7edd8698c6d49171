// One of the two struggle buttons shown while the runner is trapped: a press counts a struggle
// (and, when it frees the runner, moves it one lane that way).
#pragma once

#include "platform/component.h"

namespace pawvane {

class CharJump : public Component {
public:
    bool isLeft = false; // scene-set

    // The widget's press event (pressed true on the way down).
    void OnPress(bool pressed);
};

} // namespace pawvane

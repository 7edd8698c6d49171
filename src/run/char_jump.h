// One of the two struggle buttons shown while the runner is trapped: a press counts a struggle
// (and, when it frees the runner, moves it one lane that way).
#pragma once

#include "platform/component.h"
#include "platform/ui/ui_event_handler.h"

namespace pawvane {

class CharJump : public Component, public UIEventHandler {
public:
    bool isLeft = false; // scene-set

    void OnPress(bool isPressed) override;
};

} // namespace pawvane

// The run tutorial's tap area: the release of a press moves the tutorial on.
#pragma once

#include "platform/component.h"
#include "platform/ui/ui_event_handler.h"

namespace pawvane {

class TutorialManager;

class TutorialBtn : public Component, public UIEventHandler {
public:
    TutorialManager* tm = nullptr; // scene-set

    void OnPress(bool isPressed) override;
};

} // namespace pawvane

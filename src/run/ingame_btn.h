// An on-screen button of the run: pressed down with kind SkillStart, it fires the active skill.
#pragma once

#include "hud_enum.h"
#include "platform/component.h"
#include "platform/ui/ui_event_handler.h"

namespace pawvane {

class IngameBtn : public Component, public UIEventHandler {
public:
    HUDEnum state_ = HUDEnum::None; // scene-set

    void OnPress(bool isPressed) override;
};

} // namespace pawvane

// An on-screen button of the run: pressed down with kind SkillStart, it fires the active skill.
#pragma once

#include "hud_enum.h"
#include "platform/component.h"

namespace pawvane {

class IngameBtn : public Component {
public:
    HUDEnum state_ = HUDEnum::None; // scene-set

    // The widget's press event (pressed true on the way down).
    void OnPress(bool pressed);
};

} // namespace pawvane

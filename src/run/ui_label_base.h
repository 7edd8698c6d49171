// UILabelBase: the base of HUD labels. Each label says which HUDEnum kind it shows; the HUD's
// SetLabel finds every registered label of a kind and gives it the new text.
#pragma once

#include "hud_enum.h"
#include "platform/component.h"

#include <string_view>

namespace pawvane {

class Label;

class UILabelBase : public Component {
public:
    HUDEnum hudLabelState_ = HUDEnum::None; // scene-set
    Label* label_ = nullptr;                // scene-set, or the label on the same object
    bool isInvoke = false;                  // scene-set: hide again after invokeTime
    float invokeTime = 0;                   // scene-set, seconds

    virtual void SetLabelValue(std::string_view /*str*/, bool /*isTrue*/) {}
};

} // namespace pawvane

// A HUD label: registers with the HUD once it starts; SetLabelValue shows (or hides) it with a
// new text and, when isInvoke is set, hides it again after invokeTime seconds of game time.
#pragma once

#include "ui_label_base.h"

namespace pawvane {

class InGameLabel : public UILabelBase {
public:
    void SetLabelValue(std::string_view str, bool isTrue) override;
    void FalseInvoke();

protected:
    void Start() override;
};

} // namespace pawvane

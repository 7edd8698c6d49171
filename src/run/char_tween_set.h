// On a cat model's skinned mesh: hands its blink colour tween to the runner once it starts.
#pragma once

#include "platform/component.h"

namespace pawvane {

class TweenColor;

class CharTweenSet : public Component {
public:
    TweenColor* col = nullptr;

protected:
    void Start() override;
};

} // namespace pawvane

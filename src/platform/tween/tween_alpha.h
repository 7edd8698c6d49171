// Fades a widget or panel (by default the one on this object), or else the colour alpha of this
// object's mesh renderer.
#pragma once

#include "value_tween.h"

namespace pawvane {

class MeshRenderer;
class UIRect;

class TweenAlpha : public ValueTween<float> {
public:
    TweenAlpha() : ValueTween(1.0f, 1.0f) {}

    // Set by the builder, or found on this object at the first step. Must outlive the tween.
    UIRect* target = nullptr;

    float value() const override;
    void SetValue(float v) override;

private:
    UIRect* Rect() const;
    MeshRenderer* Mesh() const;
};

} // namespace pawvane

// Tints a widget (by default the one on this object), or else this object's mesh renderer: a
// blinking cat, a flashing label.
#pragma once

#include "value_tween.h"

namespace pawvane {

class MeshRenderer;
class Widget;

class TweenColor : public ValueTween<Color> {
public:
    // Set by the builder, or found on this object at the first step. Must outlive the tween.
    Widget* target = nullptr;

    Color value() const override;
    void SetValue(Color v) override;

private:
    Widget* Target() const;
    MeshRenderer* Mesh() const;
};

} // namespace pawvane

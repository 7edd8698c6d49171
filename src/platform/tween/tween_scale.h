// Scales an object between two local scales.
#pragma once

#include "platform/transform.h"
#include "value_tween.h"

namespace pawvane {

class TweenScale : public ValueTween<Vector3> {
public:
    TweenScale() : ValueTween(Vector3{1, 1, 1}, Vector3{1, 1, 1}) {}

    Vector3 value() const override { return transform().localScale; }
    void SetValue(Vector3 v) override { transform().localScale = v; }
};

} // namespace pawvane

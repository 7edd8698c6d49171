// Turns an object between two local Euler rotations (degrees), each angle interpolated on its
// own, so a turn of more than 180 degrees (a speedometer needle's sweep) goes the long way as
// asked rather than the short way round.
#pragma once

#include "platform/transform.h"
#include "value_tween.h"

namespace pawvane {

class TweenRotation : public ValueTween<Vector3> {
public:
    Vector3 value() const override { return transform().localEulerAngles; }
    void SetValue(Vector3 v) override { transform().localEulerAngles = v; }
};

} // namespace pawvane

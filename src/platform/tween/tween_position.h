// Moves an object between two positions: local ones, or world ones when worldSpace is set.
#pragma once

#include "platform/transform.h"
#include "value_tween.h"

namespace pawvane {

class TweenPosition : public ValueTween<Vector3> {
public:
    bool worldSpace = false;

    Vector3 value() const override {
        return worldSpace ? transform().position() : transform().localPosition;
    }
    void SetValue(Vector3 v) override {
        if (worldSpace)
            transform().SetPosition(v);
        else
            transform().localPosition = v;
    }
};

} // namespace pawvane

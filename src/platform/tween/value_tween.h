// A tween of one value of type V between `from` and `to`: the shared part of the position,
// rotation, scale, alpha, colour, slider, field-of-view and height tweens. Each of those says how
// to read and write its target's value.
#pragma once

#include "platform/math.h"
#include "tweener.h"

namespace pawvane {

inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color TweenLerp(Color a, Color b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t),
            TweenLerp(a.a, b.a, t)};
}

template <class V> class ValueTween : public Tweener {
public:
    V from{};
    V to{};

    // The target's value now.
    virtual V value() const = 0;
    virtual void SetValue(V v) = 0;
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

protected:
    ValueTween() = default;
    ValueTween(V f, V t) : from(f), to(t) {}
    void OnUpdate(float factor, bool) override { SetValue(TweenLerp(from, to, factor)); }
};

} // namespace pawvane

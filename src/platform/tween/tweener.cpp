/*
 * Turns frame time into a raw factor and hands its shaped form to the subclass. Advance spends the
 * delay, moves the factor as the style asks, then goes through Sample, which clamps, shapes and
 * calls OnUpdate; a Once tween's last step goes through Finish instead. Enabling lists the tween
 * for stepping and disabling removes it. The stored factor stays unshaped, so easing does not
 * disturb the timing.
 */
#include "tweener.h"

#include "platform/engine.h"
#include "platform/guarded_call.h"
#include "platform/ui/ui_rect.h"

#include <cmath>

namespace pawvane {

namespace {

Tweener* g_current = nullptr;

// Four parabolas that meet at height 1: at f = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and
// the second dips to 0.75 at f = 1.5 / 2.75.
float BounceOut(float f) {
    if (f < 1 / 2.75f) return 7.5625f * f * f;
    if (f < 2 / 2.75f) {
        f -= 1.5f / 2.75f;
        return 7.5625f * f * f + 0.75f;
    }
    if (f < 2.5f / 2.75f) {
        f -= 2.25f / 2.75f;
        return 7.5625f * f * f + 0.9375f;
    }
    f -= 2.625f / 2.75f;
    return 7.5625f * f * f + 0.984375f;
}

} // namespace

Tweener* Tweener::current() {
    return g_current;
}

void Tweener::Play(bool forward) {
    direction_ = forward ? 1 : -1;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    started_ = false;
    delayLeft_ = 0;
    factor_ = 0;
    Sample(0, false);
}

void Tweener::Restart() {
    ResetToBeginning();
    PlayForward();
}

void Tweener::SetTweenFactor(float factor) {
    factor_ = mathf::Clamp01(factor);
    Sample(factor_, false);
}

float Tweener::Shape(float f) const {
    constexpr float kPi = mathf::Pi;
    switch (method) {
    case TweenMethod::Linear:
        break;
    case TweenMethod::EaseIn:
        f = 1 - std::sin(0.5f * kPi * (1 - f));
        break;
    case TweenMethod::EaseOut:
        f = std::sin(0.5f * kPi * f);
        break;
    case TweenMethod::EaseInOut:
        f = f - std::sin(2 * kPi * f) / (2 * kPi);
        break;
    case TweenMethod::BounceIn:
        f = 1 - BounceOut(1 - f);
        break;
    case TweenMethod::BounceOut:
        f = BounceOut(f);
        break;
    }
    // The curve's result is not clamped, so a curve may overshoot: 1.1 puts the target a tenth
    // past `to`.
    return curve ? curve(f) : f;
}

void Tweener::Sample(float factor, bool finished) {
    OnUpdate(Shape(mathf::Clamp01(factor)), finished);
}

void Tweener::OnEnable() {
    LiveRegistry<Tweener>::Add(*this);
    movesUi_ = FindInParents<UIRect>(gameObject()) != nullptr;
}

void Tweener::Advance(float gameSeconds, float realSeconds) {
    if (movesUi_) engine().NoteUiMoved();
    float dt = ignoreTimeScale ? realSeconds : gameSeconds;
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // With 0.1 s of delay left and a 0.25 s frame, the tween itself moves on by 0.15 s.
        dt = -delayLeft_; // the rest of this frame after the delay ran out
        delayLeft_ = 0;
    }
    // Written as a negation so that zero, negative and NaN durations all avoid the division.
    const bool instant = !(duration > 0);
    const float step = instant ? 1.0f : dt / duration;
    switch (style) {
    case TweenStyle::Once:
        factor_ += static_cast<float>(direction_) * step;
        if (instant || (direction_ > 0 ? factor_ >= 1 : factor_ <= 0)) {
            factor_ = direction_ > 0 ? 1.0f : 0.0f;
            Finish();
            return;
        }
        break;
    case TweenStyle::Loop:
        if (instant) {
            factor_ = direction_ > 0 ? 1.0f : 0.0f;
            break;
        }
        factor_ += static_cast<float>(direction_) * step;
        // Floor wraps both ways: 1.2 becomes 0.2, and in reverse -0.2 becomes 0.8.
        factor_ -= std::floor(factor_); // back into [0, 1)
        break;
    case TweenStyle::PingPong:
        if (instant) {
            factor_ = direction_ > 0 ? 1.0f : 0.0f;
            break;
        }
        {
            // Unfold the back-and-forth into one forward run over a period of 2: 0..1 going up,
            // 1..2 coming down. A step of any length then lands in one place.
            const float u = (direction_ > 0 ? factor_ : 2 - factor_) + step;
            // Going up from 0.9 with a step of 0.3, u and p are 1.2, so the factor becomes 0.8 and
            // the direction turns to -1.
            const float p = u - 2 * std::floor(u / 2);
            factor_ = p < 1 ? p : 2 - p;
            direction_ = p < 1 ? 1 : -1;
        }
        break;
    }
    Sample(factor_, false);
}

void Tweener::Finish() {
    Sample(factor_, true);
    // Disabled before the callbacks run, so that a callback can restart this tween without being
    // undone here.
    SetEnabled(false);
    Tweener* before = g_current;
    g_current = this;
    RunAllGuarded(gameObject(), "finish callback of the tween", onFinished);
    g_current = before;
}

} // namespace pawvane

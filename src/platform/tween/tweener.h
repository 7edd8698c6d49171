// The shared base of every tween: a factor that runs from 0 (`from`) to 1 (`to`) over
// `duration` seconds after `delay`, shaped by `method`, applied by the subclass to its target.
//
// Playing is the component's enabled state, as in the editor engines game code is written for:
// an enabled tween on an active object plays (so a tween added to a scene plays from its first
// frame unless the builder disables it); PlayForward and PlayReverse enable it, and a Once tween
// disables itself when it reaches its end, then runs its finish callbacks.
//
//   PlayForward   runs the factor toward 1 from where it is; PlayReverse toward 0. A tween at
//                 its start that is played in reverse therefore ends at once, at `from`.
//   ResetToBeginning   factor 0, the target shows `from`, and the delay counts again.
//   Restart       ResetToBeginning then PlayForward: from `from` again, wherever it was.
//   style         Once stops at the end; Loop jumps back to the start; PingPong turns around.
//   ignoreTimeScale   real time: the tween runs on while the time scale is 0 (pause screens).
//
// The delay counts once per start from the beginning (creation or ResetToBeginning), not at each
// change of direction. Tweens advance after LateUpdate, through the TweenSystem that the engine's
// owner adds; without one they stand still.
#pragma once

#include "platform/component.h"
#include "platform/live_registry.h"

#include <functional>
#include <vector>

namespace pawvane {

enum class TweenStyle { Once, Loop, PingPong };
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

class Tweener : public Component {
public:
    using Callback = std::function<void()>;

    float duration = 1; // seconds; 0 jumps to the end
    float delay = 0;    // seconds before the first step after a (re)start
    TweenStyle style = TweenStyle::Once;
    TweenMethod method = TweenMethod::Linear;
    bool ignoreTimeScale = false;
    // Optional shape applied after `method`: maps 0..1 to the factor given to the target.
    std::function<float(float)> curve;
    // Run, in order, each time a Once tween reaches its end.
    std::vector<Callback> onFinished;

    void AddOnFinished(Callback callback) { onFinished.push_back(std::move(callback)); }
    void SetOnFinished(Callback callback) {
        onFinished.clear();
        onFinished.push_back(std::move(callback));
    }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Plays in the other direction from where it is.
    void Toggle() { Play(direction_ < 0); }
    void ResetToBeginning();
    void Restart();

    bool isPlaying() const { return isActiveAndEnabled(); }
    // +1 toward `to`, -1 toward `from`.
    int direction() const { return direction_; }
    float tweenFactor() const { return factor_; }
    // Moves the factor and shows it at once.
    void SetTweenFactor(float factor);
    // Shows the target at the given factor (0 `from`, 1 `to`) without changing the factor.
    void Sample(float factor, bool finished);

    // The factor the target is shown at for a raw factor (0..1): `method`, then `curve`.
    float Shape(float factor) const;

    // One step of `gameSeconds` or (ignoreTimeScale) `realSeconds`. The TweenSystem calls it.
    void Advance(float gameSeconds, float realSeconds);

    // The tween whose finish callbacks are running, else nullptr.
    static Tweener* current();

protected:
    // Shows the target at the shaped factor.
    virtual void OnUpdate(float factor, bool finished) = 0;
    void OnEnable() override;
    void OnDisable() override { LiveRegistry<Tweener>::Remove(*this); }

private:
    friend class LiveRegistry<Tweener>;
    void Finish();

    float factor_ = 0;
    float delayLeft_ = 0;
    int direction_ = 1;
    bool started_ = false; // the delay of this start has begun counting
    bool movesUi_ = false; // on an object of a UI tree: each step is a move of the UI
    size_t registryIndex_ = LiveRegistry<Tweener>::kNotListed;
};

} // namespace pawvane

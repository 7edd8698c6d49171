// Moves a progress bar's value (by default the bar on this object), so bars glide to a new value:
// set from to the old value, to to the new one, Restart.
#pragma once

#include "platform/ui/progress_bar.h"
#include "target_tween.h"

namespace pawvane {

struct ProgressBarValue {
    static float Get(const ProgressBar& b) { return b.value(); }
    static void Set(ProgressBar& b, float v) { b.SetValue(v); }
};

class TweenSlider : public TargetTween<float, ProgressBar, ProgressBarValue> {};

} // namespace pawvane

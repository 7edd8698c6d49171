/*
 * Snaps and stores the fraction, then shows it on the foreground before onChange runs.
 */
#include "progress_bar.h"

#include "platform/game_object.h"
#include "sprite.h"

#include <cmath>

namespace pawvane {

void ProgressBar::SetValue(float v) {
    v = std::isfinite(v) ? mathf::Clamp01(v) : 0.0f;
    if (numberOfSteps >= 2) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // With 5 steps, 0.6 * 4 = 2.4 rounds to 2 and gives 0.5; both ends stay reachable.
        v = std::round(v * steps) / steps;
    }
    if (v == value_) return;
    value_ = v;
    ForceUpdate();
    for (size_t i = 0; i < onChange.size(); ++i)
        if (onChange[i]) onChange[i]();
}

void ProgressBar::ForceUpdate() {
    Widget* fg = foreground ? foreground : gameObject().GetComponent<Widget>();
    if (!fg) return;
    if (auto* sprite = dynamic_cast<Sprite*>(fg); sprite && sprite->type == SpriteType::Filled) {
        sprite->fillAmount = value_;
        return;
    }
    // Taken before the first stretch; later calls must scale this width, not the already shortened
    // one.
    if (fullWidth <= 0) fullWidth = fg->width;
    fg->width = fullWidth * value_;
}

} // namespace pawvane

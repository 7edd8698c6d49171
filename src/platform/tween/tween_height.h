// Changes the height of a widget (by default the one on this object): a list that folds open.
#pragma once

#include "platform/ui/widget.h"
#include "target_tween.h"

namespace pawvane {

struct WidgetHeight {
    static float Get(const Widget& w) { return w.height; }
    static void Set(Widget& w, float v) { w.height = v; }
};

class TweenHeight : public TargetTween<float, Widget, WidgetHeight> {
public:
    TweenHeight() : TargetTween(100.0f, 100.0f) {}
};

} // namespace pawvane

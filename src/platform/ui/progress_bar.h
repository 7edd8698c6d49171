// A bar that shows a fraction 0..1 by its foreground widget: a filled sprite takes the fraction
// as its fill amount; any other widget is stretched to that fraction of fullWidth (the
// foreground's width when the bar first drew it, unless set).
#pragma once

#include "platform/component.h"

#include <functional>
#include <vector>

namespace pawvane {

class Widget;

class ProgressBar : public Component {
public:
    // The widget that shows the fraction; null: a widget on this object.
    Widget* foreground = nullptr;
    float fullWidth = 0; // 0: taken from the foreground the first time
    // 0: continuous; n >= 2: the value snaps to n evenly spaced steps.
    int numberOfSteps = 0;
    std::vector<std::function<void()>> onChange;

    float value() const { return value_; }
    // Clamped to 0..1 (and snapped to the steps); onChange runs when the value changes.
    void SetValue(float v);
    // Shows the current value on the foreground again (after the foreground changed).
    void ForceUpdate();

protected:
    void Awake() override { ForceUpdate(); }

private:
    float value_ = 1;
};

} // namespace pawvane

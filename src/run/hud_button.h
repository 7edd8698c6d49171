// A plain HUD button (pause, resume, give up, back to the lobby): its click runs the actions the
// scene wired to it. The toolkit's press and click events reach it through Click; tests and the
// autoplay bot press it the same way, by object.
#pragma once

#include "platform/component.h"

#include <functional>
#include <vector>

namespace pawvane {

class HudButton : public Component {
public:
    std::vector<std::function<void()>> onClick; // scene-set

    // Runs the actions when the button's object is shown; a hidden button takes no clicks.
    void Click();
};

} // namespace pawvane

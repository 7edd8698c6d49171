// The run tutorial's tap area: the release of a press moves the tutorial on.
#pragma once

#include "platform/component.h"

namespace pawvane {

class TutorialManager;

class TutorialBtn : public Component {
public:
    TutorialManager* tm = nullptr; // scene-set

    // The widget's press event: pressed true on the way down, false on release.
    void OnPress(bool pressed);

private:
    bool pressed_ = false;
};

} // namespace pawvane

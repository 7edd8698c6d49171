// A cat model the player spins by dragging sideways; on release it turns back to its rest angle
// through its rotation tween.
#pragma once

#include "platform/component.h"

namespace pawvane {

class Transform;
class TweenRotation;

class CharObjRotate : public Component {
public:
    Transform* CharObj = nullptr;   // scene-set
    float range = 1;                // scene-set
    TweenRotation* tr_ = nullptr;   // scene-set: turns back to the rest angle

    // The widget's drag event: horizontal drag delta in pixels. The toolkit cancels the press's
    // click once a drag starts.
    void OnDrag(float dx);
    // The widget's press event; a release turns the model back.
    void OnPress(bool pressed);
};

} // namespace pawvane

// A cat model the player spins by dragging sideways; on release it turns back to its rest angle
// through its rotation tween.
#pragma once

#include "platform/component.h"
#include "platform/ui/ui_event_handler.h"

namespace pawvane {

class Transform;
class TweenRotation;

class CharObjRotate : public Component, public UIEventHandler {
public:
    Transform* CharObj = nullptr; // scene-set
    float range = 1;              // scene-set
    TweenRotation* tr_ = nullptr; // scene-set: turns back to the rest angle

    // Spins by the horizontal drag delta (pixels) and cancels the press's click.
    void OnDrag(Vector2 delta) override;
    // A release turns the model back.
    void OnPress(bool isPressed) override;
};

} // namespace pawvane

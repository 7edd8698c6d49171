// ProjectileMover: one of the runner's projectiles (the obstacle-destroying skill). StartMove
// launches it down the runner's lane with its flight tween; the scene calls EndMove when the
// flight ends (the tween's finish event).
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace pawvane {

class Collider;
class GameObject;
class TweenPosition;

class ProjectileMover : public Component {
public:
    TweenPosition* tpos = nullptr;
    bool isMove = false;
    Vector3 startPos{};
    GameObject* effect_ = nullptr; // scene-set: the flight effect
    Collider* col = nullptr;

    void StartMove();
    void EndMove();

protected:
    void Start() override;
};

} // namespace pawvane

// ObstacleItem: on every block object; knows its block type, its animator and its rest position.
#pragma once

#include "block_types.h"
#include "platform/component.h"
#include "platform/math.h"

namespace pawvane {

class Animator;

class ObstacleItem : public Component {
public:
    BlockTypes myBlock = BlockTypes::BOTTOM; // scene-set
    Animator* anim_ = nullptr;
    bool isAnim = false;
    bool isShow = false;
    Vector3 startVec{};

    void ResetPos();

protected:
    void Start() override;
};

} // namespace pawvane

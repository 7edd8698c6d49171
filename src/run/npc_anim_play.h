// One decorative animated figure (the animator of its first child): PlayAnim clears "Loop",
// StopAnim sets it.
#pragma once

#include "platform/component.h"

namespace pawvane {

class Animator;

class NPCAnimPlay : public Component {
public:
    Animator* anims_ = nullptr;

    void PlayAnim();
    void StopAnim();

protected:
    void Start() override;
};

} // namespace pawvane

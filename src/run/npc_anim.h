// Decorative animated figures: PlayAnim sets "Loop" on every one of them.
#pragma once

#include "platform/component.h"

#include <vector>

namespace pawvane {

class Animator;

class NPCAnim : public Component {
public:
    std::vector<Animator*> anims_; // scene-set

    void PlayAnim();
};

} // namespace pawvane

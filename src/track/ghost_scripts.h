// GhostScripts: on a moving hazard (a weaving or charging part of a block) with its own trigger.
// The runner meeting it takes a blow of 10 (or, under the Shield skill, smashes it for 1000); a
// projectile smashes it for 500. Either way the hazard's object go_ is hidden.
#pragma once

#include "platform/component.h"

namespace pawvane {

class GameObject;

class GhostScripts : public Component {
public:
    GameObject* go_ = nullptr; // scene-set: hidden when the hazard is taken

protected:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace pawvane

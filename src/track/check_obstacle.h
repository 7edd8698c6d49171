// CheckObstacle: the dodge-counting volume just behind the runner. Every obstacle slot or moving
// hazard that leaves it counts a dodge; a slot the runner touched has its trigger off and never
// leaves, so only what went by untouched counts.
#pragma once

#include "platform/component.h"

namespace pawvane {

class CheckObstacle : public Component {
protected:
    void OnTriggerExit(Collider& other) override;
};

} // namespace pawvane

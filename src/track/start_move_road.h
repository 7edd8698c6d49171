// StartMoveRoad: on the start-area piece; moves with the track until it is out of sight behind
// the runner, then hides.
#pragma once

#include "platform/component.h"

namespace pawvane {

class StartMoveRoad : public Component {
protected:
    void Update() override;
};

} // namespace pawvane

// The bend of the curved world: the vector the world-bending shaders read. x is the fall of the
// world over the horizon (negative: down), y its sideways curve (positive: to the right); z is
// unused. A component b moves a point b * (d / 50)^2 units, d being its distance ahead of the
// camera along the ground; points behind the camera stay where they are.
// A plain component on a scene object, read and written by the track and read by the renderer.
#pragma once

#include "component.h"
#include "math.h"

namespace pawvane {

class WorldBend : public Component {
public:
    Vector3 bend{0, 0, 0};
};

} // namespace pawvane

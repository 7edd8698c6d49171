// The bend of the curved world: the vector the world-bending shaders read. Each component is the
// bend per unit of distance squared from the camera along the track (x sideways, y downward).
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

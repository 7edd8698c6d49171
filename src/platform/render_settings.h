// Scene-wide lighting: the ambient light colour (white by day; the night sets a darker tint).
// A plain component on a scene object; the renderer and the game find it with FindObjectOfType.
#pragma once

#include "component.h"
#include "math.h"

namespace pawvane {

class RenderSettings : public Component {
public:
    Color ambientLight{1, 1, 1, 1};
};

} // namespace pawvane

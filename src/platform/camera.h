// A perspective camera: the object's transform places it, fieldOfView (vertical, degrees) and
// the clip planes shape it. The renderer draws the 3D world from the enabled camera with the
// highest depth, then the UI on top.
#pragma once

#include "component.h"
#include "math.h"

namespace pawvane {

class Camera : public Component {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;
    Color backgroundColor{0.3f, 0.5f, 0.8f, 1};
};

} // namespace pawvane

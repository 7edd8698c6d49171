// Changes the field of view of a camera (by default the one on this object): the punch of a hit.
#pragma once

#include "platform/camera.h"
#include "target_tween.h"

namespace pawvane {

struct CameraFieldOfView {
    static float Get(const Camera& c) { return c.fieldOfView; }
    static void Set(Camera& c, float v) { c.fieldOfView = v; }
};

class TweenFOV : public TargetTween<float, Camera, CameraFieldOfView> {
public:
    TweenFOV() : TargetTween(60.0f, 60.0f) {}
};

} // namespace pawvane

// LobbyViewRail: keeps the lobby's row of views (a screen-space panel) level with the lobby
// camera. The views stand side by side in the world, one screen's width apart at the depth of the
// cat; the camera tween (UIManager::CameraTP) moves the 3D camera from one to the next, and the
// rail slides the row of widgets with it, so the screens and the world they stand in pan as one.
//
// It follows in LateUpdate, before the frame's tweens step, so the row trails the camera by one
// frame while it moves and stands exactly in place once it stops.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace pawvane {

class Transform;

class LobbyViewRail : public Component {
public:
    // ---- scene-set -------------------------------------------------------------------------
    Transform* lobbyCamera = nullptr;
    Vector3 homeCameraPos{}; // the camera's place on the home view (LobbyCameraPos[0])
    float pixelsPerUnit = 1; // UI pixels the row slides per world unit the camera moves

protected:
    void LateUpdate() override;
};

} // namespace pawvane

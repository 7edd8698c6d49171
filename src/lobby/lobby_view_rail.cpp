/*
 * Shifts its object against the camera: at 100 pixels per unit, a camera 2 units right of home
 * gives x = -200.
 */
#include "lobby_view_rail.h"

#include "platform/engine.h"
#include "platform/transform.h"

namespace pawvane {

void LobbyViewRail::LateUpdate() {
    if (!lobbyCamera) return;
    const float x = -(lobbyCamera->localPosition.x - homeCameraPos.x) * pixelsPerUnit;
    // A resting camera yields exactly the same x, so still frames do not report a UI move.
    if (transform().localPosition.x == x) return;
    transform().localPosition.x = x;
    engine().NoteUiMoved();
}

} // namespace pawvane

#include "lobby_view_rail.h"

#include "platform/transform.h"

namespace pawvane {

void LobbyViewRail::LateUpdate() {
    if (!lobbyCamera) return;
    const float x = lobbyCamera->localPosition.x - homeCameraPos.x;
    transform().localPosition.x = -x * pixelsPerUnit;
}

} // namespace pawvane

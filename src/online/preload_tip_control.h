// PreloadTipControl: one random loading tip on a loading screen: a lobby tip in the lobby, an
// in-run tip anywhere else. Each tip is an object of its own; the one shown is active, the others
// of its array are not.
#pragma once

#include "platform/component.h"

#include <vector>

namespace pawvane {

class PreloadTipControl : public Component {
public:
    // ---- scene-set -------------------------------------------------------------------------
    std::vector<GameObject*> LobbyTipObjs;
    std::vector<GameObject*> IngameTipObjs;

    void RandomLobbyTipShow();
    void RandomIngameTipShow();
    // Hides every tip of both arrays.
    void ResetTipObj();

protected:
    void Awake() override;

private:
    void RandomTipShow(const std::vector<GameObject*>& tips);
};

} // namespace pawvane

// LobbyFront: the lobby's home screen as far as the lobby is built — the header with the
// player's gold and jewels, the relay's lead cat, the choice of map, and the start button.
//
// The map choice moves over the four maps; a map the player has not reached yet (its entry of
// the map-state list is 0) shows its lock and cannot be started, and a stored map that is locked
// falls back to the Forest when the screen opens. The start button starts a run as the lobby's
// start does: sound off, the run-count missions and the play count advanced, the profile pushed
// when it has backend data, then the run scene, which reads the map and the relay from the
// profile. Until the game-start popup exists, an open map other than the Forest starts at once.
// On the desktop the Left and Right keys are the map arrows (Return and Space press the start
// button, its DefaultButton).
#pragma once

#include "platform/component.h"

namespace pawvane {

class Button;
class CustomUILocalize;
class GameObject;
class Label;
class Sprite;

class LobbyFront : public Component {
public:
    static inline LobbyFront* instance = nullptr;
    static constexpr int kLobbyMusic = 0;

    // ---- scene-set -------------------------------------------------------------------------
    Label* goldLabel = nullptr;
    Label* jewelLabel = nullptr;
    Sprite* leadCat = nullptr;             // the portrait of the relay's first cat
    CustomUILocalize* mapName = nullptr;   // its key becomes "Map1" ... "Map4"
    CustomUILocalize* mapNumber = nullptr; // a "%%" text: the map's number, 1 to 4
    CustomUILocalize* lockText = nullptr;  // a "%%" text: the locked map's number
    GameObject* lockCover = nullptr;       // shown over the start button on a locked map
    Button* startButton = nullptr;
    GameObject* previousArrow = nullptr;
    GameObject* nextArrow = nullptr;

    int curMapNum = 0; // 0 Forest, 1 Block, 2 Cloud, 3 Spring

    void PreviousMap();
    void NextMap();
    // The start button. Does nothing on a locked map or once a run is on its way.
    void StartRun();
    bool MapIsOpen(int index) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int MapCount() const;
    void ShowMap();
    bool starting_ = false;
};

} // namespace pawvane

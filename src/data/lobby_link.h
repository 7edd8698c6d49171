// The lobby controller's side of the calls the player-data managers make into the lobby.
//
// The lobby is built on the player data, so it plugs in from above: its controller sets
// `instance` when created and clears it when destroyed. Until the lobby exists (in the boot
// scene, in a run, in tests) `instance` is null and the call is skipped.
#pragma once

namespace pawvane {

class LobbyLink {
public:
    static inline LobbyLink* instance = nullptr;
    virtual ~LobbyLink() = default;

    // Recounts the lobby's key badge (UIManager.checkNewKey).
    virtual void checkNewKey() = 0;
    // A rewarded video for the jewel gift was watched: its dialog pays the jewels when closed
    // (UIManager.CallCommonPup(adsview_2)).
    virtual void ShowAdRewardDialog() {}
    // A rewarded video for the run's start was watched: the run starts without the gold fee.
    virtual void StartInGame() {}
};

} // namespace pawvane

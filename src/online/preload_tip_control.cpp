/*
 * Picks one tip at random when the object wakes, from the array that matches the active scene, and
 * switches off the rest of that array.
 */
#include "preload_tip_control.h"

#include "data/profile_enums.h"
#include "platform/engine.h"

namespace pawvane {

void PreloadTipControl::Awake() {
    if (engine().activeSceneBuildIndex() == static_cast<int>(SceneEnum::Lobby))
        RandomLobbyTipShow();
    else
        RandomIngameTipShow();
}

void PreloadTipControl::RandomTipShow(const std::vector<GameObject*>& tips) {
    if (tips.empty()) return;
    const int shown = engine().random.Range(0, static_cast<int>(tips.size()));
    // Sets each tip rather than just the chosen one, so a tip left active earlier is hidden; if
    // the chosen entry is null, none shows.
    for (size_t i = 0; i < tips.size(); ++i)
        if (tips[i]) tips[i]->SetActive(static_cast<int>(i) == shown);
}

void PreloadTipControl::RandomLobbyTipShow() {
    RandomTipShow(LobbyTipObjs);
}

void PreloadTipControl::RandomIngameTipShow() {
    RandomTipShow(IngameTipObjs);
}

void PreloadTipControl::ResetTipObj() {
    for (const auto* tips : {&LobbyTipObjs, &IngameTipObjs})
        for (GameObject* tip : *tips)
            if (tip) tip->SetActive(false);
}

} // namespace pawvane

// TutorialControl: the lobby tutorial a new player's first lobby goes through. Three steps, each
// an instruction over a dark cover that keeps the rest of the lobby out of reach:
//   0  the keys view: drag the tutorial key (TutoKeySlotBtn); any release opens the first box
//      with a Normal key, and the cover goes while the box opens;
//   1  when the box reward popup closes, the home view: tap the shown relay slot, which opens
//      the cat list for relay slot 1; the new cat placed there (never cat 0) moves it on;
//   2  the cat's picture and the start button: the first run (the run's own tutorial) begins.
// From step 1 on, outside a box opening, the skip button ends it. Finishing or skipping stores
// "LobbyTuto" (UIManager::kLobbyTutoKey), so it never shows again. While it runs,
// UIManager::isTutoPlay holds the back key and keeps cat 0 from being chosen.
#pragma once

#include "platform/component.h"

#include <array>
#include <vector>

namespace pawvane {

class GameObject;
class Sprite;
class Toggle;
class TweenPosition;

class TutorialControl : public Component {
public:
    // ---- scene-set -------------------------------------------------------------------------
    TweenPosition* TutoTP = nullptr;   // slides the tutorial panel in and out
    std::vector<GameObject*> TutoObjs; // the instruction of each step
    std::array<Toggle*, 2> mainBtns{}; // the lobby's tabs: [0] home, [1] keys
    Sprite* catImg = nullptr;          // the cat won, shown once it stands in the relay
    Sprite* bg = nullptr;              // the dark cover behind the instructions
    GameObject* SkipBtn = nullptr;

    static constexpr int kKeysView = 2;
    static constexpr int kHomeView = 0;
    static constexpr int kTutoRelaySlot = 1;

    bool isGetCat = false; // the tutorial's box is opening: no skipping meanwhile
    int curTutoIdx = -1;

    void CallTuto();
    void NextStepTuto();
    void DisableBg(bool flag);
    void resetTutoObj();
    void SetCatImg();
    // Bound to the tutorial's buttons: the relay slot to fill, the start button, the skip.
    void SetCatEquip();
    void StartGame();
    void ClickSkipBtn();

private:
    void ShowStep(int index);
    // Stores "LobbyTuto" and pushes the profile when it has a backend copy.
    void MarkDone();
    bool started_ = false;
};

} // namespace pawvane

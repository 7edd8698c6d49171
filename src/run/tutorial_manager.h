// TutorialManager: the first run's guided tutorial on the tutorial track. At fixed moments it
// pauses the game (time scale 0), shows one of six instructions and, when the player taps, moves
// the runner itself; after the sixth tap it marks the tutorial done ("InagmeTuto") and returns to
// the lobby. Its waits run in real time, so they go on while the game is paused. A tap during the
// first second of an instruction, or while none is shown, is ignored.
#pragma once

#include "platform/component.h"

#include <array>

namespace pawvane {

class GameObject;

class TutorialManager : public Component {
public:
    static constexpr const char* kDoneKey = "InagmeTuto";
    static constexpr float kFirstWait = 5;
    static constexpr int kSteps = 6;

    GameObject* bg_ = nullptr; // scene-set: the dark cover
    GameObject* step_1 = nullptr;
    GameObject* step_2 = nullptr;
    GameObject* step_3 = nullptr;
    GameObject* step_4 = nullptr;
    GameObject* step_5 = nullptr;
    GameObject* step_6 = nullptr;
    bool isTrue = true; // taps are ignored while true
    int stepCnt = 0;

    void NextBtn();
    Routine WaitTime(float times_);
    void SetTrue();
    void SkipTutorial();

    // ---- our own -----------------------------------------------------------------------------
    // An instruction is shown and taps are accepted.
    bool awaitingTap() const { return !isTrue && showing_; }

protected:
    void Start() override;

private:
    GameObject* Step(int n) const; // step_1 .. step_6
    void Finish();
    bool showing_ = false;
};

} // namespace pawvane

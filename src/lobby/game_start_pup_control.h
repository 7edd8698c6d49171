// GameStartPupControl: the gate to every map but the Forest. It shows the chosen map's number,
// its gold cost and its score bonus, and starts the run after the player pays the gold or
// watches a rewarded video.
//
// The gold start checks the balance and pays in one step: a cost above the balance is refused
// with the goldnotenough notice (the gold button shows disabled while gold is short), a cost
// equal to it is paid, and a second press before the run is on its way pays nothing. The gold
// button keeps taking taps while it shows disabled (a dim cover), so a tap says why. The video
// button is enabled only while a rewarded video is ready; the video's reward starts the run.
#pragma once

#include "shell/popup_base.h"

#include <vector>

namespace pawvane {

class Button;
class GameObject;
class CustomUILocalize;
class Label;

class GameStartPupControl : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    CustomUILocalize* GoldStartData = nullptr; // its number: the cost
    CustomUILocalize* DesText = nullptr;       // its number: the map's number
    Label* StageAddScore = nullptr;
    std::vector<int> goldArr;     // gold cost by map index
    std::vector<float> StageNums; // score bonus by map index
    Button* adsBtn = nullptr;
    GameObject* goldShortObj = nullptr; // the gold button's cover while gold is short
    Button* goldBtn = nullptr;
    Button* closeBtn = nullptr;

    int curGold = 0;

    void CallPupTPTS() override;
    void GoldBtnClick();
    void AdsBtnClick();

private:
    bool paid_ = false; // the gold of this opening is paid
};

} // namespace pawvane

// RateAppPupControl: the rating request. The lobby opens it at its start after every fifth run
// until the game is rated (UIManager::InitLobbyData). Its Yes button marks the game rated and
// opens the game's page in the app store; its other button closes it with the base closing, and
// the lobby asks again after the next five runs.
#pragma once

#include "shell/popup_base.h"

namespace pawvane {

class RateAppPupControl : public PopupBase {
public:
    void RateYesBtnClick();
};

} // namespace pawvane

// CommonPupControl: the lobby's one yes/no or OK dialog. Its type (curType) picks the text
// (localKeys[type]), the buttons (Yes and No for a question, OK for a notice) and what Yes does:
// quit the game, buy a key, buy gold with jewels, watch a video for jewels. The OK of the
// video's notice (adsview_2) grants its jewels.
//
// Callers open it through UIManager::CallCommonPup, which sets the type and its two numbers
// (a price, an amount; -1 when the type has none). The No and OK buttons clear them; Yes, the
// backdrop and the back key close the dialog without running No's action, so a video notice
// closed that way grants nothing. The dialog checks no funds: callers check before they open it.
#pragma once

#include "lobby/common_pup_type.h"
#include "shell/popup_base.h"

#include <array>
#include <string>
#include <vector>

namespace pawvane {

class CustomUILocalize;
class GameObject;

class CommonPupControl : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    CustomUILocalize* ContentsTxt = nullptr;
    // [0] the Yes button, [1] the No button, [2] the single OK button.
    std::array<GameObject*, 3> BtnObjs{};
    // The text key of each type, indexed by the type's value.
    std::vector<std::string> localKeys;

    CommonPupType curType = CommonPupType::none;
    int commonData_1 = -1;
    int commonData_2 = -1;

    void CallPupTPTS() override;
    // Clears the text's numbers and hides every button set.
    void resetBtn();
    void ClickYesBtn();
    void ClickNoBtn();

    // Whether the type asks a question (Yes and No) rather than tells (OK).
    static bool AsksYesNo(CommonPupType type);
};

} // namespace pawvane

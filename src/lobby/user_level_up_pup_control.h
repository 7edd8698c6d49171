// UserLevelUpPupControl: the popup of a user level reached. The lobby opens it (UIManager::
// CallUserLevelUp) when the experience reaches the next level; it shows the new level, what the
// level reached so far gives and what the next gives, and the level's gold reward.
//
// It is locked for 0.4 s after it opens (a tap meant for the screen under it does not close it
// unseen). Closing it raises the level: the experience the level took is spent, its gold is paid,
// relay slot 2 opens at level 10 and slot 3 at level 15, and the profile goes to the backend when
// online. When the experience left still reaches the next level, the header opens the popup again
// at once; the popup that was open before the first one (prePopup), or one opened while it was
// shown, becomes the open popup again only after the last.
//
// It is drawn without the shared backdrop: its own dim sheet covers the screen and a tap on it
// closes the popup.
#pragma once

#include "shell/language_listener.h"
#include "shell/popup_base.h"

#include <array>

namespace pawvane {

class Label;
class Sprite;

class UserLevelUpPupControl : public PopupBase {
public:
    static constexpr float kLockSeconds = 0.4f;
    static constexpr int kLevelUpEffect = 15;

    // ---- scene-set -------------------------------------------------------------------------
    // [0] the new level; [1]-[3] cookie score, gold bonus and damage reduction of the level
    // reached so far; [4]-[6] the same for the next level.
    std::array<Label*, 7> LevelInfos{};
    std::array<Sprite*, 2> cookieImg{}; // [0] the current cookie, [1] the next
    Label* levelUpReward = nullptr;

    // ---- state -----------------------------------------------------------------------------
    bool isClose = false;          // the popup may be closed
    PopupBase* prePopup = nullptr; // the popup open before it, set by the lobby

    void CallPupTPTS() override;
    // Ignored while locked; else pays the level and raises it.
    void ClosePupTPTS() override;
    // Cancels a pending call of itself and lets the popup close.
    void setClosePupState();
    // Writes the popup from the profile and the level table.
    void ShowLevels();

protected:
    // Its grouped numbers follow a switch of the language while it is shown.
    void OnEnable() override;
    void OnDisable() override;

private:
    LanguageListener language_{[this] { ShowLevels(); }};
};

} // namespace pawvane
